/*
 * Builds a full-screen waiting page and animates it by time. One controller, m_p, runs over the
 * expected duration and feeds onProgress(), which updates the bar and the percent label and, when
 * the step changes, the checklist rows. A second, m_spin, repeats and turns the ring, and the
 * emblem's breathing has a controller of its own. The bar, the label and the rows must exist
 * before onProgress() first runs, because it uses them without checks.
 */
#include "thinking_screen.h"

#include "thinking_progress.h"

#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/entrance_effect.h>
#include <ui/animation/tween.h>
#include <ui/device/haptics.h>
#include <ui/paint/picture_run.h>
#include <ui/paint/sweep_gradient.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <numbers>

namespace ivra::kit {

namespace {

constexpr QColor kPage = kDeepNavy;
constexpr QColor kDone = kGreen;
constexpr int kSpinMs = 6000;
constexpr int kBreathMs = 1200;
constexpr int kIndicatorMs = 300;
constexpr int kMaxWidth = 460;
constexpr int kEmblemBlock = 170;

// The ring around the emblem: a faint full circle and a bright arc, turned by the spin value,
// and the emblem's glow over it.
class Ring final : public QWidget {
public:
    Ring(QWidget *parent, ui::AnimationController *spin)
        : QWidget(parent)
        , m_spin(spin)
        , m_glows(new HeldShadows(this))
    {
        setFixedSize(kEmblemBlock, kEmblemBlock);
        connect(spin, &ui::AnimationController::valueChanged, this, [this] { update(); });
    }

    // buildEmblemBlock() passes these to the emblem, while the ring's own paintEvent() paints
    // them.
    [[nodiscard]] HeldShadows &glows() const { return *m_glows; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect()).center();
        // With the origin at the centre, the rotation turns the ring in place, and the circle, the
        // arc and the gradient can all be drawn around (0, 0).
        p.translate(c);
        p.rotate(m_spin->value() * 360.0);
        // The inset leaves room for the pen: in the 170 px block r is 81, and half of the 4 px arc
        // pen takes the stroke to 83 of the 85 available.
        const double r = width() / 2.0 - 4;
        p.setPen(QPen(withAlpha(Qt::white, 0.14), 2));
        p.drawEllipse(QPointF(), r, r);
        // The sweep begins and ends on the same colour, so no seam shows where its two ends meet.
        const ui::SweepGradient sweep(QPointF(), { kCyan, kMint, kCyan });
        QPen arc(sweep.brush(), 4);
        arc.setCapStyle(Qt::RoundCap);
        p.setPen(arc);
        // From the top, clockwise over 0.7 π; Qt counts angles anticlockwise in 1/16 degrees.
        p.drawArc(QRectF(-r, -r, 2 * r, 2 * r), 90 * 16, -qRound(0.7 * 180 * 16));
        // Drops the shift and the rotation, so the glows are painted in the widget's own
        // coordinates, the ones event->region() uses, and do not turn with the ring.
        p.resetTransform();
        m_glows->paint(p, event->region());
    }

private:
    ui::AnimationController *m_spin;
    HeldShadows *m_glows;
};

} // namespace

// The progress bar: a rounded track filled from the start edge with a mint-to-cyan gradient.
class ThinkingBar final : public QWidget {
public:
    explicit ThinkingBar(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setFraction(double fraction)
    {
        m_fraction = fraction;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        // Qt limits a corner radius to half the side, so on the 12 px high bar the vertical radius
        // becomes 6 and the ends have no straight part.
        track.addRoundedRect(rect(), 10, 10);
        // The track and the fill are both drawn as plain rectangles; this clip is what rounds
        // them.
        p.setClipPath(track);
        p.fillRect(rect(), withAlpha(Qt::white, 0.14));
        const double w = width() * qBound(0.0, m_fraction, 1.0);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The fill grows from the right in a right-to-left layout: at 0.5 of a 300 px bar it
        // covers 150 to 300 there, and 0 to 150 otherwise.
        const QRectF fill(rtl ? width() - w : 0, 0, w, height());
        // The gradient spans the fill and not the whole track, so its cyan end sits at the moving
        // edge however short the fill is.
        QLinearGradient gradient(rtl ? fill.topRight() : fill.topLeft(), rtl ? fill.topLeft() : fill.topRight());
        gradient.setColorAt(0, kMint);
        gradient.setColorAt(1, kCyan);
        p.fillRect(fill, gradient);
    }

private:
    double m_fraction = 0;
};

// One checklist row: a round indicator (done, in progress or pending) and the step's label.
class ThinkingStepRow final : public QWidget {
public:
    ThinkingStepRow(QWidget *parent, const QString &label)
        : QWidget(parent)
        , m_done(new ui::AnimatedValue(this, kIndicatorMs, 0))
        , m_spinner(new SpinnerAnimation(this))
    {
        m_label = sheets::styledLabel(label, i18n::ivraFont(15.5, 700), this);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(38, 0, 0, 0); // the indicator is painted in the first 26 px
        row->addWidget(m_label);
        setMinimumHeight(26);
    }

