#include "recentsolution_copy_model.h"

#include <backend/auth/session.h>
#include <backend/queries.h>

namespace ivra::solve {

void RecentsolutionCopyModel::startFeed(
    firebase::Firestore &store, const backend::Session &session, std::function<void()> onChange)
{
    const QString uid = session.uid();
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
