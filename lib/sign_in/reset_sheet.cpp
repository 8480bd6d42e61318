/*
 * Asks for an e-mail address, requests a password-reset message for it and then swaps the form for
 * a confirmation. The form and the confirmation are two pages of one switcher. send() drives the
 * change: it checks the address, marks the sheet busy, awaits the request and ends in showDone()
 * or setError(). m_email, m_error and m_sendButton point into the form page and are null once the
 * confirmation shows, which the other methods use to tell the two states apart.
 */
#include "reset_sheet.h"

#include "sign_in_checks.h"
#include "sign_in_texts.h"

#include <base/ecma_regex.h>
#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/progress/busy_scope.h>
#include <ui_kit/sheets/sheet_handle.h>
#include <ui_kit/sheets/sheet_style.h>

#include <firebase/auth.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/animation/entrance_effect.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::sign_in {

using sign_in::_x;

namespace {

constexpr double kTopRadius = 28;
constexpr int kDoneIconBox = 72;
constexpr int kDoneIconSize = 40;
constexpr QColor kErrorInk = kit::kCoral;
const QMargins kInsets(22, 12, 22, 26);

// No top margin: the sheet's own column already sets the top inset, above the handle.
QMargins pageMargins()
{
    return { kInsets.left(), 0, kInsets.right(), kInsets.bottom() };
}

// The language the reset e-mail is written in: the interface language, Chinese as Taiwan's.
QString resetEmailLanguage()
{
    // Only "zh" is changed, to "zh-TW"; another code such as "fr" passes through as it is.
    const QString lang = i18n::ivraLang();
    return lang == u"zh" ? QStringLiteral("zh-TW") : lang;
}

QLabel *title(const QString &text, QWidget *parent)
{
    return kit::sheets::styledLabel(text, i18n::ivraFont(24, 800, { .height = 1.2 }), parent);
}

QLabel *body(const QString &text, QWidget *parent)
{
    return kit::sheets::styledLabel(
        text, i18n::ivraFont(15, 500, { .color = kit::withAlpha(Qt::white, 0.72), .height = 1.4 }), parent);
}

} // namespace

// The accounts object is kept by reference and must outlive the sheet. The address goes into the
// field as given; showResetSheet() trims it first.
IvraResetSheet::IvraResetSheet(firebase::Auth &accounts, QWidget *parent, const QString &email)
    : QWidget(parent)
    , m_accounts(accounts)
    , m_switcher(new ui::CrossFadeSwitcher(this, kSwitchMs, ui::Curves::easeOut, ui::Curves::easeIn))
{
    auto *column = new QVBoxLayout(this);
    // The sides and the foot are the pages' own margins, where their button's glow shows.
    column->setContentsMargins(0, kInsets.top(), 0, 0);
    column->setSpacing(18);
    column->addWidget(new kit::IvraSheetHandle(this), 0, Qt::AlignHCenter);
    column->addWidget(m_switcher);
    m_switcher->setChild(buildForm(email), QStringLiteral("form"));
}

// Sets the three form pointers that send(), setBusy(), setError() and errorText() work through.
// Enter in the field and the button both lead to send(), so its guard covers both.
QWidget *IvraResetSheet::buildForm(const QString &email)
{
    auto *form = new kit::ShadowHolder;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(pageMargins());
    column->setSpacing(12);
    column->addWidget(title(_x(QStringLiteral("reset_t")), form));
    column->addWidget(body(_x(QStringLiteral("reset_s")), form));
    column->addSpacing(6);
    m_email = new kit::IvraField(form,
        { .hint = _x(QStringLiteral("email")),
            .inputHints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase,
            .onSubmitted = [this](const QString &) { (void)send(); } });
    m_email->lineEdit()->setText(email);
    column->addWidget(m_email);
    m_error = kit::sheets::styledLabel(QString(), i18n::ivraFont(14, 600, { .color = kErrorInk }), form);
    // A hidden widget takes no room in a layout, so the form has no gap here until there is an
    // error.
    m_error->hide();
    column->addWidget(m_error);
    column->addSpacing(6);
    m_sendButton = new kit::IvraGlowButton(
        form, kit::kGlowButtonStyle, { .label = _x(QStringLiteral("reset_send")), .onTap = [this] { (void)send(); } });
    column->addWidget(m_sendButton);
    form->shadows().cast(m_sendButton);
    // Takes up spare height, so the content stays at the top if the page is made taller than it
    // needs.
    column->addStretch(1);
    return form;
}