    // Where the row stands against the step in progress.
    void setState(int index, int current)
    {
        // With current at 1, row 0 is done, row 1 spins and row 2 is pending with a
        // half-transparent label.
        const bool done = index < current;
        const bool pending = index > current;
        m_done->animateTo(done ? 1.0 : 0.0);
        m_spinner->setRunning(index == current);
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, pending ? withAlpha(Qt::white, 0.5) : QColor(Qt::white));
        m_label->setPalette(palette);
        // The tick depends on this flag and appears with the next paint, while the indicator's
        // colours follow the animated m_done towards green.
        m_isDone = done;
        update();
    }

    [[nodiscard]] bool isSpinning() const { return m_spinner->isRunning(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Keeps the 38 px on the side where paintEvent() draws the circle: left normally, right in
        // a right-to-left layout.
        layout()->setContentsMargins(rtl ? 0 : 38, 0, rtl ? 38 : 0, 0);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Centres the circle on the row's full height, so beside a label that makes the row 46 px
        // high it starts at 10. The lower bound keeps it from rising above the top of a row
        // shorter than 26 px.
        const QRectF circle(rtl ? width() - 26 : 0, qMax(0, (height() - 26) / 2), 26, 26);
        const double d = m_done->value();
        const QColor fill = ui::lerp(withAlpha(Qt::white, 0.12), kDone, d);
        const QColor border = ui::lerp(withAlpha(Qt::white, 0.30), kDone, d);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // The half-pixel inset keeps the whole 1 px border inside the 26 px box.
        p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        // A pending row matches neither branch and shows the bare circle.
        if (m_isDone)
            ui::drawIcon(p, circle.adjusted(4.5, 4.5, -4.5, -4.5), icons::round::kCheck, Qt::white);
        else if (m_spinner->isRunning())
            paintSpinner(p, circle.adjusted(6, 6, -6, -6), Qt::white, 2, m_spinner->phase());
    }

private:
    QLabel *m_label;
    ui::AnimatedValue *m_done;
    SpinnerAnimation *m_spinner;
    bool m_isDone = false;
};

// A zero or negative seconds counts as 1, so m_p runs for at least 1000 ms. The haptics pointer is
// only borrowed: it has to stay valid for as long as the screen can still change step.
IvraThinkingScreen::IvraThinkingScreen(QWidget *parent, IvraThinkingTexts texts, int seconds, ui::Haptics *haptics)
    : QWidget(parent)
    , m_texts(std::move(texts))
    , m_haptics(haptics)
    , m_p(new ui::AnimationController(this, qMax(1, seconds) * 1000))
    , m_spin(new ui::AnimationController(this, kSpinMs))
    , m_backdrop(new IvraBackdrop(this))
{
    // Created without a parent and handed to the scroll area once the column is filled.
    auto *content = new QWidget;
    content->setMaximumWidth(kMaxWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    // Stretch on both ends keeps the column as tall as its content, centred in the page.
    column->addStretch(1);
    column->addWidget(buildEmblemBlock(), 0, Qt::AlignHCenter);
    column->addSpacing(28);
    column->addWidget(
        new IvraKineticText(content, i18n::ivraPick(m_texts.title), i18n::ivraFont(27, 800, { .height = 1.2 }), true));
    column->addSpacing(10);

    QLabel *subtitle = sheets::styledLabel(i18n::ivraPick(m_texts.subtitle),
        i18n::ivraFont(16, 500, { .color = withAlpha(Qt::white, 0.78), .height = 1.45 }), content);
    subtitle->setAlignment(Qt::AlignCenter);
    auto *subtitleFade = new ui::EntranceEffect(subtitle);
    subtitleFade->fade(0, 1, ui::Motion(400, ui::Curves::linear, 250)).start();
    column->addWidget(subtitle);
    column->addSpacing(26);

    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(12);
    m_bar = new ThinkingBar(content);
    m_percent = sheets::styledLabel(QString(), i18n::ivraFont(16, 800, { .color = kMint }), content);
    // The fixed width keeps the bar from changing length as the label grows from one digit to two.
    m_percent->setFixedWidth(48);
    m_percent->setWordWrap(false);
    m_percent->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    progressRow->addWidget(m_bar, 1);
    progressRow->addWidget(m_percent);
    column->addLayout(progressRow);
    column->addSpacing(22);

    auto *card = new QWidget(content);
    // The style rule selects by this name, so the labels inside the card do not take on its
    // background and border.
    card->setObjectName(QStringLiteral("checklist"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#checklist { background: %1; border: 1px solid %2; border-radius: 22px; }")
                            .arg(cssColour(whiteAt(23)), cssColour(whiteAt(41))));
    auto *steps = new QVBoxLayout(card);
    steps->setContentsMargins(18, 18, 18, 18);
    steps->setSpacing(12);
    // Rows are added in the order of the texts, so a row's index is the step number that
    // setState() compares with the current one.
    for (const QStringList &step : std::as_const(m_texts.steps)) {
        auto *row = new ThinkingStepRow(card, i18n::ivraPick(step));
        steps->addWidget(row);
        m_rows.push_back(row);
    }
    column->addWidget(card);
    column->addSpacing(18);
    QLabel *footnote = sheets::styledLabel(i18n::ivraPick(ivraThinkingFootnote()),
        i18n::ivraFont(13.5, 600, { .color = withAlpha(Qt::white, 0.60) }), content);
    footnote->setAlignment(Qt::AlignCenter);
    column->addWidget(footnote);
    column->addStretch(1);

    auto *scroll = new IvraScrollArea(this);
    scroll->setContent(content);
    scroll->setAlignment(Qt::AlignCenter);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);

    connect(m_p, &ui::AnimationController::valueChanged, this, &IvraThinkingScreen::onProgress);
    // Fills the bar and the label before the animation starts. At 0 the step is 0, which m_step
    // already holds, so the call returns early: no haptic is felt, and the rows need the separate
    // refreshRows() below to get their first state.
    onProgress(0);
    refreshRows();
    m_p->forward();
    // The spin does not depend on m_p, so the ring keeps turning after the bar has stopped at its
    // ceiling.
    m_spin->repeat();
}

// The ring is returned without a parent and gets one when the constructor adds it to the column.
// The holder, the emblem and the breathing controller are all created beneath it.
QWidget *IvraThinkingScreen::buildEmblemBlock()
{
    auto *ring = new Ring(nullptr, m_spin);
    // The emblem breathes between 94 % and 104 %, its glow with it: it is painted from a picture
    // of a holder as large as the ring, so it grows without being cut at its own edge.
    auto *holder = new QWidget(ring);
    holder->setFixedSize(kEmblemBlock, kEmblemBlock);
    auto *emblem = new IvraEmblem(holder, ring->glows(), 96);
    emblem->move((kEmblemBlock - emblem->width()) / 2, (kEmblemBlock - emblem->height()) / 2);
    auto *breath = new ui::AnimationController(holder, kBreathMs);
    connect(breath, &ui::AnimationController::valueChanged, holder, [holder](double v) {
        ui::PictureRun::setLook(holder, holder, { .scale = 0.94 + 0.10 * ui::Curves::easeInOut.transform(v) });
    });
    breath->repeat(true);
    return ring;
}

// With four steps the current one changes when the bar passes 0.2375, 0.475 and 0.7125, the
// quarters of its 0.95 ceiling. After that the last step stays current.
void IvraThinkingScreen::onProgress(double t)
{
    m_value = ThinkingProgress::fraction(t);
    m_bar->setFraction(m_value);
    m_percent->setText(ThinkingProgress::label(m_value));
    const int step = ThinkingProgress::step(m_value, stepCount());
    // The bar and the label follow each value, but the haptic and the rows wait for a change of
    // step. A jump over several steps in one value is felt once.
    if (step == m_step)
        return;
    ui::feel(m_haptics, ui::HapticKind::LightImpact);
    // Has to be set before refreshRows(), which reads it.
    m_step = step;
    refreshRows();
}

void IvraThinkingScreen::refreshRows()
{
    for (int i = 0; i < stepCount(); ++i)
        m_rows[i]->setState(i, m_step);
}

QString IvraThinkingScreen::progressLabel() const
{
    return m_percent->text();
}

void IvraThinkingScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kPage);
}

void IvraThinkingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the backdrop, so it is resized by hand and kept beneath the scroll area,
    // where it cannot cover the content.
    m_backdrop->setGeometry(rect());
    m_backdrop->lower();
}

} // namespace ivra::kit
