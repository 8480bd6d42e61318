#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace ivra {
class Clock;
}

namespace ivra::home {

// True for a plain document id as links and notifications may carry: 1 to 128 letters, digits,
// "_" or "-". Anything else from outside the app counts as no id.
[[nodiscard]] bool isDocumentId(const QString &id);

// One request from a home-screen widget's link, waiting for the tab shell or the home tab.
struct IvraWidgetAction {
    static constexpr qint64 kFreshMs = 180 * 1000;

    QString action;
    std::optional<QString> id;
    QDateTime created;

    // True while less than three minutes have passed since created, by clock.
    [[nodiscard]] bool fresh(const Clock &clock) const;

    // The action of a "/w" link made now by clock; absent for any other path. Scheme and host are not
    // examined. An id that is not a plain document id is dropped: the home tab opens a set by it.
    [[nodiscard]] static std::optional<IvraWidgetAction> fromLink(const QUrl &link, const Clock &clock);

    friend bool operator==(const IvraWidgetAction &, const IvraWidgetAction &) = default;
};

} // namespace ivra::home
