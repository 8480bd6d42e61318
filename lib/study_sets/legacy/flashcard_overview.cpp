#include "flashcard_overview.h"

#include <study_sets/pages/study_params.h>
#include <ui_kit/kit/colors.h>

#include <base/answer_parsers.h>
#include <i18n/localizations.h>
#include <shell/router/app_router.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/curves.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <study_sets/study_sets_log.h>

namespace ivra::study {

namespace {

constexpr double kDot = 8;
constexpr double kDotGap = 8;
constexpr double kSwipeSlop = 24;

constexpr FlashcardOverviewKeys kCopyKeys
    = { "30u6w1qc", "6e3yhitv", "y4bp3u3v", "kn21bebg", "4dz919k3", "w8z1rd0f", "lp4uif9i", "bx889aqa", true };
constexpr FlashcardOverviewKeys kCopy2Keys
    = { "dfqhq9qi", "7rbrvv3j", "y0cw4qho", "ftxrln4t", "3tgrkm6q", "mzm5l3q9", "soz8qd7w", "3wykedvb", false };

QString text(const char *key)
{
    return i18n::FFLocalizations::of().getText(QString::fromLatin1(key));
}

// A white (or themed) card with a soft elevation shadow, holding a column.
class ElevatedCard final : public QWidget {
public:
    ElevatedCard(QWidget *parent, QColor fill, double radius)
        : QWidget(parent)
        , m_fill(std::move(fill))
        , m_radius(radius)
        , m_shadows(new kit::HeldShadows(this))
    {
    }

    // What the boxes on it cast (a raised button's shadow), over its face.
    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintBoxDecoration(p, QRectF(rect()).adjusted(2, 0, -2, -3),
            { m_fill, m_radius, { { kit::blackAt(40), QPointF(0, 1), 4, 0 } } });
        m_shadows->paint(p, event->region());
    }

private:
    QColor m_fill;
    double m_radius;
    kit::HeldShadows *m_shadows;
};

// A figure: a coloured circle with its icon, the value and its label.
QWidget *figure(QWidget *parent, const QColor &circle, uint icon, const QColor &iconColor, const QString &value,
    const QString &label)
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *round = new QWidget(box);
    round->setFixedSize(50, 50);
    round->setObjectName(QStringLiteral("figureCircle"));
    round->setStyleSheet(QStringLiteral("#figureCircle { background: %1; border-radius: 25px; }").arg(circle.name()));
    auto *roundLayout = new QHBoxLayout(round);
    roundLayout->setContentsMargins(0, 0, 0, 0);
    roundLayout->addWidget(kit::sheets::iconLabel(icon, 24, iconColor, round), 0, Qt::AlignCenter);
    column->addWidget(round, 0, Qt::AlignHCenter);
    QLabel *valueLabel = kit::sheets::styledLabel(
        value, kit::override(theme.bodyLarge(), { .fontFamily = QStringLiteral("Readex Pro") }), box);
    valueLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(valueLabel);
    QLabel *labelLabel = kit::sheets::styledLabel(label,
        kit::override(
            theme.labelSmall(), { .color = theme.secondaryText(), .fontFamily = QStringLiteral("Readex Pro") }),
        box);
    labelLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(labelLabel);
    return box;
}

// One inner card of the chapter summary: an icon and a title over a text.
QWidget *summaryItem(QWidget *parent, uint icon, const QString &title, const QString &body)
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("summaryItem"));
    card->setStyleSheet(
        QStringLiteral("#summaryItem { background: %1; border-radius: 12px; }").arg(theme.primaryBackground().name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(kit::sheets::iconLabel(icon, 24, theme.primary(), card));
    row->addWidget(kit::sheets::styledLabel(title, kit::override(theme.bodyLarge()), card), 1);
    column->addLayout(row);
    column->addWidget(kit::sheets::styledLabel(body, kit::override(theme.bodyMedium()), card));
    return card;
}

} // namespace

CardCarousel::CardCarousel(QWidget *parent, int pages)
    : QWidget(parent)
    , m_pages(pages)
    , m_position(new ui::AnimatedValue(this, kSlideMs, 0, ui::Curves::easeInOut))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double CardCarousel::position() const
{
    return m_position->value();
}