// Puts m_sentTo into its text, so showDone() must set that before calling this.
QWidget *IvraResetSheet::buildDone()
{
    auto *done = new kit::ShadowHolder;
    auto *column = new QVBoxLayout(done);
    column->setContentsMargins(pageMargins());
    column->setSpacing(12);
    auto *icon = kit::sheets::iconLabel(icons::round::kCheckCircle, kDoneIconSize, kit::kGreen, done);
    // The 72 px box leaves (72 - 40) / 2 = 16 px around the icon, and the elastic curve below
    // swings past full size before it settles.
    icon->setFixedSize(kDoneIconBox, kDoneIconBox);
    icon->setAlignment(Qt::AlignCenter);
    (new ui::EntranceEffect(icon))->scale(0, 1, ui::Motion(450, ui::Curves::elasticOut)).start();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = title(_x(QStringLiteral("reset_done_t")), done);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto *text = body(_x(QStringLiteral("reset_done_s"), m_sentTo), done);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(10);
    auto *backIn = new kit::IvraGlowButton(done, kit::kGlowButtonStyle,
        { .label = _x(QStringLiteral("back_in")), .onTap = [this] { kit::sheets::closeOwnRoute(this); } });
    column->addWidget(backIn);
    done->shadows().cast(backIn);
    column->addStretch(1);
    return done;
}

// Asks isHidden(), not isVisible(): the latter is also false while the sheet itself isn't on
// screen, and the error would then read as empty.
QString IvraResetSheet::errorText() const
{
    return m_error && !m_error->isHidden() ? m_error->text() : QString();
}

void IvraResetSheet::setBusy(bool busy)
{
    m_busy = busy;
    // After a successful send the busy scope ends when showDone() has already cleared this
    // pointer.
    if (m_sendButton)
        m_sendButton->setLoading(busy);
}

// An empty text hides the label, which is how send() clears the last error before a new try.
void IvraResetSheet::setError(const QString &text)
{
    if (!m_error)
        return;
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void IvraResetSheet::showDone(const QString &email)
{
    m_sentTo = email;
    // Cleared before the form leaves the switcher, so no method can reach widgets of a page that
    // is going away. From here on send() returns at once and errorText() is empty.
    m_email = nullptr;
    m_error = nullptr;
    m_sendButton = nullptr;
    m_switcher->setChild(buildDone(), QStringLiteral("done"));
}

QCoro::Task<> IvraResetSheet::send()
{
    // Stops a second request while one is running, and any request once the confirmation shows.
    if (m_busy || !m_email)
        co_return;
    const QString email = base::trimSpace(m_email->text());
    if (!isIvraEmail(email)) {
        setError(_x(QStringLiteral("bad_email")));
        co_return;
    }
    // Taken after the address check, so a malformed address doesn't put the button into its
    // loading state.
    const kit::BusyScope busy(this, &IvraResetSheet::setBusy, true);
    setError(QString());
    // The sheet can be closed while the request runs. After the await nothing of this object may
    // be used until this pointer has been checked.
    QPointer self(this);
    firebase::Auth &auth = m_accounts;
    auth.setLanguageCode(resetEmailLanguage());
    const Result<void> sent = co_await auth.sendPasswordResetEmail(email);
    if (!self)
        co_return;
    // Success and a refusal that resetOutcome() counts as done take the same path, so the user
    // sees the same confirmation.
    const ResetOutcome outcome = sent ? ResetOutcome { true, {} } : resetOutcome(sent.error());
    if (outcome.done)
        showDone(email);
    else
        setError(_x(outcome.errorKey));
}

void IvraResetSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    // The shape reaches 28 px below the widget and the clip cuts that part off, leaving only the
    // top corners round. In a 400 px high sheet the lower curves begin at y = 400, just out of
    // view.
    shape.addRoundedRect(box.adjusted(0, 0, 0, kTopRadius), kTopRadius, kTopRadius);
    p.setClipRect(box);
    p.fillPath(shape, kit::sheets::frameGradient(box));
}

QCoro::Task<> showResetSheet(firebase::Auth *accounts, QWidget *context, QString email)
{
    const QString start = base::trimSpace(email);
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    // The pointer is dereferenced when the sheet is built, so it must not be null and must stay
    // valid while the sheet is open.
    const ui::WidgetBuilder builder = [accounts, start] { return new IvraResetSheet(*accounts, nullptr, start); };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::sign_in
