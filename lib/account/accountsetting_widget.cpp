/*
 * Builds the settings page as one tree of widgets and replaces that tree whole whenever a shown
 * text may have changed: after a language change, a new user name, or a closed sheet. rebuild() is
 * the single way in; it calls buildBody(), which also points m_profile and m_scroll at the new
 * page's parts. The row handlers are coroutines started from taps whose tasks are dropped, so each
 * one runs on by itself and looks at a QPointer to the page after waiting before it touches the
 * page again. Account deletion chains a sheet, a dialog and, for one error code, an offer to sign
 * in again.
 */
#include "accountsetting_widget.h"

#include "account_texts.h"
#include "deleteacocunt_widget.h"
#include "deletealert_widget.h"
#include "edit_name_sheet.h"
#include "guide2_copy_widget.h"
#include "profile_card.h"
#include "settings_actions.h"

#include <backend/auth/session.h>
#include <base/app_state.h>
#include <home/api/widgets_sheet.h>
#include <home/engine/api/student_name.h>
#include <i18n/localizations.h>
#include <i18n/text_pick.h>
#include <shell/router/app_router.h>
#include <shell/router/router_navigation.h>
#include <sign_in/api/language_select_widget.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/scaffold/page.h>
#include <ui_kit/sheets/confirm.h>
#include <ui_kit/sheets/sheet_section.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/sheets/sheet_tile.h>

#include <ui/animation/entrance_effect.h>
#include <ui/device/device.h>
#include <ui/layout/tab_stops.h>
#include <ui/navigation/router.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ivra::account {

using settings::_x;

namespace {

constexpr int kBlockGap = 14;
constexpr int kTileGap = 8;
const QMargins kBodyInsets(16, 6, 16, 28);
// With five blocks the entrances start at 0, 70, 140, 210 and 280 ms, so the last block comes to
// rest 280 + 420 = 700 ms after the first one starts.
constexpr int kEntranceMs = 420;
constexpr int kStaggerMs = 70;
constexpr double kEntranceRise = 12;
constexpr double kMaxWidth = 640;

QLabel *trailingText(const QString &text)
{
    return kit::sheets::styledLabel(text, i18n::ivraFont(14, 700, { .color = kit::sheets::kTileGrey }));
}

// The "NEW" pill beside the widgets row.
QLabel *newBadge()
{
    QLabel *badge
        = kit::sheets::styledLabel(_x(QStringLiteral("new_badge")), i18n::ivraFont(11, 800, { .color = kit::kNavy }));
    badge->setWordWrap(false);
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 9px; padding: 2px 8px;").arg(kit::kGold.name()));
    // Read last: switching off word wrap and adding the padding both change the size hint, and the
    // fixed size has to include them.
    badge->setFixedSize(badge->sizeHint());
    return badge;
}

// The name the greeting shows, else "Student".
QString shownName(const AccountServices &services)
{
    // Both the card and the documentChanged check take the name from here, so the two agree and an
    // unchanged name causes no rebuild. The fallback is a translated text and changes with the
    // language.
    const QString name = home::studentName(services.state.userName(), services.session.document());
    return name.isEmpty() ? _x(QStringLiteral("student")) : name;
}

// Takes the rows by value so that each can be moved into its tile. The section has no parent yet;
// it gets one when buildBody() adds it to the column.
QWidget *section(const QString &titleKey, QList<kit::IvraSheetTile::Options> rows)
{
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTileGap);
    for (kit::IvraSheetTile::Options &row : rows)
        column->addWidget(new kit::IvraSheetTile(list, std::move(row)));
    return new kit::IvraSheetSection(nullptr, _x(titleKey), list);
}

} // namespace

