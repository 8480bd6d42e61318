/*
 * Runs the sign-in screen: it lays out hero and form, starts the e-mail and provider sign-ins as
 * coroutines, and leaves for the next page when an account is ready. rebuild() makes the whole
 * content anew for a new language or layout and carries the typed text over through AuthFormState.
 * Both sign-in actions share m_busy, which lets one run at a time, and end in afterSignIn() on
 * success. The page can be destroyed while a coroutine waits, so each keeps a QPointer to it and
 * checks that before touching a member again.
 */
#include "auth_page.h"

#include "account_setup.h"
#include "api/language_select_widget.h"
#include "auth_form.h"
#include "auth_hero.h"
#include "reset_sheet.h"
#include "sign_in_checks.h"
#include "sign_in_texts.h"

#include <backend/auth/auth_error_text.h>
#include <backend/auth/firebase_auth_manager.h>
#include <base/ecma_regex.h>
#include <base/transition_info.h>
#include <i18n/localizations.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/busy_scope.h>

#include <firebase/auth.h>

#include <ui/device/device.h>
#include <ui/layout/media_query.h>
#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <sign_in/sign_in_log.h>

namespace ivra::sign_in {

using sign_in::_x;

namespace {

constexpr double kTopButtonSize = 44;
constexpr int kSideMargin = 20;
constexpr int kTopBarGap = 8;
constexpr int kWideMaxWidth = 1120;
constexpr int kCardRadius = 28;
constexpr int kCardPadding = 28;
constexpr int kWideFormWidth = 440;

// Where the consent line's links lead.
const QString kTermsUrl = QStringLiteral("https://ivraai.com/terms");
const QString kPrivacyUrl = QStringLiteral("https://ivraai.com/privacy");

// Every page change after a sign-in is a fade of no length.
Value instantFade()
{
    const base::TransitionInfo fade { .animated = true, .kind = base::TransitionInfo::Kind::Fade, .durationMs = 0 };
    return ValueMap { { base::kTransitionInfoKey, fade.toValue() } };
}

// A creation time of 0 counts as not known and becomes nullopt, so isNewAccount() is not given an
// account that seems to date from 1970.
std::optional<Timestamp> creationTimeOf(const std::optional<firebase::User> &user)
{
    if (!user || user->creationTime.micros == 0)
        return std::nullopt;
    return user->creationTime;
}

// Empty when nobody is signed in; providerAction() compares this value from before and after its
// call.
QString signedInUid(const firebase::Auth &accounts)
{
    const auto &user = accounts.currentUser();
    return user ? user->uid : QString();
}

// The form in its card, for the wide layout: the main button's glow lies on the card, and what
// reaches past the card on what holds it (holder).
QWidget *formCard(IvraAuthForm *form, kit::HeldShadows &holder)
{
    auto *card = new kit::ShadowHolder;
    // The glow is handed on in two steps: the button casts on the card, and the card's shadows
    // cast on holder. Without the second step, the part reaching past the card would have nothing
    // to paint it.
    card->shadows().cast(form->mainButton());
    holder.cast(&card->shadows());
    // The style below selects this name, so its background and border apply to the card and are
    // not inherited as a rule by the fields and labels inside.
    card->setObjectName(QStringLiteral("authCard"));
    // Lets a QWidget subclass paint the background and border of its style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#authCard { background: %1; border: 1px solid %2; border-radius: %3px; }")
                            .arg(kit::cssColour(kit::whiteAt(20)), kit::cssColour(kit::whiteAt(40)))
                            .arg(kCardRadius));
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    inside->addWidget(form);
    // The form keeps its 440 pixels and the padding is added on both sides: 440 + 2 * 28 = 496.
    card->setFixedWidth(kWideFormWidth + 2 * kCardPadding);
    return card;
}

// A service out of reach is said as such; anything else the page cannot mend is a failure.
QString failureText(const Error &error)
{
    return backend::isUnreachedService(error) ? backend::unreachedServiceText() : _x(QStringLiteral("failed"));
}

} // namespace

