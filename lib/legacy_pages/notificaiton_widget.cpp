/*
 * Shows a notification page with a picture and a drawn imitation of the system's permission
 * prompt. Both of its buttons lead to the "reviews" route, but only the allow button requests the
 * permission first. rebuild() chooses the prompt's text keys by language and then fits the box
 * height to the new title. The painted hairlines, the box's layout and that height calculation
 * share the same button height and have to change together.
 */
#include "notificaiton_widget.h"
#include "notificaiton_style.h"

#include <i18n/localizations.h>
#include <shell/media/request_permission.h>
#include <shell/router/app_router.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/pages/animated_image.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/haptics.h>
#include <ui/navigation/router.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

constexpr double kPromptRadius = 14;
constexpr int kPromptPadding = 18;
constexpr int kPromptButtonHeight = 46;
constexpr int kNotificationGap = 20;

const kit::IvraPressStyle kPromptPress { .ringRadius = 6 };

// The keys of the prompt's texts: the Arabic page has its own.
struct PromptKeys {
    const char *title;
    const char *dontAllow;
    const char *allow;
};

PromptKeys promptKeys()
{
    // The language is looked up on each call, so a rebuild after a language change switches to the
    // other set of keys.
    if (i18n::FFLocalizations::of().languageCode() == u"ar")
        return { "4f6k0094", "iyziw7g2", "wyou1ci0" };
    return { "w1bqhqyq", "04nrby14", "8yehdoyh" };
}

// The prompt's box, with the hairline above its buttons and between them.
class PromptBox final : public QWidget {
public:
    explicit PromptBox(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kPromptFill);
        p.drawRoundedRect(QRectF(rect()), kPromptRadius, kPromptRadius);
        p.setPen(QPen(kPromptLine, 0.5));
        // The buttons fill the bottom 46 pixels of the box, so the line sits directly above them:
        // a box 130 high has it at 84. This holds only while the box's layout has no bottom
        // margin.
        const double top = height() - kPromptButtonHeight;
        p.drawLine(QPointF(0, top), QPointF(width(), top));
        p.drawLine(QPointF(width() / 2.0, top), QPointF(width() / 2.0, height()));
    }
};

} // namespace

