/*
 * Builds the shared frame of the older onboarding pages. One outer vertical layout receives the
 * app bar, the scrolling column and the footer in the order their methods run, so call order
 * decides screen order. Text reaches the widgets through the virtual rebuild(), which runs on a
 * locale change, once after the first show and when the language sheet closes, and derived pages
 * extend it for their own widgets. The free functions at the end supply translated text, labels,
 * the wide button and route pushes to those pages.
 */
#include "legacy_page.h"

#include <base/transition_info.h>
#include <i18n/localizations.h>
#include <shell/router/app_router.h>
#include <sign_in/api/language_select_widget.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/haptics.h>
#include <ui/navigation/router.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

constexpr int kBarSideMargin = 8;
// Against a stretch of 1 on each side, the column takes nearly all the width until it meets its
// maximum. In a row 400 wide the two sides share less than one pixel; in a row 1200 wide the
// column stops at 600 and each side gets 300.
constexpr int kColumnStretch = 1000;
constexpr int kLabelInset = 4;
constexpr int kTopMargin = 12;
constexpr int kButtonTop = 18;
constexpr int kButtonBottom = 52;
constexpr double kButtonHeight = 40;
constexpr double kButtonRadius = 25;
constexpr double kButtonPadding = 14;

kit::FlutterFlowIconButton *barButton(QWidget *parent, uint icon, std::function<void()> onTap)
{
    // The button takes an asynchronous action, so the plain callback is wrapped in a coroutine
    // that finishes at once. An empty callback is checked here, because calling an empty
    // std::function would throw.
    kit::AsyncAction action = [onTap = std::move(onTap)]() -> QCoro::Task<> {
        if (onTap)
            onTap();
        co_return;
    };
    auto *button = new kit::FlutterFlowIconButton(parent,
        { icon, kit::FlutterFlowTheme::of().primaryText(), LegacyPage::kBarIconSize }, std::move(action),
        { .borderRadius = LegacyPage::kBarButtonSize / 2, .buttonSize = LegacyPage::kBarButtonSize });
    return button;
}

// A column at most LegacyPage::kColumnWidth wide, centred between two stretches.
QVBoxLayout *centredColumn(QBoxLayout *outer, QWidget *owner)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto *inner = new QWidget(owner);
    inner->setMaximumWidth(LegacyPage::kColumnWidth);
    row->addWidget(inner, kColumnStretch);
    row->addStretch(1);
    outer->addLayout(row);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

LegacyPage::LegacyPage(QWidget *parent, ui::Haptics &haptics)
    : QWidget(parent)
    , m_haptics(haptics)
    , m_page(new QVBoxLayout(this))
{
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    // Text changes arrive through the connection below, whose context object is the page, so it
    // ends when the page is destroyed. Its lambda calls rebuild() virtually and so reaches the
    // derived page's override.
    setFocusPolicy(Qt::ClickFocus);
    // In the same frame as the app's direction: the old texts are never shown mirrored.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, [this] { rebuild(); });
}

void LegacyPage::addAppBar(AppBar bar)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kBarSideMargin, 0, kBarSideMargin, 0);
    m_back = barButton(this, icons::round::kArrowBack, std::move(bar.onBack));
    // Stays empty when the bar must not open the sheet, and barButton() then makes a control that
    // does nothing.
    std::function<void()> onLanguage;
    if (bar.languageOpensSheet)
        onLanguage = [this, haptic = bar.languageHaptic] { (void)openLanguageSheet(haptic); };
    m_language = barButton(this, icons::solid::kLanguage, std::move(onLanguage));
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_language, 0, Qt::AlignVCenter);
    auto *holder = new QWidget(this);
    holder->setFixedHeight(kAppBarHeight);
    holder->setLayout(row);
    m_page->addWidget(holder);
}

// The column is created on the first call and cached, so a page can ask for it repeatedly and keep
// adding to the same layout.
QVBoxLayout *LegacyPage::content()
{
    if (m_content)
        return m_content;
    auto *scroll = new kit::IvraScrollArea(this, kit::kScrollBarOnLight);
    auto *inner = new QWidget;
    auto *outer = new QVBoxLayout(inner);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = centredColumn(outer, inner);
    m_content->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kTopMargin);
    // Takes up the spare height below the column, so short content stays at the top instead of
    // spreading over the viewport.
    outer->addStretch(1);
    scroll->setContent(inner);
    // The stretch of 1 gives the scroll area the height that the bar and the footer leave over.
    m_page->addWidget(scroll, 1);
    return m_content;
}

