#include "scene_paint.h"
#include "scene_sprite.h"
#include "scene_view.h"
#include "scenes.h"

#include <core/bidi.h>
#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/confetti.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace ivra::onboarding {

namespace {

// The hub, the chips and the grade stand above the badge's band along the bottom (its top at
// 274), with the chips clear of the hub and the grade between the top chips: nothing overlaps
// in either direction of writing, however long the chips' and the badge's texts are.
const QPointF kHub(180, 160);
constexpr double kHubSize = 124;
constexpr QSizeF kChip(140, 46);
constexpr double kChipRadius = 16;
constexpr double kDotGlow = 10;
// How far, in design units, one unit of the wave moves the farthest thing it sways (a chip's
// shadowed corner, turned by 0.035 rad), and the move in device pixels worth a new frame: the
// sway is slow, so between those frames only the dots along the links repaint.
constexpr double kWaveReach = 3.4;
// The same for the hub's rim (scaled by 0.02) and the grade's far corner (turned by 0.05 rad):
// they follow the wave in steps of their own, fewer than the chips'.
constexpr double kCentreWaveReach = 1.5;
constexpr double kWaveStepPx = 0.5;
// The dots glide about 22 units a second: a frame where none has moved a device pixel would
// show nothing new, so the dots repaint at about 25 frames a second instead of 60.
constexpr double kDotStepPx = 1;
// Pixels around a dot's box that a repaint of it may reach (the box's rounding out and a pixel to
// spare) plus the antialiased rim of what hides it: a box this far inside the hub or a chip,
// both opaque, changes no pixel when its dot moves.
constexpr double kHiddenMarginPx = 3;
// The swaying parts are drawn from pictures of themselves at rest, taken at twice the screen's
// pixels so that turning and scaling them keeps their edges and texts sharp.
constexpr double kSpriteOversample = 2;
// Room around a part's centre that holds it with its shadow at any turn and at its overshoot.
constexpr double kChipRoom = 110;
constexpr double kHubRoom = 130;
constexpr double kGradeRoom = 40;
const QPointF kGrade(154 + 26, 58 + 15);
const QRectF kGradeBox(-26, -15, 52, 30);
// Each swaying part about its own centre, with its shadow's reach (3 sigma of its blur, plus its
// spread and offset) and a unit to spare.
const QRectF kChipSprite(-70 - 31, -23 - 31, 140 + 62, 46 + 62 + 6);
const QRectF kHubSprite(-62 - 57, -62 - 57, 124 + 114, 124 + 114);
const QRectF kGradeSprite = kGradeBox.adjusted(-1, -1, 1, 1);
// The social-proof badge's band along the bottom, however wide its texts make it.
const QRectF kBadgeBand(-SceneView::kWidth, SceneView::kHeight - 64, 3 * SceneView::kWidth, 68);

struct Tool {
    QPointF at; // top left
    const QColor &color;
    uint icon;
    const char *key;
};

const Tool kTools[] = {
    { { 4, 48 }, kit::kAmber, icons::round::kAutoAwesome, "feat_tutor" },
    { { 216, 48 }, kit::kGreen, icons::outlined::kPhotoCamera, "feat_snap" },
    { { 4, 214 }, kit::kDanger, icons::round::kMic, "feat_notes" },
    { { 216, 214 }, kit::kCyan, icons::round::kStyle, "feat_cards" },
};

// The hub with the four tools flying out of it, linked back to it, with a burst of confetti,
// an "A+" and the social-proof badge.
class WelcomeScene final : public SceneView {
public:
    WelcomeScene(QWidget *parent)
        : SceneView(parent)
        , m_intro(addClock(2400, false))
        , m_loop(addClock(6000, true, Repaint::ByScene))
        , m_logo(kit::ivraAssetPath(QStringLiteral("assets/images/ivra_splash_logo.png")))
    {
        // Each label shrinks until it fits its chip; worked out once.
        const double room = kChip.width() - 8 - 30 - 8 - 14;
        for (const Tool &tool : kTools) {
            const QString label = _tr(QString::fromLatin1(tool.key));
            double size = 14;
            while (size > 9 && QFontMetricsF(style::typeface(size, 700).font).horizontalAdvance(label) > room)
                size -= 0.5;
            m_labels.append(label);
            m_sizes.append(size);
        }
        connect(m_loop, &ui::AnimationController::valueChanged, this, &WelcomeScene::onLoop);
    }

