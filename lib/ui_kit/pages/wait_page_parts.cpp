/*
 * Supplies the pieces that wait pages are put together from. gradientPage is called first, since
 * it makes the background and the column; labels and badge are then made separately and added by
 * the caller. Qt parents own the widgets, so nothing is deleted by hand, and the entrance effects
 * are started without keeping a pointer to them. The text styles take a theme style and change its
 * colour and, for the title, its weight.
 */
#include "wait_page_parts.h"

#include "animated_image.h"
#include "gradient_frame.h"

#include <i18n/localizations.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace ivra::kit::pages {

namespace {

constexpr int kFadeMs = 600;
constexpr int kTurnMs = 1000;
const QString kPicture = QStringLiteral("assets/images/ezgif-5-ac2ef04ba8.gif");
const QColor kReadable = whiteAt(224);

// Keeps the gradient behind everything else on the page and as large as the page.
class BackgroundFollower final : public QObject {
public:
    BackgroundFollower(QWidget *page, QWidget *background)
        : QObject(page)
        , m_background(background)
    {
        // The background is not in the page's column, so no layout sizes it; watching the page's
        // events does that instead.
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // The origin is zero because a child's geometry is in its parent's coordinates; the
            // page's own position must not be used.
            m_background->setGeometry(QRect(QPoint(), static_cast<QResizeEvent *>(event)->size()));
            m_background->lower();
        }
        // Returning false lets the page handle the event as well; true would swallow its resize.
        return false;
    }

private:
    QWidget *m_background;
};

class Badge final : public QWidget {
public:
    explicit Badge(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(whiteAt(51));
        // Half the shorter side, capped at 100, so the corners never overlap: at 302 by 175, the
        // picture plus its margins, the radius is 87.5 and the short ends become half circles.
        const double radius = qMin(100.0, qMin(width(), height()) / 2.0);
        p.drawRoundedRect(rect(), radius, radius);
    }
};

// Without a weight, the empty optional goes on to the override, as for the styles other than the
// title.
i18n::IvraTextStyle themed(
    const i18n::IvraTextStyle &style, const QColor &color, std::optional<int> weight = std::nullopt)
{
    return kit::override(style, { .color = color, .fontWeight = weight });
}

} // namespace

// The text is looked up once, at the call. Callers wanting another alignment must set it
// afterwards.
QLabel *keyedLabel(const QString &key, const i18n::IvraTextStyle &style, QWidget *parent)
{
    QLabel *label = sheets::styledLabel(i18n::FFLocalizations::of().getText(key), style, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void fadeInAfter(QWidget *widget, int delayMs)
{
    (new ui::EntranceEffect(widget))->fade(0, 1, ui::Motion(kFadeMs, ui::Curves::easeInOut, delayMs)).start();
}

QVBoxLayout *gradientPage(QWidget *page, const QColor &bottom, bool zoom)
{
    auto *background = new GradientFrame(page, kit::FlutterFlowTheme::of().primary(), bottom, zoom);
    // Not stored anywhere: the page is its parent and deletes it.
    new BackgroundFollower(page, background);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->setAlignment(Qt::AlignCenter);
    return column;
}

QWidget *pictureBadge(QWidget *parent)
{
    auto *badge = new Badge(parent);
    auto *inner = new QVBoxLayout(badge);
    inner->setContentsMargins(16, 16, 16, 16);
    inner->addWidget(new AnimatedImage(badge, kPicture, QSizeF(270, 143)));
    (new ui::EntranceEffect(badge))->rotate(0, 1, ui::Motion(kTurnMs, ui::Curves::easeInOut)).start();
    return badge;
}

i18n::IvraTextStyle titleStyle()
{
    return themed(kit::FlutterFlowTheme::of().headlineMedium(), Qt::white, 700);
}

i18n::IvraTextStyle leadStyle()
{
    return themed(kit::FlutterFlowTheme::of().bodyLarge(), kReadable);
}

i18n::IvraTextStyle waitStyle()
{
    return themed(kit::FlutterFlowTheme::of().bodyMedium(), kReadable);
}

i18n::IvraTextStyle bulletStyle()
{
    return themed(kit::FlutterFlowTheme::of().bodyMedium(), Qt::white);
}

i18n::IvraTextStyle footnoteStyle()
{
    return themed(kit::FlutterFlowTheme::of().bodySmall(), kReadable);
}

} // namespace ivra::kit::pages
