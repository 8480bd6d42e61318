#include "live.h"

#include <base/transition_info.h>
#include <firebase/firestore/resource_path.h>

#include <ui/navigation/router.h>

#include <QHash>
#include <QSet>

namespace ivra::study {

namespace {

constexpr int kFadeMs = 280;

// UI thread only, like everything that reads them.
QHash<QString, IvraLiveRequest> &pending()
{
    static QHash<QString, IvraLiveRequest> requests;
    return requests;
}

QSet<QString> &onScreen()
{
    static QSet<QString> ids;
    return ids;
}

} // namespace

QString IvraLive::open(ui::Router *router, IvraLiveRequest request)
{
    const bool quiz = request.quiz;
    // The set's document id, chosen before the set is written.
    const QString id = firebase::autoId();
    pending().insert(id, std::move(request));
    if (!router)
        return id;
    const base::TransitionInfo fade {
        .animated = true, .kind = base::TransitionInfo::Kind::Fade, .durationMs = kFadeMs
    };
    (void)router->pushNamed(QStringLiteral("ivraLive"),
        { { QStringLiteral("kind"), quiz ? QStringLiteral("quiz") : QStringLiteral("cards") },
            { QStringLiteral("id"), id } },
        ValueMap { { base::kTransitionInfoKey, fade.toValue() } });
    return id;
}

std::optional<IvraLiveRequest> IvraLive::take(const QString &id)
{
    auto found = pending().find(id);
    if (found == pending().end())
        return std::nullopt;
    IvraLiveRequest request = std::move(*found);
    pending().erase(found);
    return request;
}

bool IvraLive::isPending(const QString &id)
{
    return pending().contains(id);
}

bool IvraLive::isOnScreen(const QString &id)
{
    return onScreen().contains(id);
}

void IvraLive::setOnScreen(const QString &id, bool on)
{
    if (on)
        onScreen().insert(id);
    else
        onScreen().remove(id);
}

} // namespace ivra::study