void CardCarousel::animateToPage(int page)
{
    if (m_pages == 0)
        return;
    m_target = qBound(0, page, m_pages - 1);
    m_position->animateTo(m_target);
}

QRectF CardCarousel::dotRect(int page) const
{
    const double rowWidth = m_pages * kDot + qMax(0, m_pages - 1) * kDotGap;
    // The dots sit at vertical alignment 0.3, 1 px above the bottom edge of that line.
    const double centreY = height() / 2.0 * (1 + 0.3) - 1 - kDot / 2;
    return { (width() - rowWidth) / 2 + page * (kDot + kDotGap), centreY - kDot / 2, kDot, kDot };
}

void CardCarousel::paintEvent(QPaintEvent *)
{
    if (m_pages == 0)
        return;
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.alternate());
    for (int i = 0; i < m_pages; ++i)
        p.drawRoundedRect(dotRect(i), kDot, kDot);
    // The active dot slides between the others as the pages move.
    const QRectF active = dotRect(0).translated(m_position->value() * (kDot + kDotGap), 0);
    p.setBrush(theme.primary());
    p.drawRoundedRect(active, kDot, kDot);
}

void CardCarousel::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position();
}

void CardCarousel::mouseReleaseEvent(QMouseEvent *event)
{
    const double dx = event->position().x() - m_pressAt.x();
    if (qAbs(dx) > kSwipeSlop) {
        const int step = (dx < 0) == (layoutDirection() == Qt::LeftToRight) ? 1 : -1;
        animateToPage(m_target + step);
        return;
    }
    for (int i = 0; i < m_pages; ++i) {
        if (dotRect(i).adjusted(-4, -4, 4, 4).contains(event->position())) {
            animateToPage(i);
            return;
        }
    }
}