AccountsettingWidget::AccountsettingWidget(AccountServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    // The layout has to exist before the first rebuild(), which adds the page to layout().
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild(true);
    // In the same frame as the app's direction: the old texts are never shown mirrored.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, [this] { rebuild(false); });
    // On a computer where no name was typed, the name comes with the user document. Signed out,
    // the page is on its way out and stays as it is.
    connect(&m_services.session.documentChanged(), &ChangeNotifier::changed, this, [this] {
        // A document change that leaves the shown name alone is ignored, which spares the page a
        // needless rebuild while the student is using it.
        if (m_profile && m_services.session.document() && m_profile->name() != shownName(m_services))
            rebuild(false);
    });
}

// Makes the new page next to the old one, carries scroll position and keyboard focus over, then
// drops the old one. On the first call there is no old page and nothing to carry over.
void AccountsettingWidget::rebuild(bool animate)
{
    // Old page and scroll offset are both read before the new page is made, because buildBody()
    // redirects m_scroll and the assignment below redirects m_page.
    const QPointer<kit::IvraPage> old = m_page;
    const int offset = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    m_page = new kit::IvraPage(this,
        { .title = _x(QStringLiteral("title")),
            .subtitle = _x(QStringLiteral("sub")),
            .onBack = [this] { shell::safePop(this); },
            .body = buildBody(animate),
            .maxWidth = kMaxWidth,
            .haptics = &m_services.home.device.haptics() });
    layout()->addWidget(m_page);
    if (!old)
        return;
    // A sheet or dialog closing builds the page again: the student stays where they had scrolled.
    m_scroll->scrollWhenLaidOut(offset);
    // A keyboard user keeps the focus on the same control of the new page: gone with the old
    // one, it would leave nothing on the page to take Escape or Tab.
    const qsizetype focused = ui::tabStopsWithin(old).indexOf(window()->focusWidget());
    // Controls are matched by their place in the tab order: focus on stop 3 of the old page goes
    // to stop 3 of the new one. The index is -1 when the focus was outside the page, and it can be
    // too large if the new page has fewer stops; in both cases the focus is left alone.
    const QList<QWidget *> stops = ui::tabStopsWithin(m_page);
    if (focused >= 0 && focused < stops.size()) {
        m_page->show(); // a hidden widget takes the focus only once shown
        stops[focused]->setFocus(Qt::TabFocusReason);
    }
    // Out of the layout now, so no frame shows both pages.
    old->hide();
    // Deletion waits for the event loop, so a handler of the old page that is still on the call
    // stack can return first.
    old->deleteLater();
}

