/*
 * Builds the sign-in page's form as one column of widgets and hands what the student does to the
 * callbacks in Actions; it checks and sends nothing itself. The constructor fills the fields from
 * an AuthFormState and state() reads them back, so the page can drop a form and make a new one
 * without losing what was typed. The mode is fixed at construction: sign-up adds the confirmation
 * field, sign-in the reset link. setBusy() moves the spinner among the three buttons.
 */
#include "auth_form.h"

#include "provider_button.h"
#include "sign_in_texts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ivra::sign_in {

using sign_in::_x;

namespace {

constexpr int kGap = 12;
constexpr double kLineTextSize = 15;
constexpr double kConsentSize = 12.5;
constexpr double kDividerAlpha = 0.22;

// A link inside a line of text; the label reports its name through linkActivated.
QString link(const QString &name, const QString &text)
{
    // The text is escaped because the label parses it as HTML. The name goes into href as it is,
    // so it has to be a plain word such as "terms". Both are passed to one arg() call, so a "%1"
    // inside a translated text is not replaced.
    return QStringLiteral("<a href=\"%1\" style=\"color:white; font-weight:800; text-decoration:none\">%2</a>")
        .arg(name, text.toHtmlEscaped());
}

// Makes a centred rich-text label whose links work by mouse and keyboard. onLink receives the href
// of the link that was followed, so one handler can serve a line with several links. html must
// already be escaped, apart from its markup.
QLabel *linkLine(
    const QString &html, const i18n::IvraTextStyle &style, QWidget *parent, std::function<void(const QString &)> onLink)
{
    auto *label = kit::sheets::styledLabel(QString(), style, parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, QLabel would try to open the href itself and not emit linkActivated.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, std::move(onLink));
    return label;
}

QWidget *divider(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    const auto rule = [row] {
        auto *rule = new QWidget(row);
        rule->setFixedHeight(1);
        // A plain QWidget does not fill its own background; without this the palette colour set
        // below would not show.
        rule->setAutoFillBackground(true);
        QPalette palette = rule->palette();
        palette.setColor(QPalette::Window, kit::withAlpha(Qt::white, kDividerAlpha));
        rule->setPalette(palette);
        return rule;
    };
    // Both rules have stretch 1 and the word between them has none, so they share the remaining
    // width equally and "or" stays in the middle.
    line->addWidget(rule(), 1);
    line->addWidget(kit::sheets::styledLabel(
        _x(QStringLiteral("or")), i18n::ivraFont(14, 600, { .color = kit::withAlpha(Qt::white, 0.6) }), row));
    line->addWidget(rule(), 1);
    return row;
}

} // namespace

IvraAuthForm::IvraAuthForm(QWidget *parent, bool signUp, const AuthFormState &state, Actions actions)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);

    m_apple = new IvraProviderButton(
        this, { .label = _x(QStringLiteral("apple")), .dark = true, .onTap = m_actions.apple });
    m_google = new IvraProviderButton(
        this, { .label = _x(QStringLiteral("google")), .dark = false, .onTap = m_actions.google });
    column->addWidget(m_apple);
    column->addWidget(m_google);
    column->addWidget(divider(this));

    // The submitted text is dropped: the page reads all fields together through state().
    const auto submit = [this](const QString &) { m_actions.submit(); };
    m_email = new kit::IvraField(this,
        { .hint = _x(QStringLiteral("email")),
            .inputHints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase,
            .onSubmitted = submit });
    m_email->lineEdit()->setText(state.email);
    column->addWidget(m_email);

    // Makes a password field and stores it in *slot. The eye button's handler has to name a field
    // that does not exist yet while its options are written, so it holds the address of the member
    // and looks the field up when tapped. slot must therefore point to a member of this form, not
    // to a local variable.
    const auto passwordField = [this, submit](const QString &hint, bool hidden, kit::IvraField **slot) {
        auto *field = new kit::IvraField(this,
            { .hint = hint,
                .obscure = hidden,
                .onToggleObscure = [slot] { (*slot)->setObscure(!(*slot)->isObscure()); },
                .inputHints = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase,
                .onSubmitted = submit });
        *slot = field;
        return field;
    };
    column->addWidget(passwordField(_x(QStringLiteral("password")), state.hidePassword, &m_password));
    m_password->lineEdit()->setText(state.password);
    // One of m_confirmation and m_forgot is made and the other stays null; state() tells the modes
    // apart by that null.
    if (signUp) {
        column->addWidget(passwordField(_x(QStringLiteral("confirm")), state.hideConfirmation, &m_confirmation));
        m_confirmation->lineEdit()->setText(state.confirmation);
    } else {
        m_forgot = linkLine(link(QStringLiteral("forgot"), _x(QStringLiteral("forgot"))),
            i18n::ivraFont(kLineTextSize, 700), this, [this](const QString &) { m_actions.forgot(); });
        // Replaces the centring from linkLine(); trailing means right in a left-to-right language
        // and left in a right-to-left one.
        m_forgot->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        column->addWidget(m_forgot);
    }

    column->addSpacing(4);
    m_main = new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
        { .label = _x(signUp ? QStringLiteral("create") : QStringLiteral("signin")), .onTap = m_actions.submit });
    column->addWidget(m_main);

    const i18n::IvraTextStyle lineStyle
        = i18n::ivraFont(kLineTextSize, 500, { .color = kit::withAlpha(Qt::white, 0.75) });
    const QString question = _x(signUp ? QStringLiteral("have") : QStringLiteral("new"));
    const QString action = _x(signUp ? QStringLiteral("go_in") : QStringLiteral("go_up"));
    // The non-breaking space keeps the last word of the question on the same line as the start of
    // the link.
    m_switch = linkLine(question.toHtmlEscaped() + QStringLiteral("&nbsp;") + link(QStringLiteral("switch"), action),
        lineStyle, this, [this](const QString &) { m_actions.switchMode(); });
    column->addWidget(m_switch);

    // Ordinary spaces join the pieces here, so this longer line may wrap between them. Each
    // translated piece is escaped on its own, since escaping the finished line would also destroy
    // the link tags.
    const QString consent = _x(QStringLiteral("agree")).toHtmlEscaped() + u' '
        + link(QStringLiteral("terms"), _x(QStringLiteral("terms"))) + u' ' + _x(QStringLiteral("and")).toHtmlEscaped()
        + u' ' + link(QStringLiteral("privacy"), _x(QStringLiteral("privacy")));
    m_consent = linkLine(consent, i18n::ivraFont(kConsentSize, 500, { .color = kit::withAlpha(Qt::white, 0.6) }), this,
        [this](const QString &name) { m_actions.openLink(name); });
    column->addWidget(m_consent);
}

// In sign-in mode there is no confirmation field, so its parts get the defaults of AuthFormState:
// empty and hidden.
AuthFormState IvraAuthForm::state() const
{
    return {
        .email = m_email->text(),
        .password = m_password->text(),
        .confirmation = m_confirmation ? m_confirmation->text() : QString(),
        .hidePassword = m_password->isObscure(),
        .hideConfirmation = m_confirmation ? m_confirmation->isObscure() : true,
    };
}

// Each button is set on every call, so moving from one action to another, or to Idle, also stops
// the spinner that was running.
void IvraAuthForm::setBusy(AuthBusy busy)
{
    m_apple->setLoading(busy == AuthBusy::Apple);
    m_google->setLoading(busy == AuthBusy::Google);
    m_main->setLoading(busy == AuthBusy::Email);
}

} // namespace ivra::sign_in
