/*
 * Runs a progress ring from empty to full and derives everything else from that one clock. Each
 * change of the clock's value starts the tick animations of items that have become done and
 * cross-fades the status line when its text changes; completion sets off the haptic, the confetti,
 * the check mark and the caller's callback. Painting only reads the controllers' values and starts
 * nothing. The ring, the percentage and the items follow eased progress, while the status line is
 * chosen from the raw clock value.
 */
#include "plan_lab.h"

#include "scenes.h"

#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/scene_math.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/device/haptics.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/confetti.h>

#include <QConicalGradient>
#include <QPainter>

#include <cmath>

namespace ivra::onboarding {

namespace {

const QPointF kRingCentre(180, 82);
constexpr double kRing = 156;

} // namespace

PlanLab::PlanLab(
    QWidget *parent, ui::Haptics &haptics, QStringList items, QStringList lines, std::function<void()> onDone)
    : SceneView(parent)
    , m_haptics(haptics)
    , m_items(std::move(items))
    , m_lines(std::move(lines))
    , m_onDone(std::move(onDone))
    , m_c(addClock(kFillMs, false))
    , m_confetti(new ui::AnimationController(this, kConfettiMs))
    , m_check(new ui::AnimationController(this, 900))
    , m_lineFade(new ui::AnimationController(this, 300))
{
    for (auto *controller : { m_confetti, m_check, m_lineFade })
        connect(controller, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    for (auto &tick : m_ticks) {
        tick = new ui::AnimationController(this, 250);
        connect(tick, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    connect(m_c, &ui::AnimationController::completed, this, &PlanLab::finished);
    connect(m_c, &ui::AnimationController::valueChanged, this, [this] {
        const double p = ui::Curves::easeInOutCubic.transform(m_c->value());
        for (int i = 0; i < 4; ++i) {
            // This runs on every value change, so a tick is started only while it is still at its
            // beginning and not moving. Without both tests, an item that stays done would have its
            // animation started over and over.
            if (scene_math::planItemDone(i, p) && m_ticks[i]->isDismissed() && !m_ticks[i]->isAnimating())
                m_ticks[i]->forward();
        }
        const QString line = statusLine();
        if (line != m_line) {
            // The old text must be saved before it is replaced, as paintScene draws both during
            // the fade.
            m_previousLine = m_line;
            m_line = line;
            m_lineFade->reset();
            m_lineFade->forward();
        }
    });
    // Sets the first line directly and puts the fade at its end, so the line is fully visible from
    // the first paint and does not fade in from an empty one.
    m_line = statusLine();
    m_lineFade->setValue(1);
}

QString PlanLab::statusLine() const
{
    if (m_c->isCompleted())
        return _tr(QStringLiteral("plan_a3"));
    // QStringList::value returns an empty string for an index outside the list, so too few lines
    // leave the status blank.
    return m_lines.value(scene_math::planLineIndex(m_c->value()));
}

bool PlanLab::itemDone(int item) const
{
    // Uses the same easing as the handler that starts the ticks, so both agree on the moment an
    // item is done. The tick's own 250 ms animation may still be running when this turns true.
    return scene_math::planItemDone(item, ui::Curves::easeInOutCubic.transform(m_c->value()));
}

void PlanLab::finished()
{
    m_haptics.mediumImpact();
    m_confetti->forward();
    m_check->forward();
    // Called last, once the check and confetti are under way. The callback must not be empty:
    // calling an empty std::function throws.
    m_onDone();
}

void PlanLab::paintRing(QPainter &p, double progress)
{
    // Comes to 64. The 12-wide stroke therefore covers radii 58 to 70, inside the track picture's
    // reach of 72.
    const double r = kRing / 2 - 8 - 6;
    if (!m_track.holds(unitPixels())) {
        m_track.take(*this, QRectF(kRingCentre, QSizeF()).adjusted(-r - 8, -r - 8, r + 8, r + 8), unitPixels(),
            [r](QPainter &q) {
                q.setBrush(Qt::NoBrush);
                q.setPen(QPen(style::alpha(Qt::white, 0.14), 12));
                q.drawEllipse(kRingCentre, r, r);
            });
    }
    m_track.draw(p);
    if (progress <= 0)
        return;
    // A conical gradient runs anticlockwise from the top while the arc below grows clockwise, so
    // the arc meets the stops in reverse: cyan, gold at about a third, then white. Cyan at both
    // ends hides the seam.
    QConicalGradient sweep(kRingCentre, 90);
    sweep.setColorAt(0, kit::kCyan);
    sweep.setColorAt(0.33, Qt::white);
    sweep.setColorAt(0.66, kit::kGold);
    sweep.setColorAt(1, kit::kCyan);
    p.setPen(QPen(QBrush(sweep), 12, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, with negative spans going clockwise: half
    // progress gives -2880, or 180 degrees from twelve o'clock.
    p.drawArc(QRectF(kRingCentre.x() - r, kRingCentre.y() - r, 2 * r, 2 * r), 90 * 16, int(-progress * 360 * 16));
}

void PlanLab::paintScene(QPainter &p)
{
    const double r = m_c->value();
    const double progress = ui::Curves::easeInOutCubic.transform(r);
    paintRing(p, progress);
    const QRectF inner(kRingCentre.x() - 60, kRingCentre.y() - 40, 120, 80);
    if (m_c->isCompleted()) {
        const double pop = 0.3 + 0.7 * ui::Curves::elasticOut.transform(m_check->value());
        p.save();
        p.translate(kRingCentre);
        p.scale(pop, pop);
        ui::drawIcon(p, QRectF(-27, -27, 54, 54), icons::round::kCheck, Qt::white);
        p.restore();
    } else {
        const auto percent = style::digits(34, 900);
        style::drawText(p, inner, QStringLiteral("%1%").arg(std::lround(progress * 100)), percent,
            Qt::AlignCenter | Qt::AlignAbsolute);
    }

    const QRectF status(10, 166, kWidth - 20, 22);
    const auto statusStyle = style::typeface(15, 700, style::alpha(Qt::white, 0.9));
    const double fade = m_lineFade->value();
    p.save();
    p.setOpacity(1 - fade);
    drawTextPicture(p, status, m_previousLine, statusStyle, Qt::AlignCenter | Qt::TextSingleLine, unitPixels());
    p.setOpacity(fade);
    drawTextPicture(p, status, m_line, statusStyle, Qt::AlignCenter | Qt::TextSingleLine, unitPixels());
    p.restore();

    const bool rtl = this->rtl();
    // Limited to four because m_ticks has four entries; a shorter item list simply draws fewer
    // rows.
    for (int i = 0; i < std::min<int>(4, m_items.size()); ++i) {
        // Rows enter one after another on eased progress: row 0 from 0 to 0.12, row 3 from 0.54 to
        // 0.66. Each slides 16 units towards its place, from the right in left-to-right layouts
        // and from the left otherwise.
        const double in = style::seg(progress, 0.18 * i, 0.18 * i + 0.12);
        if (in <= 0)
            continue;
        p.save();
        p.setOpacity(in);
        const double y = 200 + i * 29;
        const double slide = (rtl ? -16 : 16) * (1 - in);
        const QRectF row(40 + slide, y, kWidth - 80, 24);
        const double tick = m_ticks[i]->value();
        const QRectF box = rtl ? QRectF(row.right() - 22, y + 1, 22, 22) : QRectF(row.left(), y + 1, 22, 22);
        // The outline turns green as soon as the tick starts, while the fill and the check mark
        // follow its value gradually.
        p.setPen(QPen(tick > 0 ? kit::kGreen : style::alpha(Qt::white, 0.54), 2));
        p.setBrush(style::alpha(kit::kGreen, tick));
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
        if (tick > 0) {
            p.save();
            p.setOpacity(p.opacity() * tick);
            ui::drawIcon(p, box.adjusted(4, 4, -4, -4), icons::round::kCheck, Qt::white);
            p.restore();
        }
        const QRectF text = rtl ? row.adjusted(0, 0, -32, 0) : row.adjusted(32, 0, 0, 0);
        drawTextPicture(p, text, m_items[i], style::typeface(14.5, 700, style::alpha(Qt::white, tick > 0 ? 1 : 0.7)),
            Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::TextSingleLine,
            unitPixels());
        p.restore();
    }
    // The controller rests at 0 before completion and at 1 afterwards, and neither state may leave
    // confetti on the screen.
    if (const double c = m_confetti->value(); c > 0 && c < 1)
        kit::IvraConfettiPainter(c, QPointF(180, 80)).paint(p);
}

QWidget *scenes::planLab(
    QWidget *parent, ui::Haptics &haptics, QStringList items, QStringList lines, std::function<void()> onDone)
{
    return new PlanLab(parent, haptics, std::move(items), std::move(lines), std::move(onDone));
}

} // namespace ivra::onboarding