QVBoxLayout *LegacyPage::footer()
{
    // The scroll area has to enter the outer layout before the footer does. Asking for the content
    // first ensures this even when a page calls footer() before content().
    if (!m_footer) {
        (void)content();
        m_footer = centredColumn(m_page, this);
        m_footer->setContentsMargins(kSideMargin, kButtonTop, kSideMargin, kButtonBottom);
    }
    return m_footer;
}

QCoro::Task<> LegacyPage::openLanguageSheet(bool haptic)
{
    // The page can be destroyed while the sheet is open, so after the wait only this guarded
    // pointer may be used to reach it.
    QPointer self(this);
    if (haptic)
        m_haptics.lightImpact();
    co_await sign_in::showLanguageSheet(this, &m_haptics);
    if (self)
        self->rebuild();
}

QLabel *LegacyPage::keyedLabel(
    QWidget *parent, QList<const char *> keys, const i18n::IvraTextStyle &style, Qt::Alignment align, QString separator)
{
    // The label starts without text and gets it from the next rebuild(). The list stores the label
    // and the key characters as plain pointers, so both must stay alive for as long as the page
    // can rebuild; string literals meet this for the keys.
    QLabel *label = pageLabel(parent, style, align);
    m_keyed.append({ label, std::move(keys), std::move(separator) });
    return label;
}

void LegacyPage::rebuild()
{
    for (const Keyed &keyed : std::as_const(m_keyed)) {
        // Texts are joined in key order: two keys that read "A" and "B" with the separator ", "
        // show "A, B". A single key shows its text without any separator.
        QStringList texts;
        for (const char *key : keyed.keys)
            texts << keyedText(key);
        keyed.label->setText(texts.join(keyed.separator));
    }
}

void LegacyPage::mousePressEvent(QMouseEvent *event)
{
    // Presses that a child widget accepts do not get here, so tapping a text field does not take
    // the focus away from it.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void LegacyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the page becomes visible again, but only the first one may
    // schedule the extra rebuild.
    if (m_shown)
        return;
    m_shown = true;
    QPointer self(this);
    // Queuing lets the current show event finish before rebuild() runs from the event loop. The
    // guarded pointer is tested there because the page may be gone by then.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->rebuild();
        },
        Qt::QueuedConnection);
}

void LegacyPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::FlutterFlowTheme::of().secondaryBackground());
}

QString keyedText(const char *key)
{
    return i18n::FFLocalizations::of().getText(QString::fromLatin1(key));
}

QLabel *pageLabel(QWidget *parent, const i18n::IvraTextStyle &style, Qt::Alignment align)
{
    QLabel *label = kit::sheets::styledLabel({}, style, parent);
    // Vertical centring is added to the caller's alignment, so passing Qt::AlignHCenter centres
    // the text both ways.
    label->setAlignment(align | Qt::AlignVCenter);
    // Arabic lines wrapped by a label can reach a little past its edge: wrap a little inside it.
    label->setContentsMargins(kLabelInset, 0, kLabelInset, 0);
    return label;
}

kit::FFButtonWidget *continueButton(QWidget *parent, QColor disabledColor, QColor disabledTextColor)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    // Text and action start empty, and the page supplies both later. An invalid disabledColor,
    // which is the default argument, falls back to the theme's alternate colour, while
    // disabledTextColor is handed on as it is.
    auto *button = new kit::FFButtonWidget(parent, {}, {},
        { .textStyle = kit::override(theme.titleSmall(), { .color = theme.primaryText() }),
            .elevation = 0,
            .height = kButtonHeight,
            .padding = QMarginsF(kButtonPadding, 0, kButtonPadding, 0),
            .color = theme.primaryBackground(),
            .disabledColor = disabledColor.isValid() ? disabledColor : theme.alternate(),
            .disabledTextColor = disabledTextColor,
            .borderRadius = kButtonRadius },
        std::nullopt, false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void pushLegacy(QWidget *context, const char *route, bool fade, bool passSelected)
{
    ui::Router *router = shell::routerFor(context);
    // Without a router for the given widget the call silently does nothing.
    if (!router)
        return;
    // Stays a default value unless a fade is requested; the transition then travels under the key
    // from the base library.
    Value extra;
    if (fade) {
        const base::TransitionInfo info { .animated = true, .kind = base::TransitionInfo::Kind::Fade, .durationMs = 0 };
        extra = ValueMap { { base::kTransitionInfoKey, info.toValue() } };
    }
    ui::ParameterList query;
    if (passSelected)
        query.append(std::make_pair(QStringLiteral("selected"), QStringLiteral("false")));
    (void)router->pushNamed(QString::fromLatin1(route), std::move(query), std::move(extra));
}

} // namespace ivra::legacy