QWidget *AccountsettingWidget::buildBody(bool animate)
{
    ui::Haptics *haptics = &m_services.home.device.haptics();
    // The card and the sections start without a parent and are adopted by the content widget when
    // they join its column. Casting the task to void does not stop the coroutine, which goes on
    // without its caller.
    m_profile = new ProfileCard(
        nullptr, shownName(m_services), m_services.session.email(), [this] { (void)editName(); }, haptics);

    const kit::IvraSheetTile::Options language { .icon = icons::solid::kLanguage,
        .title = _x(QStringLiteral("language")),
        .onTap = [this] { (void)openLanguage(); },
        .accent = kit::kIndigo,
        .trailing = trailingText(sign_in::ivraLanguageName()),
        .haptics = haptics };
    // The order here is both the order on the screen and the order in which the blocks rise in.
    QList<QWidget *> blocks {
        m_profile,
        section(QStringLiteral("app"),
            { language,
                { .icon = icons::round::kTipsAndUpdates,
                    .title = _x(QStringLiteral("how")),
                    .subtitle = _x(QStringLiteral("how_s")),
                    .onTap = [this] { (void)openGuide(); },
                    .accent = kit::kAmber,
                    .haptics = haptics },
                { .icon = icons::round::kIosShare,
                    .title = _x(QStringLiteral("share")),
                    .subtitle = _x(QStringLiteral("share_s")),
                    .onTap = [this] { (void)share(); },
                    .accent = kit::kGreen,
                    .haptics = haptics } }),
        section(QStringLiteral("widgets_l"),
            { { .icon = icons::round::kLayers,
                .title = _x(QStringLiteral("widgets_ios")),
                .subtitle = _x(QStringLiteral("widgets_s")),
                .onTap = [this] { openWidgets(); },
                .accent = kit::kPeriwinkle,
                .trailing = newBadge(),
                .haptics = haptics } }),
        section(QStringLiteral("support"),
            { { .icon = icons::round::kHelpOutline,
                  .title = _x(QStringLiteral("help")),
                  .subtitle = _x(QStringLiteral("help_s")),
                  .onTap = [this] { openLink(kHelpUrl); },
                  .accent = kit::kIndigo,
                  .haptics = haptics },
                { .icon = icons::outlined::kShield,
                    .title = _x(QStringLiteral("privacy")),
                    .onTap = [this] { openLink(kPrivacyUrl); },
                    .accent = kit::kIndigo,
                    .haptics = haptics },
                { .icon = icons::round::kDescription,
                    .title = _x(QStringLiteral("terms")),
                    .onTap = [this] { openLink(kTermsUrl); },
                    .accent = kit::kIndigo,
                    .haptics = haptics } }),
        section(QStringLiteral("account"),
            { { .icon = icons::round::kDirectionsWalk,
                  .title = _x(QStringLiteral("logout")),
                  .onTap = [this] { (void)logOut(); },
                  .accent = kit::kIndigo,
                  .haptics = haptics },
                { .icon = icons::round::kDeleteOutline,
                    .title = _x(QStringLiteral("delete")),
                    .onTap = [this] { (void)deleteAccount(); },
                    .danger = true,
                    .haptics = haptics } }),
    };

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kBodyInsets);
    column->setSpacing(kBlockGap);
    int index = 0;
    for (QWidget *block : blocks) {
        column->addWidget(block);
        if (!animate)
            continue;
        // The index grows only for animated blocks and sets the delay: the third block gets 2 * 70
        // = 140 ms. It then fades in while moving up from 12 pixels below its place.
        const ui::Motion motion(kEntranceMs, ui::Curves::easeOut, index++ * kStaggerMs);
        auto *entrance = new ui::EntranceEffect(block);
        entrance->fade(0, 1, motion).move(QPointF(0, kEntranceRise), QPointF(0, 0), motion).start();
    }
    // Takes up the spare height, so on a tall window the blocks stay together at the top.
    column->addStretch(1);

    m_scroll = new kit::IvraScrollArea(nullptr);
    m_scroll->setContent(content);
    return m_scroll;
}

QCoro::Task<> AccountsettingWidget::editName()
{
    m_services.home.device.haptics().lightImpact();
    // Seeds the field with the typed name, not the shown one: a name taken from the user document
    // or the "Student" fallback is not offered as if the student had typed it. It also overwrites
    // text left from a sheet closed without saving.
    m_model.nameController.setValue(m_services.state.userName());
    QPointer self(this);
    const std::optional<QString> name
        = co_await showEditNameSheet(this, &m_model.nameController, &m_services.home.device.haptics());
    // The page may have been destroyed while the sheet was open, so self is tested before any
    // member is used. No name means the sheet closed without saving.
    if (!self || !name)
        co_return;
    // Saved before the rebuild, because the new card reads the name from the app state.
    saveUserName(self->m_services.state, *name);
    self->rebuild(false);
}

QCoro::Task<> AccountsettingWidget::openLanguage()
{
    m_services.home.device.haptics().lightImpact();
    QPointer self(this);
    co_await sign_in::showLanguageSheet(this, &m_services.home.device.haptics());
    if (self)
        self->rebuild(false);
}

// Arguments of awaited calls go in as named, moved values: GCC 12 destroys temporaries of a
// co_await expression twice.

QCoro::Task<> AccountsettingWidget::openGuide()
{
    m_services.home.device.haptics().lightImpact();
    // Captures the haptics pointer instead of this, so the builder itself does not depend on the
    // page.
    ui::WidgetBuilder guide = [haptics = &m_services.home.device.haptics()] { return guideDialog(haptics); };
    co_await ui::showDialog(this, std::move(guide));
}