// The order in the body matters: rebuild() puts its content into m_scroll and so comes after the
// widgets are made, and the locale signal is connected last. m_back starts hidden, and showEvent()
// decides whether it is shown.
IvraAuthPage::IvraAuthPage(SignInServices services, bool signUp, QWidget *parent)
    : QWidget(parent)
    , m_signUp(signUp)
    , m_services(services)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_back(new kit::IvraRoundIcon(
          this, kit::kRoundIconStyle, icons::round::kArrowBack,
          [this] {
              m_services.device.haptics().lightImpact();
              if (ui::Router *router = ui::Router::of(this); router && router->canPop())
                  router->pop();
          },
          kTopButtonSize))
    , m_scroll(new kit::IvraScrollArea(this))
{
    auto *language = new kit::IvraRoundIcon(
        this, kit::kRoundIconStyle, icons::solid::kLanguage, [this] { (void)openLanguageSheet(); }, kTopButtonSize);
    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(kSideMargin - 4, kTopBarGap, kSideMargin - 4, 0);
    topBar->addWidget(m_back);
    topBar->addStretch(1);
    topBar->addWidget(language);
    m_back->hide();

    // The scroll area runs under the top buttons, so the emblem's glow above it is not cut where
    // a scroll area under the bar would begin.
    auto *page = new QGridLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scroll, 0, 0);
    page->addLayout(topBar, 0, 0, Qt::AlignTop);
    // The scroll area and the top bar share one grid cell, so the buttons must be raised above the
    // scroll area to be seen and tapped. The backdrop is lowered beneath everything.
    m_back->raise();
    language->raise();
    m_backdrop->lower();
    rebuild();
    // In the same frame as the app's direction: the old texts are never shown mirrored.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, &IvraAuthPage::rebuild);
}

IvraAuthForm *IvraAuthPage::form() const
{
    return m_form;
}

// Both tests must hold. A 1000 x 900 window is wide, as 1.05 * 900 = 945 is less than 1000; at
// 1000 x 960 the limit is 1008 and the page is narrow.
bool IvraAuthPage::wantsWide() const
{
    const QSizeF size = ui::MediaQuery::of(this).size;
    return size.width() >= kWideMinWidth && size.width() > kWideAspect * size.height();
}

// Replaces hero and form with new ones for the current language and window shape. The first call
// finds no form and starts from empty fields; later ones read the old form first, because it is
// deleted with the old content at the end.
void IvraAuthPage::rebuild()
{
    const AuthFormState state = m_form ? m_form->state() : AuthFormState {};
    m_wide = wantsWide();
    // The form gets no parent here; the layout it is added to below gives it one. The callbacks
    // capture the page and look up m_form when they run, so they always read the form now shown.
    m_form = new IvraAuthForm(nullptr, m_signUp, state,
        {
            .apple = [this] { (void)providerAction(QStringLiteral("apple")); },
            .google = [this] { (void)providerAction(QStringLiteral("google")); },
            .submit = [this] { (void)emailAction(); },
            .forgot = [this] { (void)showResetSheet(&m_services.firebase.auth(), this, m_form->state().email); },
            .switchMode = [this] { switchMode(); },
            .openLink = [this](const QString &name) { openLink(name); },
        });
    // A rebuild can happen while a sign-in is running, and a new form starts without a spinner.
    m_form->setBusy(m_busy);

    // Paints the emblem's glow, which reaches past the hero, and the main button's in the narrow
    // layout.
    auto *content = new kit::ShadowHolder;
    auto *outer = new QHBoxLayout(content);
    // The content scrolls under the top bar, so its top margin has to clear the buttons: 8 + 44 +
    // 16 = 68 pixels.
    outer->setContentsMargins(kSideMargin, kTopBarGap + int(kTopButtonSize) + 16, kSideMargin, 32);
    auto *body = new QWidget(content);
    if (m_wide) {
        body->setMaximumWidth(kWideMaxWidth);
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(56);
        auto *story = new QVBoxLayout;
        story->setSpacing(36);
        // The stretches above and below centre the hero and benefits vertically beside the card.
        story->addStretch(1);
        story->addWidget(makeAuthHero(content->shadows(), m_signUp, true));
        story->addWidget(makeAuthBenefits());
        story->addStretch(1);
        row->addLayout(story, 1);
        row->addWidget(formCard(m_form, content->shadows()), 0, Qt::AlignVCenter);
    } else {
        body->setMaximumWidth(kNarrowMaxWidth);
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(28);
        column->addWidget(makeAuthHero(content->shadows(), m_signUp, false));
        column->addWidget(m_form);
        // There is no card in the narrow layout, so the content itself paints the button's glow.
        content->shadows().cast(m_form->mainButton());
        column->addStretch(1);
    }
    // Centred between stretches, not by alignment: an aligned widget only gets its size hint (the
    // title's width), while this way the body takes the whole width up to its maximum.
    outer->addStretch();
    outer->addWidget(body, 1, m_wide ? Qt::Alignment() : Qt::AlignTop);
    outer->addStretch();
    // The old content goes with its form once the new one is in place.
    delete m_scroll->takeWidget();
    m_scroll->setContent(content);
}

