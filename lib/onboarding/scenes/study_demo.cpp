/*
 * Loops a 7.6 second scene with a flashcard that turns over above a quiz card that gets answered.
 * Both halves read the same clock value t, and their timing comes only from the spans written into
 * each. The card's two faces and the unanswered quiz are kept as sprites, while the green answer,
 * the streak chip and the rising points are drawn over the quiz as they change. At both ends of
 * the loop the card shows its question and the quiz is unanswered, so it restarts without a fade.
 */
#include "scene_paint.h"
#include "scene_sprite.h"
#include "scene_view.h"
#include "scenes.h"
#include "scenes_style.h"

#include <core/bidi.h>
#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/ui/onb_style.h>
#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace ivra::onboarding {

namespace {

// A flashcard flips to its answer and back, and a quiz question is answered right, adding to
// the streak and earning points.
class StudyDemo final : public SceneView {
public:
    explicit StudyDemo(QWidget *parent)
        : SceneView(parent)
        , m_clock(addClock(7600, true))
        , m_question(_tr(QStringLiteral("card_q")))
        , m_answer(_tr(QStringLiteral("card_a")))
        , m_xp(_tr(QStringLiteral("xp")))
    {
    }

protected:
    void paintScene(QPainter &p) override
    {
        const double t = m_clock->value();
        paintFlashcard(p, t);
        paintQuiz(p, t);
    }

private:
    void paintFace(QPainter &p, const QRectF &box, bool answer) const
    {
        if (answer) {
            QLinearGradient fill(box.topLeft(), box.bottomRight());
            fill.setColorAt(0, kit::kIndigo);
            fill.setColorAt(1, kit::kPeriwinkle);
            // Only the shadow of this decoration is used. Its white is not painted, as the
            // gradient rectangle below supplies the fill.
            kit::BoxDecoration deco { Qt::white, 22, { { kit::blackAt(56), { 0, 10 }, 24, 0 } } };
            kit::paintBoxShadows(p, box, 22, deco.shadows);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(box, 22, 22);
        } else {
            scene_paint::card(p, box, 22);
        }
        const QPointF badge(box.left() + 26, box.top() + 26);
        p.setPen(Qt::NoPen);
        p.setBrush(answer ? style::alpha(Qt::white, 0.2) : style::alpha(kit::kIndigo, 0.12));
        p.drawEllipse(badge, 13, 13);
        style::drawText(p, QRectF(badge.x() - 13, badge.y() - 13, 26, 26),
            answer ? QStringLiteral("A") : QStringLiteral("Q"),
            style::digits(14, 900, answer ? QColor(Qt::white) : kit::kIndigo), Qt::AlignCenter);
        style::drawText(p, box.adjusted(20, 44, -20, -14), answer ? m_answer : m_question,
            style::typeface(16, 800, answer ? QColor(Qt::white) : kit::kNavy, 1.25),
            Qt::AlignCenter | Qt::TextWordWrap);
    }

    void paintFlashcard(QPainter &p, double t)
    {
        // The difference climbs from 0 to 1 for the turn to the answer and falls back to 0 for the
        // return, so one expression serves both. It stays at 1 from 0.24 to 0.84, which leaves the
        // answer readable for about 4.6 seconds.
        const double flip = style::seg(t, 0.1, 0.24, ui::Curves::easeInOutCubic)
            - style::seg(t, 0.84, 0.96, ui::Curves::easeInOutCubic);
        const double angle = 180 * flip;
        const QRectF box(34, 6, kWidth - 68, 140);
        // At 90 degrees the card is edge on, so the faces can be swapped there without being seen.
        const bool answer = angle > 90;
        // Each face is a picture: turned in perspective its shadow, gradient and wrapped text
        // would otherwise be drawn through the projection on every frame.
        SceneSprite &face = m_faces[answer ? 1 : 0];
        if (!face.holds(unitPixels()))
            face.take(
                *this, scene_paint::cardBounds(box), unitPixels(), [&](QPainter &q) { paintFace(q, box, answer); });
        QTransform turn;
        // QTransform applies the last of these calls first: the card's centre goes to the origin,
        // the card turns, and the centre goes back. Without the two moves it would swing about the
        // left edge of the scene.
        turn.translate(box.center().x(), box.center().y());
        // The answer's angle is reduced by 180 because its face would otherwise appear mirrored.
        // At an angle of 120 it is drawn at -60, and it lies flat when the flip is complete.
        turn.rotate(answer ? angle - 180 : angle, Qt::YAxis);
        turn.translate(-box.center().x(), -box.center().y());
        p.save();
        // Combined with the painter's present transform; replacing that one would lose the scaling
        // of the design box.
        p.setTransform(turn, true);
        face.draw(p);
        p.restore();
    }

