#pragma once

#include "widget_action.h"
#include "widget_cards.h"

#include <home/api/home_services.h>

#include <core/change_notifier.h>
#include <core/error.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::ui {
class HomeWidgetService;
}

namespace ivra::home {

// The widgets the in-app gallery can add to the desktop.
enum class IvraWidgetKind { streak, snap, study, card };

// What a sync may take from its caller instead of the user document, and whether the cards
// must be read again.
struct WidgetSyncOptions {
    std::optional<qint64> streak = {};
    std::optional<QDateTime> lastVisit = {};
    bool refreshCards = false;
};

// The app's side of the home-screen widgets: writes the payload the widget program reads,
// asks it to reload, and turns the widgets' "/w" links into a pending action. Static only.
class IvraHomeWidgets {
public:
    IvraHomeWidgets() = delete;

    // Must equal the widget program's; see docs/widget-payload.md.
    static constexpr auto kAppGroupId = "group.ivraai.widgets";
    static constexpr auto kPayloadKey = "ivra";
    // The widget kinds, in reload order.
    [[nodiscard]] static const QStringList &kinds();

    // Sets the app group on services' device; failures are logged as "home widgets: ". From then
    // on a change of the app language syncs with services (those of the latest init), or signed
    // out writes the signed-out payload again.
    static QCoro::Task<> init(HomeServices services);
    // Writes the full payload of the signed-in user, then reloads the widgets. Nothing is
    // written when nobody is signed in, or when the user signed out or changed meanwhile. One
    // sync writes at a time: those asked for while one runs are written together once it ends,
    // with the newest overrides and the cards read again if any of them asked.
    // The language comes from the app's; the name and the day's progress from services' state,
    // the cards from its store; the payload goes to its device's widgets.
    static QCoro::Task<> sync(HomeServices services, WidgetSyncOptions options = {});
    // On sign-out: forgets the cards, writes the signed-out payload (in the app language) and
    // reloads the widgets.
    static QCoro::Task<> clear(ui::HomeWidgetService *widgets);

    // The router's hook: a "/w" link becomes the pending action, made now by clock, and goes to
    // "/"; any other location stays (absent).
    [[nodiscard]] static std::optional<QString> redirect(const QUrl &location, const Clock &clock);
    // Set by redirect; cleared by whoever carries the action out.
    [[nodiscard]] static ValueNotifier<std::optional<IvraWidgetAction>> &pendingAction();

    // The first cached card, for the in-app widget gallery.
    [[nodiscard]] static std::optional<WidgetCard> previewCard();
    // Whether the app can add a widget to the desktop (the widget program is there), and adding
    // one of a kind in the size its gallery preview shows.
    [[nodiscard]] static bool canPin(const ui::HomeWidgetService &widgets);
    static void pin(ui::HomeWidgetService &widgets, IvraWidgetKind kind);
    // A widget text in the app language; empty for a key outside the table.
    [[nodiscard]] static QString text(const QString &key);

private:
    // Writes the rounds of syncs asked for, one after another, until none waits.
    static QCoro::Task<> _writeRounds();
    static QCoro::Task<> _write(HomeServices services, WidgetSyncOptions options);
    static QCoro::Task<Result<void>> _updateAll(ui::HomeWidgetService *widgets);
};

} // namespace ivra::home