// The backdrop is in no layout and is sized by hand. The content is rebuilt just when the window
// crosses between narrow and wide, since a rebuild replays the entrance animations; other size
// changes are left to the layouts.
void IvraAuthPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    if (wantsWide() != m_wide)
        rebuild();
}

void IvraAuthPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page is built before the router places it, so whether it can go back is known only now.
    const ui::Router *router = ui::Router::of(this);
    m_back->setVisible(router && router->canPop());
}

void IvraAuthPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Left for another page; a minimised window is not the student acting.
    if (!event->spontaneous())
        clearFailure();
}

// The toast is shown first and the bar then current is remembered, so that clearFailure() can
// recognise it later. Without a messenger nothing is remembered.
void IvraAuthPage::tellFailure(const QString &text)
{
    kit::ivraLastingToast(this, text, true);
    const ui::Messenger *messenger = ui::Messenger::of(this);
    m_failure = messenger ? messenger->currentSnackBar() : nullptr;
}

std::function<void(const QString &)> IvraAuthPage::failureNotice()
{
    // The callback is handed to the account calls and may be run after the page is gone; the
    // QPointer then makes it do nothing.
    return [self = QPointer(this)](const QString &text) {
        if (self)
            self->tellFailure(text);
    };
}

// Hides the bar if it is still the one tellFailure() showed. If another message has taken its
// place, that one stays and just the memory of the old bar is dropped.
void IvraAuthPage::clearFailure()
{
    ui::Messenger *messenger = ui::Messenger::of(this);
    if (messenger && m_failure && messenger->currentSnackBar() == m_failure)
        messenger->hideCurrentSnackBar();
    m_failure = nullptr;
}

// A press that no child widget takes ends up here and takes the focus away from the field being
// edited.
void IvraAuthPage::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Keeps the state in the page as well as in the form, because rebuild() has to hand it to the next
// form.
void IvraAuthPage::setBusy(AuthBusy busy)
{
    m_busy = busy;
    if (m_form)
        m_form->setBusy(busy);
}

// Checks the form, then waits for the account call and the account set-up. A problem in the form
// is shown as a short toast and returns before the page becomes busy; a failed call is told with
// the lasting one.
QCoro::Task<> IvraAuthPage::emailAction()
{
    if (m_busy != AuthBusy::Idle)
        co_return;
    clearFailure();
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // A copy taken before the wait: the values sent stay the same even if the fields are edited or
    // the form is rebuilt meanwhile.
    const AuthFormState form = m_form->state();
    if (const auto problem = emailFormProblem(form.email, form.password, form.confirmation, m_signUp)) {
        kit::ivraToast(this, _x(*problem), true);
        co_return;
    }
    // The e-mail address is trimmed before it is sent; the password goes as typed, since spaces
    // can be part of it.
    const QString email = base::trimSpace(form.email);
    m_services.device.haptics().lightImpact();
    const kit::BusyScope busy(this, &IvraAuthPage::setBusy, AuthBusy::Email);
    shell::prepareAuthEvent(m_services.notifier);

    // The wait below can outlast the page. After it, no member may be used until self has been
    // checked.
    QPointer<IvraAuthPage> self(this);
    const backend::AuthNotice notice = failureNotice();
    Result<backend::BaseAuthUserPtr> user = backend::BaseAuthUserPtr();
    if (m_signUp)
        user = co_await m_services.auth.createAccountWithEmail(notice, email, form.password);
    else
        user = co_await m_services.auth.signInWithEmail(notice, email, form.password);
    if (!self)
        co_return;
    if (!user) {
        // The account may exist, but its document could not be written: say so, stay here.
        log(lcSignIn(), QStringLiteral("e-mail sign-in: ") + user.error().toString());
        tellFailure(failureText(user.error()));
        co_return;
    }
    // A result without an error can still hold no user; the page then stays as it is and adds no
    // message here.
    if (*user)
        co_await afterSignIn(m_signUp);
}