FlashcardOverview::FlashcardOverview(QWidget *parent, const FlashcardOverviewKeys &keys, const QString &setText,
    const QStringList &qAs, ui::Haptics *haptics)
    : QWidget(parent)
    , m_title(base::extractSubject(setText).value_or(QStringLiteral("subject")))
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.primary());
    setPalette(palette);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(new kit::FlutterFlowIconButton(this, { icons::round::kArrowBack, Qt::white, 24 },
        [this, haptics]() -> QCoro::Task<> {
            ui::feel(haptics, ui::HapticKind::LightImpact);
            if (ui::Router *router = shell::routerFor(this))
                router->pushNamed(QStringLiteral("quizzpage"));
            co_return;
        },
        { .buttonSize = 50 }));
    bar->addWidget(
        kit::sheets::styledLabel(m_title,
            kit::override(theme.headlineSmall(), { .color = Qt::white, .fontFamily = QStringLiteral("Outfit") }), this),
        1);
    bar->addWidget(new kit::FlutterFlowIconButton(this, { icons::round::kHelpOutline, Qt::white, 24 },
        []() -> QCoro::Task<> {
            log(lcStudySets(), QStringLiteral("IconButton pressed ..."));
            co_return;
        },
        { .buttonSize = 50 }));
    outer->addLayout(bar);

    auto *scroll = new kit::IvraScrollArea(this);
    auto *content = new QWidget;
    scroll->setContent(content);
    outer->addWidget(scroll, 1);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(24);

    auto *progress = new ElevatedCard(content, theme.secondaryBackground(), 16);
    auto *progressColumn = new QVBoxLayout(progress);
    progressColumn->setContentsMargins(20, 20, 20, 20);
    progressColumn->setSpacing(16);
    auto *heading = new QHBoxLayout;
    heading->addWidget(kit::sheets::styledLabel(text(keys.progress),
        kit::override(
            theme.titleMedium(), { .color = theme.primaryText(), .fontFamily = QStringLiteral("Readex Pro") }),
        progress));
    heading->addStretch(1);
    heading->addWidget(kit::sheets::styledLabel(text(keys.cards),
        kit::override(
            theme.bodyMedium(), { .color = theme.secondaryText(), .fontFamily = QStringLiteral("Readex Pro") }),
        progress));
    progressColumn->addLayout(heading);
    auto *figures = new QHBoxLayout;
    figures->addWidget(
        figure(progress, theme.primary(), icons::round::kTimer, theme.info(), text(keys.minutes), text(keys.estTime)));
    figures->addWidget(figure(progress, theme.success(), icons::round::kCheckCircle, Qt::white, text(keys.mastered),
        text(keys.masteredLabel)));
    figures->addWidget(figure(
        progress, theme.warning(), icons::round::kRefresh, theme.accent2(), text(keys.review), text(keys.reviewLabel)));
    progressColumn->addLayout(figures);
    column->addWidget(progress);

    const int pages = int(qMin<qsizetype>(qAs.size(), kMaxCards));
    m_carousel = new CardCarousel(content, pages);
    const QScreen *screen = this->screen();
    const int pageHeight = qRound((screen ? screen->availableGeometry().height() : 800) * 0.48);
    m_carousel->setFixedHeight(keys.summary ? 200 : pageHeight);
    column->addWidget(m_carousel);

    if (keys.summary) {
        auto *summary = new ElevatedCard(content, theme.secondaryBackground(), 16);
        auto *summaryColumn = new QVBoxLayout(summary);
        summaryColumn->setContentsMargins(20, 20, 20, 20);
        summaryColumn->setSpacing(16);
        summaryColumn->addWidget(kit::sheets::styledLabel(
            text("ndsl7eok"), kit::override(theme.titleMedium(), { .color = theme.primaryText() }), summary));
        summaryColumn->addWidget(
            summaryItem(summary, icons::filled::kContentPaste, text("p1kuvxde"), base::extractKey(setText)));
        summaryColumn->addWidget(
            summaryItem(summary, icons::solid::kHighlighter, text("pmfh7dqe"), base::extractHighlights(setText)));
        summaryColumn->addWidget(
            summaryItem(summary, icons::round::kTipsAndUpdates, text("a56hul66"), text("nt4q1fkp")));
        auto *start = new kit::FFButtonWidget(summary, text("pdkjrhll"),
            []() -> QCoro::Task<> {
                log(lcStudySets(), QStringLiteral("Button pressed ..."));
                co_return;
            },
            { .textStyle
                = kit::override(theme.titleSmall(), { .color = Qt::white, .fontFamily = QStringLiteral("Readex Pro") }),
                .elevation = 2,
                .height = 50,
                .color = theme.primary(),
                .borderRadius = 25 });
        summaryColumn->addWidget(start, 0, Qt::AlignHCenter);
        summary->shadows().cast(start);
        column->addWidget(summary);
    }
    column->addStretch(1);
}

Flashcard1CopyWidget::Flashcard1CopyWidget(
    QWidget *parent, QString fullCardDetails, QStringList qAs, ui::Haptics *haptics)
    : QWidget(parent)
    , m_model(shell::createModel<Flashcard1CopyModel>(this))
    , m_overview(new FlashcardOverview(this, kCopyKeys, fullCardDetails, qAs, haptics))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_overview);
}

QWidget *Flashcard1CopyWidget::build(const shell::FFParameters &params, StudyServices services)
{
    return new Flashcard1CopyWidget(nullptr, textParam(params, QStringLiteral("fullCardDetails")).value_or(QString()),
        textListParam(params, QStringLiteral("qAs")), &services.device.haptics());
}

Flashcard1Copy2Widget::Flashcard1Copy2Widget(
    QWidget *parent, QString fullCardsDetails, QStringList qAs, ui::Haptics *haptics)
    : QWidget(parent)
    , m_model(shell::createModel<Flashcard1Copy2Model>(this))
    , m_overview(new FlashcardOverview(this, kCopy2Keys, fullCardsDetails, qAs, haptics))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_overview);
}

QWidget *Flashcard1Copy2Widget::build(const shell::FFParameters &params, StudyServices services)
{
    return new Flashcard1Copy2Widget(nullptr, textParam(params, QStringLiteral("fullCardsDetails")).value_or(QString()),
        textListParam(params, QStringLiteral("qAs")), &services.device.haptics());
}

} // namespace ivra::study