    // The chips' and the hub's glows at rest, past the design box: the chips at its sides reach
    // past them.
    [[nodiscard]] QMarginsF paintReach() const override
    {
        QRectF painted = kHubSprite.translated(kHub);
        for (int i = 0; i < 4; ++i)
            painted |= kChipSprite.translated(chipCentre(i));
        const QRectF box(0, 0, kWidth, kHeight);
        return { std::max(0.0, box.left() - painted.left()), std::max(0.0, box.top() - painted.top()),
            std::max(0.0, painted.right() - box.right()), std::max(0.0, painted.bottom() - box.bottom()) };
    }

protected:
    void paintScene(QPainter &p) override
    {
        const double t = m_intro->value();
        const Wave wave = currentWave();
        const double links = style::seg(t, 0.55, 0.85, ui::Curves::linear);
        // The chips, the hub, the grade and the badge come from pictures of themselves at rest, in
        // the intro too, where they fly, turn and pop in.
        if (m_intro->isAnimating()) {
            m_ground.drop();
            m_sway.drop();
            m_badge.drop();
            paintLinks(p, links, Links::Both);
            kit::IvraConfettiPainter(style::seg(t, 0.28, 1.0, ui::Curves::linear), kHub).paint(p);
            paintSwaying(p, t, wave);
            paintBadge(p, t);
            return;
        }
        // After the intro the dots move every frame, the chips, hub and grade only with the sway,
        // and the rest not at all: each layer comes from a picture, taken again when it changes.
        paintFromPicture(p, m_ground, [&](QPainter &q) {
            paintLinks(q, links, Links::Lines);
            kit::IvraConfettiPainter(style::seg(t, 0.28, 1.0, ui::Curves::linear), kHub).paint(q);
        });
        paintLinks(p, links, Links::Dots);
        paintFromPicture(p, m_sway, [&](QPainter &q) { paintSwaying(q, t, wave); });
        paintFromPicture(p, m_badge, [&](QPainter &q) { paintBadge(q, t); });
    }

private:
    enum class Links { Lines, Dots, Both };

    // The sway as the chips and as the hub and the grade show it now.
    struct Wave {
        double chips;
        double centre;
    };
    [[nodiscard]] Wave currentWave() const
    {
        return { std::sin(2 * M_PI * m_waveLoop), std::sin(2 * M_PI * m_centreWaveLoop) };
    }

    // The chips, the hub and the grade, each from its picture at rest.
    void paintSwaying(QPainter &p, double t, Wave wave)
    {
        const double pixels = designTransform().m11() * devicePixelRatioF() * kSpriteOversample;
        if (!m_hubSprite.holds(pixels)) {
            for (int i = 0; i < 4; ++i)
                m_chipSprites[i].take(*this, kChipSprite, pixels, [this, i](QPainter &q) { paintChip(q, i); });
            m_hubSprite.take(*this, kHubSprite, pixels, [this](QPainter &q) { paintHub(q); });
            m_gradeSprite.take(*this, kGradeSprite, pixels, [](QPainter &q) { paintGrade(q); });
        }
        const QTransform scene = p.transform();
        for (int i = 0; i < 4; ++i) {
            const double e = style::seg(t, 0.28 + 0.07 * i, 0.62 + 0.07 * i, ui::Curves::easeOutBack);
            const QPointF centre = kHub + (chipCentre(i) - kHub) * e;
            if (e <= 0 || !meetsPaint(around(centre, kChipRoom)))
                continue;
            p.setTransform(scene);
            placeChip(p, i, e, wave.chips);
            m_chipSprites[i].drawHeld(p);
        }
        if (meetsPaint(around(kHub, kHubRoom))) {
            p.setTransform(scene);
            placeHub(p, ui::Curves::elasticOut.transform(std::clamp(t / 0.38, 0.0, 1.0)), wave.centre);
            m_hubSprite.drawHeld(p);
        }
        const double pop = style::seg(t, 0.72, 0.86, ui::Curves::easeOutBack);
        if (pop > 0 && meetsPaint(around(kGrade, kGradeRoom))) {
            p.setTransform(scene);
            placeGrade(p, pop, wave.centre);
            m_gradeSprite.drawHeld(p);
        }
        p.setTransform(scene);
    }