// One of the prompt's two buttons: blue text, bold for "Allow".
class PromptButton final : public kit::IvraPressable {
public:
    PromptButton(QWidget *parent, bool bold)
        : IvraPressable(parent, kPromptPress, {}, nullptr)
        , m_bold(bold)
    {
        setFixedHeight(kPromptButtonHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setLabel(const QString &label)
    {
        // paintEvent() draws the stored text itself, so a new label needs an explicit repaint, and
        // the accessible name is kept equal to the visible text.
        setText(label);
        setAccessibleName(label);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const auto &theme = kit::FlutterFlowTheme::of();
        p.setFont(kit::override(theme.bodyLarge(), { .fontWeight = m_bold ? 600 : 400 }).font);
        // While the button is pressed its text drops to half opacity, which is the only press
        // feedback painted here.
        p.setPen(kit::withAlpha(kPromptBlue, press() > 0 ? 0.5 : 1.0));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_bold;
};

NotificaitonWidget::NotificaitonWidget(ui::Haptics &haptics, ui::Permissions &permissions, QWidget *parent)
    : LegacyPage(parent, haptics)
    , m_permissions(permissions)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    // Only the back action is set, so the language control keeps its defaults: it opens the sheet
    // after a light haptic.
    addAppBar({ .onBack = [this] {
        this->haptics().lightImpact();
        // Goes to the "q3" route by name, and does nothing if no router is found for the page.
        if (ui::Router *router = shell::routerFor(this))
            router->goNamed(QStringLiteral("q3"));
    } });
    QVBoxLayout *column = content();
    column->setSpacing(kNotificationGap);
    QWidget *host = column->parentWidget();
    m_line = pageLabel(host, kit::override(theme.headlineSmall(), { .color = theme.primaryText() }), Qt::AlignHCenter);
    column->addWidget(m_line);
    column->addWidget(new kit::AnimatedImage(host, QString::fromLatin1(kPicture), QSizeF(kPictureSize, kPictureSize)),
        0, Qt::AlignHCenter);

    m_prompt = new PromptBox(host);
    m_prompt->setFixedWidth(kPromptWidth);
    auto *box = new QVBoxLayout(m_prompt);
    // Side and bottom margins are zero so that the buttons reach the edges of the box, where
    // PromptBox draws its lines.
    box->setContentsMargins(0, kPromptPadding, 0, 0);
    box->setSpacing(kPromptPadding);
    m_title = pageLabel(
        m_prompt, kit::override(theme.titleMedium(), { .color = Qt::black, .fontWeight = 600 }), Qt::AlignHCenter);
    // Replaces the small inset set by pageLabel(). The padding belongs to the title alone, because
    // a margin on the whole layout would also push the buttons inwards.
    m_title->setContentsMargins(kPromptPadding, 0, kPromptPadding, 0);
    box->addWidget(m_title);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    m_dontAllow = new PromptButton(m_prompt, false);
    m_allow = new PromptButton(m_prompt, true);
    m_dontAllow->setOnTap([this] { dontAllow(); });
    // The returned task is discarded; allow() itself handles the page closing while the request is
    // pending.
    m_allow->setOnTap([this] { (void)allow(); });
    buttons->addWidget(m_dontAllow);
    buttons->addWidget(m_allow);
    box->addLayout(buttons);
    column->addWidget(m_prompt, 0, Qt::AlignHCenter);
    // Needs the title, both buttons and the box to exist, as it writes to all of them.
    rebuild();
}

QWidget *NotificaitonWidget::dontAllowButton() const
{
    // Returned as a plain QWidget, since PromptButton is defined only in this source file.
    return m_dontAllow;
}

QWidget *NotificaitonWidget::allowButton() const
{
    return m_allow;
}

QString NotificaitonWidget::promptTitle() const
{
    return m_title->text();
}

void NotificaitonWidget::rebuild()
{
    LegacyPage::rebuild();
    // Fetched once per rebuild so that the title and both buttons come from the same set.
    const PromptKeys keys = promptKeys();
    m_line->setText(keyedText("m3aj8ztd"));
    m_title->setText(keyedText(keys.title));
    m_dontAllow->setLabel(keyedText(keys.dontAllow));
    m_allow->setLabel(keyedText(keys.allow));
    // The box is as tall as its wrapped title needs: a fixed-width box does not ask its layout.
    const int titleWidth = kPromptWidth - 2 * kPromptPadding;
    // Measured after the new title has been set, because the wrapped height depends on the current
    // text; measuring earlier would size the box for the previous language.
    const int titleHeight = m_title->heightForWidth(titleWidth);
    // Adds up the layout from top to bottom: top margin, title, spacing and button row. A title 48
    // high gives 18 + 48 + 18 + 46 = 130.
    m_prompt->setFixedHeight(kPromptPadding + titleHeight + kPromptPadding + kPromptButtonHeight);
}

void NotificaitonWidget::dontAllow()
{
    this->haptics().lightImpact();
    // No permission is requested on this path, and the page moves on with a fade of zero length.
    pushLegacy(this, "reviews", true);
}

QCoro::Task<> NotificaitonWidget::allow()
{
    // The page may be destroyed while the permission request is pending, so it is reached only
    // through this pointer after the wait.
    QPointer self(this);
    this->haptics().lightImpact();
    // The outcome of the request is not examined, so the page moves on to "reviews" whether the
    // permission was granted or refused.
    co_await shell::requestPermission(&m_permissions, shell::notificationsPermission);
    if (self)
        pushLegacy(self, "reviews", true);
}

} // namespace ivra::legacy
