#include "home_store.h"

#include <backend/queries.h>
#include <backend/records/users_record.h>

namespace ivra::home {

QCoro::Task<Result<firebase::DocumentSnapshot>> HomeStore::readUser(QString uid)
{
    // The reference stays in this frame for as long as the read may be suspended.
    const firebase::DocumentRef user = backend::UsersRecord::collection(m_documents()).doc(uid);
    co_return co_await user.get();
}

QCoro::Task<Result<void>> HomeStore::updateUser(QString uid, ValueMap fields)
{
    const firebase::DocumentRef user = backend::UsersRecord::collection(m_documents()).doc(uid);
    co_return co_await user.update(std::move(fields));
}

QCoro::Task<Result<std::vector<backend::FlashcardsRecord>>> HomeStore::flashcardSets(QString uid)
{
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
    backend::QueryBuilder newestOfUser = [uid](firebase::Query query) {
        return query.where(QStringLiteral("uid"), uid).orderBy(QStringLiteral("timeCreated"), true);
    };
    co_return co_await backend::queryFlashcardsRecordOnce(m_documents(), std::move(newestOfUser));
}

} // namespace ivra::home
