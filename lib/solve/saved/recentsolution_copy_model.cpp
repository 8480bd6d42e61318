#include "recentsolution_copy_model.h"

#include <backend/auth/auth_util.h>
#include <backend/queries.h>

namespace ivra::solve {

void RecentsolutionCopyModel::startFeed(firebase::Firestore &store, std::function<void()> onChange)
{
    const QString uid = backend::currentUserUid();
    Feed::Source source = [store = &store, uid](int limit) {
        return backend::queryIvraProblemsRecord(
            *store,
            [uid](firebase::Query query) {
                return query.where(QStringLiteral("uid"), uid).orderBy(QStringLiteral("timeCreated"), true);
            },
            limit);
    };
    m_feed = std::make_unique<Feed>(
        std::move(source), std::move(onChange), Feed::Options { .pageSize = kWindow, .maximum = kWindow });
}

void RecentsolutionCopyModel::dispose()
{
    if (m_feed)
        m_feed->dispose();
}

} // namespace ivra::solve