    // The quiz card with its question and the three answers, none picked.
    void paintQuizCard(QPainter &p, const QRectF &quiz) const
    {
        scene_paint::card(p, quiz, 20);
        // A formula reads left to right in every language.
        style::drawText(p, QRectF(quiz.left() + 16, quiz.top() + 12, 200, 30),
            isolatedLtr(QStringLiteral("2 + 2 × 3 = ?")), style::digits(19, 800, kit::kNavy),
            Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute);
        for (int i = 0; i < 3; ++i)
            paintAnswer(p, quiz, i, false);
    }

    // Draws both the idle chips inside the quiz sprite and the picked chip on top of it. Sharing
    // the geometry is what places the green chip over its idle one without retaking the card.
    static void paintAnswer(QPainter &p, const QRectF &quiz, int i, bool right)
    {
        static const QString answers[] = { QStringLiteral("12"), QStringLiteral("8"), QStringLiteral("10") };
        // Margins of 16 and two gaps of 10 are taken off before dividing by three: (332 - 32 - 20)
        // / 3 is about 93.3, which puts the chips at x 30, 133.3 and 236.7.
        const double w = (quiz.width() - 32 - 2 * 10) / 3;
        const QRectF chip(quiz.left() + 16 + i * (w + 10), quiz.top() + 62, w, 48);
        p.setPen(right ? Qt::NoPen : QPen(kStudyChipBorder, 1.5));
        p.setBrush(right ? kit::kGreen : kStudyChipFill);
        p.drawRoundedRect(chip, 14, 14);
        style::drawText(
            p, chip, answers[i], style::digits(19, 800, right ? QColor(Qt::white) : kit::kNavy), Qt::AlignCenter);
        if (right)
            ui::drawIcon(p, QRectF(chip.right() - 24, chip.top() + 6, 16, 16), icons::round::kCheck, Qt::white);
    }

    void paintQuiz(QPainter &p, double t)
    {
        const QRectF quiz(14, 166, kWidth - 28, 146);
        if (!m_quiz.holds(unitPixels()))
            m_quiz.take(
                *this, scene_paint::cardBounds(quiz), unitPixels(), [&](QPainter &q) { paintQuizCard(q, quiz); });
        m_quiz.draw(p);
        // The streak chip: 7, then 8 with a pop once the answer is in.
        const bool bumped = t >= 0.62 && t < 0.95;
        // The sine climbs to 1 and falls back as the span runs, so the chip swells to 1.25 and
        // returns. Where easeOutBack passes 1 the sine turns slightly negative, and the chip dips
        // below its normal size before settling.
        const double pop = bumped ? 1 + 0.25 * std::sin(M_PI * style::seg(t, 0.62, 0.72, ui::Curves::easeOutBack)) : 1;
        const QRectF streak(quiz.right() - 76, quiz.top() + 14, 60, 28);
        p.save();
        // Moves the origin to the chip's centre so that it grows in place; the coordinates below
        // are relative to that point.
        p.translate(streak.center());
        p.scale(pop, pop);
        p.setPen(Qt::NoPen);
        p.setBrush(style::alpha(kit::kAmber, 0.22));
        p.drawRoundedRect(QRectF(-30, -14, 60, 28), 14, 14);
        ui::drawIcon(p, QRectF(-24, -9, 18, 18), icons::round::kLocalFireDepartment, kStreakOrange);
        style::drawText(p, QRectF(-4, -14, 30, 28), QString::number(bumped ? 8 : 7),
            style::digits(15, 900, kStreakOrange), Qt::AlignCenter);
        p.restore();

        // Index 1 is the 8, right because the multiplication comes first. The pick ends at 0.95
        // together with the raised streak, so both reset in the same frame.
        if (t >= 0.46 && t < 0.95)
            paintAnswer(p, quiz, 1, true);
        if (const double rise = style::seg(t, 0.48, 0.9, ui::Curves::easeOut); rise > 0 && rise < 1) {
            p.save();
            p.setOpacity(p.opacity() * (1 - rise));
            // The points climb 60 units, from y 206 to 146, and their opacity reaches 0 at the
            // top, so nothing visibly vanishes when the span ends.
            drawTextPicture(p, QRectF(quiz.center().x() - 60, quiz.top() + 40 - 60 * rise, 120, 30), m_xp,
                style::digits(20, 900, kit::kGold), Qt::AlignCenter, unitPixels());
            p.restore();
        }
    }

    ui::AnimationController *m_clock;
    QString m_question;
    QString m_answer;
    QString m_xp;
    SceneSprite m_faces[2]; // the question's and the answer's
    SceneSprite m_quiz;
};

} // namespace

QWidget *scenes::studyDemo(QWidget *parent)
{
    return new StudyDemo(parent);
}

} // namespace ivra::onboarding