// Like emailAction(), but success is judged by who is signed in as well as by the returned result,
// and whether the account is new has to be worked out afterwards.
QCoro::Task<> IvraAuthPage::providerAction(QString provider)
{
    if (m_busy != AuthBusy::Idle)
        co_return;
    clearFailure();
    m_services.device.haptics().lightImpact();
    const bool apple = provider == u"apple";
    const kit::BusyScope busy(this, &IvraAuthPage::setBusy, apple ? AuthBusy::Apple : AuthBusy::Google);
    // Must be read before the sign-in starts, or a change of user could not be noticed.
    const QString before = signedInUid(m_services.firebase.auth());
    shell::prepareAuthEvent(m_services.notifier);

    QPointer<IvraAuthPage> self(this);
    const backend::AuthNotice notice = failureNotice();
    Result<backend::BaseAuthUserPtr> user = backend::BaseAuthUserPtr();
    if (apple)
        user = co_await m_services.auth.signInWithApple(notice);
    else
        user = co_await m_services.auth.signInWithGoogle(notice);
    // Logged before the check of self, as it needs nothing from the page; the error is recorded
    // even if the page has gone.
    if (!user)
        log(lcSignIn(),
            QStringLiteral("provider sign-in (") + provider + QStringLiteral("): ") + user.error().toString());
    if (!self)
        co_return;
    const QString now = signedInUid(m_services.firebase.auth());
    // An error does not count if the call still changed the user. From no user to "abc" is a
    // success even with an error; "abc" before and after with an error is a failure, as nobody new
    // was signed in.
    const bool succeeded = (user && *user) || (!now.isEmpty() && now != before);
    // Without an error there is nothing to tell here, and the page simply becomes usable again.
    if (!succeeded) {
        if (!user)
            tellFailure(failureText(user.error()));
        co_return;
    }
    // The current user is read again here, after the call, so the creation time is that of the
    // account just signed in.
    const bool newAccount = isNewAccount(
        creationTimeOf(m_services.firebase.auth().currentUser()), m_services.clock.nowMicros(), m_signUp);
    co_await afterSignIn(newAccount);
}

// Both sign-in actions await this inside their busy scope, so the account set-up still counts as
// part of the action and a second tap starts nothing.
QCoro::Task<> IvraAuthPage::afterSignIn(bool newAccount)
{
    QPointer<IvraAuthPage> self(this);
    co_await setUpSignedInAccount(m_services, newAccount);
    if (!self)
        co_return;
    // An account made from sign-in mode has not come through sign-up, so it goes to the onboarding
    // page with start set to "true". A new account in sign-up mode, or an existing one in either
    // mode, goes to the dashboard.
    if (newAccount && !m_signUp)
        shell::goNamedAuth(m_services.notifier, this, QStringLiteral("welcomepage1Copy"), true,
            { { QStringLiteral("start"), QStringLiteral("true") } }, instantFade());
    else
        shell::goNamedAuth(m_services.notifier, this, QStringLiteral("dashboard"), true, {}, instantFade());
}

// Changes mode by navigating, never by changing this page. Sign-up pushes "login2" on top of
// itself; sign-in goes back if a page lies below, and otherwise opens the onboarding page
// directly. Without a router it does nothing more.
void IvraAuthPage::switchMode()
{
    clearFailure();
    m_services.device.haptics().selectionClick();
    ui::Router *router = ui::Router::of(this);
    if (!router)
        return;
    if (m_signUp) {
        (void)router->pushNamed(QStringLiteral("login2"));
    } else if (router->canPop()) {
        // The onboarding flow below starts over.
        router->pop(QStringLiteral("start"));
    } else {
        router->goNamed(QStringLiteral("welcomepage1Copy"), { { QStringLiteral("start"), QStringLiteral("true") } });
    }
}

QCoro::Task<> IvraAuthPage::openLanguageSheet()
{
    m_services.device.haptics().lightImpact();
    QPointer<IvraAuthPage> self(this);
    co_await showLanguageSheet(this, &m_services.device.haptics());
    // Runs after the sheet has closed, even if no language was picked; the typed text survives
    // because rebuild() carries it over.
    if (self)
        rebuild();
}

void IvraAuthPage::openLink(const QString &name)
{
    // Any name other than "terms" opens the privacy page, so a new link in the consent line needs
    // its own case here.
    m_services.device.urlLauncher().launch(QUrl(name == u"terms" ? kTermsUrl : kPrivacyUrl));
}

} // namespace ivra::sign_in