    // The badge fades in while it rises from 16 to 2 above the bottom edge.
    void paintBadge(QPainter &p, double t)
    {
        const double badge = style::seg(t, 0.25, 0.48);
        if (badge <= 0 || !meetsPaint(kBadgeBand))
            return;
        if (!m_badgeSprite.holds(unitPixels())) {
            const QSizeF size = scene_paint::proofBadgeSize();
            const QRectF rest(QPointF(180 - size.width() / 2, kHeight - 2 - size.height()), size);
            m_badgeSprite.take(*this, rest.adjusted(-1, -1, 1, 1), unitPixels(),
                [](QPainter &q) { scene_paint::proofBadge(q, 180, kHeight - 2); });
        }
        p.save();
        p.setOpacity(badge);
        p.translate(0, -14 * (1 - badge));
        m_badgeSprite.draw(p);
        p.restore();
    }

    [[nodiscard]] static QPointF chipCentre(int i)
    {
        return kTools[i].at + QPointF(kChip.width() / 2, kChip.height() / 2);
    }

    [[nodiscard]] static QRectF around(QPointF centre, double room)
    {
        return { centre - QPointF(room, room), QSizeF(2 * room, 2 * room) };
    }

    [[nodiscard]] static QPointF dotAt(int i, double loop)
    {
        return kHub + (chipCentre(i) - kHub) * std::fmod(loop + i * 0.25, 1.0);
    }

    [[nodiscard]] static QRectF dotBox(QPointF dot)
    {
        return { dot - QPointF(kDotGlow, kDotGlow), QSizeF(2 * kDotGlow, 2 * kDotGlow) };
    }

