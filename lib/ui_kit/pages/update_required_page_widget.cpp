/*
 * Fills a page whose button launches the store listing. The constructor builds the column once:
 * animation, feature card, then the button in a box that scales it in. The two static URLs are
 * read at different times, the animation's during construction and the listing's at each press, so
 * the animation URL must be set before the page is made while the listing may arrive later. The
 * page and card backgrounds look up the theme at each paint, but labels and button take their
 * colours at construction.
 */
#include "update_required_page_widget.h"

#include "lottie_view.h"
#include "wait_page_parts.h"

#include <i18n/localizations.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>
#include <ui/device/url_launcher.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr int kPopMs = 490;
constexpr double kPop = 1.1; // the button grows to this from its first size

// One row of the card. The title and description are text keys, not display text, and are looked
// up when the row is built.
struct Feature {
    uint icon;
    const char *title;
    const char *description;
};

// The button's callback hands back a task, but openStoreListing returns none. The co_return is
// what makes this function a coroutine, with nothing to wait for.
QCoro::Task<> finished()
{
    co_return;
}

const Feature kFeatures[] = {
    { icons::round::kAutoAwesome, "kwpdek8r", "c1y1ssu0" }, // smarter models
    { icons::round::kBolt, "6nvumyto", "wt137kzi" }, // speed
    { icons::outlined::kShield, "lxj9o5pu", "2jtxzo8f" }, // security
};

// A rounded card with the theme's alternate colour as its border.
class FeatureCard final : public QWidget {
public:
    explicit FeatureCard(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme.alternate(), 1));
        p.setBrush(theme.secondaryBackground());
        // A 1 pixel pen is centred on its path, so the half pixel inset keeps the border inside
        // the widget: at width 300 the path runs from 0.5 to 299.5 and the stroke covers 0 to 300.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    }
};

QWidget *featureRow(QWidget *parent, const Feature &feature)
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *tile = new QLabel(row);
    tile->setPixmap(ui::iconPixmap(feature.icon, 20, theme.primary()));
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(36, 36);
    // HexArgb keeps the accent's alpha, which the plain colour name would drop.
    tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 16px;").arg(theme.accent1().name(QColor::HexArgb)));
    // Top alignment keeps the icon beside the title when the description wraps over several lines.
    layout->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = pages::keyedLabel(
        QString::fromLatin1(feature.title), kit::override(theme.bodyMedium(), { .fontWeight = 700 }), row);
    // keyedLabel centres its text, so the alignment is set again here. Leading follows the layout
    // direction, which puts it on the right in a right-to-left layout.
    title->setAlignment(Qt::AlignLeading);
    texts->addWidget(title);
    QLabel *description = pages::keyedLabel(QString::fromLatin1(feature.description),
        kit::override(theme.bodySmall(), { .color = theme.secondaryText(), .lineHeight = 1.4 }), row);
    // Wrapped: in Spanish and French a description is longer than a phone's row.
    description->setAlignment(Qt::AlignLeading);
    texts->addWidget(description);
    // The stretch gives the texts the width left over by the 36 pixel tile and the spacing.
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

UpdateRequiredPageWidget::UpdateRequiredPageWidget(QWidget *parent, ui::UrlLauncher &urls)
    : QWidget(parent)
    , m_urls(urls)
    , m_animation(new LottieView(nullptr, QSizeF(240, 240), icons::round::kTipsAndUpdates))
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    setFocusPolicy(Qt::ClickFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(24);
    // This stretch and the one at the end share the spare height, which keeps the content
    // vertically centred.
    column->addStretch();

    auto *animationBox = new QWidget(this);
    animationBox->setFixedSize(280, 280);
    // Created without a parent in the initialiser list, since its box did not exist yet. From here
    // on the box owns it, and the 20 pixel offset centres 240 in 280.
    m_animation->setParent(animationBox);
    m_animation->setGeometry(20, 20, 240, 240);
    column->addWidget(animationBox, 0, Qt::AlignHCenter);
    if (!animationUrl.isEmpty())
        (void)m_animation->loadUrl(animationUrl);

    auto *card = new FeatureCard(this);
    auto *features = new QVBoxLayout(card);
    features->setContentsMargins(24, 24, 24, 24);
    features->setSpacing(16);
    for (const Feature &feature : kFeatures)
        features->addWidget(featureRow(card, feature));
    column->addWidget(card);

    // Built at its popped size, the button pops from its first size to rest, so once popped it
    // paints itself, live, and nothing is cut at its edge.
    kit::FFButtonOptions options;
    // 268.3 * 1.1 is 295.13 and 75.65 * 1.1 is 83.215, so the starting scale of 1 / 1.1 shows the
    // button at 268.3 by 75.65. Font, border and radius carry the same factor to keep the
    // proportions.
    options.width = 268.3 * kPop;
    options.height = 75.65 * kPop;
    options.textStyle
        = kit::override(theme.titleSmall(), { .color = Qt::white, .fontSize = 26 * kPop, .fontWeight = 700 });
    options.color = theme.primary();
    options.borderSide = kit::BorderSide { Qt::white, 3 * kPop };
    options.borderRadius = 16 * kPop;
    auto *button = new kit::FFButtonWidget(
        this, i18n::FFLocalizations::of().getText(QStringLiteral("lv68cl71")),
        [this] {
            openStoreListing();
            return finished();
        },
        options);
    // The effect scales this box, not the button itself. If kPop or the button's size grows, the
    // fixed size here must grow too.
    auto *buttonBox = new QWidget(this);
    buttonBox->setFixedSize(296, 84); // the popped button with a pixel to spare
    auto *buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(button, 0, Qt::AlignCenter);
    (new ui::EntranceEffect(buttonBox))->scale(1 / kPop, 1, ui::Motion(kPopMs, ui::Curves::easeInOut)).start();
    column->addWidget(buttonBox, 0, Qt::AlignHCenter);
    column->addStretch();
}

void UpdateRequiredPageWidget::openStoreListing()
{
    if (!storeListingUrl.isEmpty())
        m_urls.launch(storeListingUrl);
}

void UpdateRequiredPageWidget::mousePressEvent(QMouseEvent *event)
{
    // Takes the keyboard focus from whatever held it. Presses that a child widget ignores also
    // arrive here.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void UpdateRequiredPageWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::FlutterFlowTheme::of().primary());
}

} // namespace ivra::kit