QCoro::Task<> AccountsettingWidget::share()
{
    m_services.home.device.haptics().lightImpact();
    // A failed or dismissed share has nothing to show.
    QString text = ivraShareText(i18n::ivraIsAr());
    QString subject;
    [[maybe_unused]] const auto shared
        = co_await m_services.home.device.shareSheet().shareText(std::move(text), std::move(subject));
}

void AccountsettingWidget::openWidgets()
{
    (void)home::ivraShowWidgetsSheet(this, m_services.home);
}

void AccountsettingWidget::openLink(const QUrl &url)
{
    m_services.home.device.haptics().lightImpact();
    // A link that cannot open has no visible effect.
    (void)m_services.home.device.urlLauncher().launch(url);
}

QCoro::Task<> AccountsettingWidget::logOut()
{
    // Taken before the first wait; after it, this may be gone and only self can tell.
    QPointer self(this);
    kit::IvraConfirmOptions question { .title = _x(QStringLiteral("logout_q")),
        .message = _x(QStringLiteral("logout_s")),
        .icon = icons::round::kDirectionsWalk,
        .confirmLabel = _x(QStringLiteral("logout")),
        .haptics = &m_services.home.device.haptics() };
    const bool confirmed = co_await kit::ivraConfirm(this, std::move(question));
    if (!self || !confirmed)
        co_return;
    m_services.home.device.haptics().lightImpact();
    QPointer<QWidget> context = self.data();
    // The account:: prefix is needed, since plain logOut would find this member function. Nothing
    // after the wait uses the page, which may no longer exist once the student is signed out.
    co_await account::logOut(self->m_services, std::move(context));
}

QCoro::Task<> AccountsettingWidget::deleteAccount()
{
    m_services.home.device.haptics().lightImpact();
    QPointer self(this);
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    ui::WidgetBuilder sheet
        = [haptics = &m_services.home.device.haptics()] { return new DeleteacocuntWidget(*haptics); };
    const Value goOn = co_await ui::showModalBottomSheet(this, std::move(sheet), std::move(options));
    if (!self)
        co_return;
    // Comes before the answer is looked at, so the page is built again whether the student stays
    // or goes on.
    self->rebuild(false);
    // Only the sheet's "go on" button closes it with true. Any other result, such as that of the
    // close button, ends the deletion here.
    if (goOn != Value(true))
        co_return;
    ui::WidgetBuilder question = [services = m_services] { return deleteAlertDialog(services); };
    const Value refused = co_await ui::showDialog(self, std::move(question));
    // The dialog closes with the error code of a refused deletion. Cancel gives no code and other
    // errors give a different one, so neither leads to the offer to sign in again.
    if (self && refused == Value(codes::kRequiresRecentLogin))
        co_await self->offerSignInAgain();
}

QCoro::Task<> AccountsettingWidget::offerSignInAgain()
{
    QPointer self(this);
    kit::IvraConfirmOptions offer { .title = deletion::_x(QStringLiteral("relogin_t")),
        .message = deletion::_x(QStringLiteral("relogin_s")),
        .icon = icons::round::kErrorOutline,
        .confirmLabel = deletion::_x(QStringLiteral("relogin")),
        .haptics = &m_services.home.device.haptics() };
    const bool confirmed = co_await kit::ivraConfirm(this, std::move(offer));
    if (!self || !confirmed)
        co_return;
    const ui::Router *router = shell::routerFor(self);
    // Read while the settings page is still the current place, before signing in can move the app
    // elsewhere. Without a router the location is empty.
    QString returnLocation = router ? router->location() : QString();
    QPointer<QWidget> context = self.data();
    co_await signInAgain(self->m_services, std::move(context), std::move(returnLocation));
}

} // namespace ivra::account