    // Whether a dot's box lies inside the hub's or a chip's opaque body as the sway was last
    // painted, so that moving it there shows nothing.
    [[nodiscard]] bool dotHidden(QPointF dot) const
    {
        const Wave wave = currentWave();
        const double reach = kDotGlow + kHiddenMarginPx / designTransform().m11();
        const QPointF fromHub = dot - kHub;
        if (std::hypot(fromHub.x(), fromHub.y()) + reach * M_SQRT2 <= kHubSize / 2 * (1 + 0.02 * wave.centre))
            return true;
        const QRectF box(dot - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
        const QPointF corners[] = { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() };
        for (int i = 0; i < 4; ++i) {
            const auto [centre, degrees] = chipPlace(i, 1, wave.chips);
            const QTransform toChip = QTransform().translate(centre.x(), centre.y()).rotate(degrees).inverted();
            if (std::ranges::all_of(corners, [&](QPointF c) { return insideChip(toChip.map(c)); }))
                return true;
        }
        return false;
    }

    // Whether a point about a chip's centre lies inside its rounded body (convex, so a box whose
    // corners do lies inside it too).
    [[nodiscard]] static bool insideChip(QPointF at)
    {
        const double x = std::abs(at.x());
        const double y = std::abs(at.y());
        const double innerX = kChip.width() / 2 - kChipRadius;
        const double innerY = kChip.height() / 2 - kChipRadius;
        if (x > kChip.width() / 2 || y > kChip.height() / 2)
            return false;
        return x <= innerX || y <= innerY || std::hypot(x - innerX, y - innerY) <= kChipRadius;
    }

    // The sway moves in steps far enough to see, in the intro too, so that a part that has
    // landed rests between them. While the intro runs its clock repaints everything; after it,
    // the dots once one in sight has moved a device pixel (each dot's box on its own, none where it
    // moves hidden), and the whole scene with each step of the sway.
    void onLoop(double loop)
    {
        const double pixels = designTransform().m11() * devicePixelRatioF();
        const double moved = std::abs(std::sin(2 * M_PI * loop) - std::sin(2 * M_PI * m_waveLoop));
        if (moved * kWaveReach * pixels >= kWaveStepPx) {
            m_waveLoop = m_dotsLoop = loop;
            const double centreMoved = std::abs(std::sin(2 * M_PI * loop) - std::sin(2 * M_PI * m_centreWaveLoop));
            if (centreMoved * kCentreWaveReach * pixels >= kWaveStepPx)
                m_centreWaveLoop = loop;
            m_sway.drop();
            repaintWhole();
            return;
        }
        if (m_intro->isAnimating()) {
            m_dotsLoop = loop;
            return;
        }
        double farthest = 0;
        QRegion parts;
        for (int i = 0; i < 4; ++i) {
            const QPointF was = dotAt(i, m_dotsLoop);
            const QPointF now = dotAt(i, loop);
            if (dotHidden(was) && dotHidden(now))
                continue;
            farthest = std::max(farthest, std::hypot(now.x() - was.x(), now.y() - was.y()));
            parts += designArea(dotBox(was).united(dotBox(now)));
        }
        if (farthest * pixels < kDotStepPx)
            return;
        m_dotsLoop = loop;
        update(parts);
    }

    void paintLinks(QPainter &p, double progress, Links parts) const
    {
        if (progress <= 0)
            return;
        for (int i = 0; i < 4; ++i) {
            const QPointF end = kHub + (chipCentre(i) - kHub) * progress;
            if (parts != Links::Dots) {
                p.setPen(QPen(style::alpha(Qt::white, 0.35), 2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(kHub, end);
            }
            if (progress < 1 || parts == Links::Lines)
                continue;
            const QPointF dot = dotAt(i, m_dotsLoop);
            // Drawn whole, so kept to the part of the paint it reaches.
            const QRegion painted = paintedPart(dotBox(dot));
            if (painted.isEmpty())
                continue;
            p.save();
            clipToPixels(p, painted);
            QRadialGradient glow(dot, kDotGlow);
            glow.setColorAt(0, style::alpha(kit::kCyan, 0.9));
            glow.setColorAt(1, style::alpha(kit::kCyan, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            // The glow fades to nothing at its edge, so it needs no antialiasing, which would make
            // each of its rows several spans and hand a large dot to Qt's thread pool.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawEllipse(dot, kDotGlow, kDotGlow);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::white);
            p.drawEllipse(dot, 3, 3);
            p.restore();
        }
    }

    // Where a chip stands and how far it is turned.
    [[nodiscard]] static std::pair<QPointF, double> chipPlace(int i, double e, double wave)
    {
        return { kHub + (chipCentre(i) - kHub) * e,
            qRadiansToDegrees((i % 2 ? -0.7 : 0.7) * (1 - e) + 0.035 * wave * (i % 2 ? -1 : 1)) };
    }

    static void placeChip(QPainter &p, int i, double e, double wave)
    {
        const auto [centre, degrees] = chipPlace(i, e, wave);
        p.translate(centre);
        p.rotate(degrees);
        const double s = std::max(0.0, e);
        p.scale(s, s);
    }

    static void placeHub(QPainter &p, double pop, double wave)
    {
        const double s = pop * (1 + 0.02 * wave);
        p.translate(kHub);
        p.scale(s, s);
    }

    static void placeGrade(QPainter &p, double pop, double wave)
    {
        p.translate(kGrade);
        p.rotate(qRadiansToDegrees(0.22 + 0.05 * wave));
        p.scale(pop, pop);
    }

    // Each part about its own centre, at rest.
    void paintHub(QPainter &p) const
    {
        kit::paintBoxShadows(p, QRectF(-kHubSize / 2, -kHubSize / 2, kHubSize, kHubSize), kHubSize / 2,
            { { style::alpha(kit::kPeriwinkle, 0.6), {}, 30, 2 } });
        QLinearGradient fill(-kHubSize / 2, -kHubSize / 2, kHubSize / 2, kHubSize / 2);
        fill.setColorAt(0, kit::kPeriwinkle);
        fill.setColorAt(1, kit::kNavy);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(fill);
        p.drawEllipse(QPointF(), kHubSize / 2, kHubSize / 2);
        const double logo = kHubSize / 2 - 24;
        p.drawPixmap(QRectF(-logo, -logo, 2 * logo, 2 * logo), m_logo, m_logo.rect());
    }

    static void paintGrade(QPainter &p)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::kGold);
        p.drawRoundedRect(kGradeBox, 15, 15);
        // A grade reads left to right in Arabic too.
        style::drawText(
            p, kGradeBox, isolatedLtr(QStringLiteral("A+")), style::digits(17, 900, kit::kNavy), Qt::AlignCenter);
    }

    void paintChip(QPainter &p, int i) const
    {
        const Tool &tool = kTools[i];
        const QRectF box(-kChip.width() / 2, -kChip.height() / 2, kChip.width(), kChip.height());
        kit::paintBoxDecoration(
            p, box, { Qt::white, kChipRadius, { { style::alpha(tool.color, 0.35), { 0, 6 }, 16, 0 } } });
        // A row: the disc at the start edge and the label after it, mirrored in right-to-left text.
        const auto place = [this](const QRectF &r) { return scene_paint::inRow(r, 0, rtl()); };
        const QRectF disc = place(QRectF(box.left() + 8, box.top() + 8, 30, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(tool.color, 0.16));
        p.drawEllipse(disc);
        ui::drawIcon(p, disc.adjusted(6, 6, -6, -6), tool.icon, tool.color);
        const double labelX = box.left() + 8 + 30 + 8;
        const QRectF label = place(QRectF(labelX, box.top(), box.right() - 6 - labelX, box.height()));
        style::drawText(p, label, m_labels[i], style::typeface(m_sizes[i], 700, kit::kNavy),
            Qt::AlignVCenter | (rtl() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::TextSingleLine);
    }

    ui::AnimationController *m_intro;
    ui::AnimationController *m_loop;
    double m_waveLoop = 0; // the loop's value the chips' sway was last painted at
    double m_centreWaveLoop = 0; // and the hub's and the grade's
    double m_dotsLoop = 0; // the loop's value the dots were last painted at
    QPixmap m_logo;
    // Once the intro ended: the links, the parts that sway (at m_waveLoop) and the badge.
    kit::PaintPicture m_ground;
    kit::PaintPicture m_sway;
    kit::PaintPicture m_badge;
    // The swaying parts at rest, taken together.
    SceneSprite m_chipSprites[4];
    SceneSprite m_hubSprite;
    SceneSprite m_gradeSprite;
    SceneSprite m_badgeSprite;
    QStringList m_labels;
    QList<double> m_sizes;
};

// A rectangle about centre, turned by each of the angles (radians), as one shape.
QPainterPath turned(QPointF centre, QSizeF size, std::initializer_list<double> angles)
{
    QPainterPath shape;
    for (const double angle : angles) {
        QPainterPath one;
        one.addRect(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size));
        shape = shape.united(QTransform().translate(centre.x(), centre.y()).rotate(qRadiansToDegrees(angle)).map(one));
    }
    return shape;
}

} // namespace

QWidget *scenes::welcome(QWidget *parent)
{
    return new WelcomeScene(parent);
}

QList<QPainterPath> scenes::welcomePartShapes()
{
    QPainterPath hub;
    hub.addEllipse(kHub, kHubSize / 2 * 1.02, kHubSize / 2 * 1.02);
    QList<QPainterPath> shapes { hub };
    for (int i = 0; i < 4; ++i)
        shapes << turned(kTools[i].at + QPointF(kChip.width() / 2, kChip.height() / 2), kChip, { -0.035, 0.035 });
    shapes << turned(kGrade, kGradeBox.size(), { 0.22 - 0.05, 0.22 + 0.05 });
    const QSizeF badge = scene_paint::proofBadgeSize();
    QPainterPath pill;
    pill.addRoundedRect(
        QRectF(QPointF(180 - badge.width() / 2, SceneView::kHeight - 2 - badge.height()), badge), 22, 22);
    shapes << pill;
    return shapes;
}

} // namespace ivra::onboarding
