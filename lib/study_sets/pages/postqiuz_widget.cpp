/*
 * Shows a finished quiz's score and celebrates the good ones. build() turns the route's two counts
 * into a QuizResult; the constructor derives the tier from it once, and the tier picks the colour,
 * the headline and the message. Three layers fill the page: a backdrop, the scrolling column and a
 * confetti layer on top, sized together in resizeEvent(). The first showEvent() of a celebrating
 * result queues celebrate(), which runs the controller that the confetti layer paints from.
 */
#include "postqiuz_widget.h"

#include "pages_style.h"
#include "study_params.h"

#include <study_sets/study_texts.h>
#include <study_sets/ui/study_parts.h>
#include <study_sets/ui/study_style.h>

#include <i18n/typeface.h>
#include <shell/router/app_router.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/confetti.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/progress/review.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

constexpr int kConfettiMs = 2600;
constexpr int kRingMs = 1400;
// Handed to the review call just after the burst starts; it is 200 ms shorter than the burst
// itself.
constexpr int kReviewDelayMs = 2400;
constexpr double kRingSize = 220;
constexpr double kRingStroke = 16;
constexpr int kMaxWidth = 460;
// The ring radius repeats the corner radius of 19 that ReviewButton paints with; change the two
// together.
constexpr kit::IvraPressStyle kReviewPress = { .pressMs = 120, .ringRadius = 19 };

// The score ring: a faint track and the share of right answers as a round-capped arc from the
// top, clockwise, with the percentage and "Your score" in its middle.
class ScoreRing final : public QWidget {
public:
    // The value starts at 0 and is sent to the ratio straight away. paintEvent() takes both the
    // arc and the number from it, so they grow in step.
    ScoreRing(QWidget *parent, double ratio, QColor color)
        : QWidget(parent)
        , m_color(std::move(color))
        , m_value(new ui::AnimatedValue(this, kRingMs, 0, ui::Curves::easeOutCubic))
    {
        setFixedSize(int(kRingSize), int(kRingSize));
        m_value->animateTo(ratio);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        // At the fixed size of 220 the radius is 110 - 10 = 100. The 16 wide stroke then covers 92
        // to 108 from the centre and stays inside the widget's edge at 110.
        const double radius = qMin(width(), height()) / 2.0 - 10;
        const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.12), kRingStroke));
        p.drawEllipse(circle);
        const double value = m_value->value();
        // At 0 just the track is drawn, so the round cap can't leave a dot at the top. Otherwise
        // the arc starts at 90 * 16 = 1440, the top, and the negative span turns it clockwise: 0.5
        // gives -2880, a half turn that ends at the bottom.
        if (value > 0) {
            p.setPen(QPen(m_color, kRingStroke, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles anticlockwise from three o'clock in 1/16 degree.
            p.drawArc(circle, 90 * 16, -qRound(value * 360 * 16));
        }
        const i18n::IvraTextStyle percent = i18n::ivraFont(48, 900);
        const i18n::IvraTextStyle score = i18n::ivraFont(14, 700, { .color = kit::withAlpha(Qt::white, 0.70) });
        // The two lines are centred as one block: their font heights are added and half the sum is
        // taken off the centre. Heights of 60 and 20, for instance, would put the top 40 above the
        // middle.
        const double percentHeight = QFontMetricsF(percent.font).height();
        const double scoreHeight = QFontMetricsF(score.font).height();
        const double top = centre.y() - (percentHeight + scoreHeight) / 2;
        p.setFont(percent.font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, top, width(), percentHeight), Qt::AlignCenter,
            QString::number(QuizResult::percent(value)) + u'%');
        p.setFont(score.font);
        p.setPen(score.color);
        p.drawText(
            QRectF(0, top + percentHeight, width(), scoreHeight), Qt::AlignCenter, result::_x(QStringLiteral("score")));
    }

private:
    QColor m_color;
    ui::AnimatedValue *m_value;
};

// The faint outlined "Review my answers" bar, named by its label.
class ReviewButton final : public kit::IvraPressable {
public:
    // The base class is built before m_label, so it gets a copy of the label while the text is
    // still there; the move into the member comes after.
    ReviewButton(QWidget *parent, QString label, std::function<void()> onTap)
        : IvraPressable(parent, kReviewPress, label, nullptr)
        , m_label(std::move(label))
    {
        setFixedHeight(56);
        setOnTap(std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.28), 1));
        // The fill's opacity is 0.10 at rest and rises with press(), to 0.18 when that reaches 1.
        p.setBrush(kit::withAlpha(Qt::white, 0.10 + 0.08 * press()));
        // The half pixel inset keeps the 1 wide outline, which is centred on the path, within the
        // widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 19, 19);
        p.setFont(i18n::ivraFont(17, 800).font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

// Paints the burst while the controller runs; touches pass through.
class ConfettiLayer final : public QWidget {
public:
    ConfettiLayer(QWidget *parent, ui::AnimationController *controller)
        : QWidget(parent)
        , m_controller(controller)
    {
        // The layer covers the whole page and lies on top, so without this it would take the taps
        // meant for the buttons below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each step of the controller asks for a repaint; qOverload picks the update() without
        // arguments.
        connect(controller, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double t = m_controller->value();
        // Nothing is painted at either end of the run, so the layer is invisible before the burst
        // and once it is over.
        if (t <= 0 || t >= 1)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::IvraConfettiPainter(t, QPointF(width() / 2.0, height() * 0.3)).paint(p);
    }

private:
    ui::AnimationController *m_controller;
};

QLabel *centredLabel(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// m_confetti is created before the layer that connects to it. m_scroll and m_confettiLayer are set
// at the end of the body, and resizeEvent() uses both unchecked, so they must exist before the
// page gets its first size.
PostqiuzWidget::PostqiuzWidget(QWidget *parent, const StudyServices &services, QuizResult result)
    : QWidget(parent)
    , m_services(services)
    , m_result(result)
    , m_model(shell::createModel<PostqiuzModel>(this))
    , m_confetti(new ui::AnimationController(this, kConfettiMs))
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_content(new QWidget)
{
    // Both flags false means the low tier.
    m_model->great = result.tier() == QuizTier::Great;
    m_model->good = result.tier() == QuizTier::Good;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPageNavy);
    setPalette(palette);

    const QColor color = tierColor(result.tier());
    // The tier name is the stem of two text keys: "good" leads to "good_t" for the headline and
    // "good_s" for the message.
    const QString tier = tierName(result.tier());
    auto *column = new QVBoxLayout(m_content);
    const QuizResultLayout &arrangement = kQuizResultLayout;
    column->setContentsMargins(arrangement.content);
    column->setSpacing(0);
    // This stretch and the equal one after the buttons share the spare height, which centres the
    // column vertically.
    column->addStretch(1);
    column->addWidget(new ScoreRing(m_content, result.ratio(), color), 0, Qt::AlignHCenter);
    column->addSpacing(arrangement.ringBelow);
    column->addWidget(new kit::IvraKineticText(m_content, result::_x(tier + u"_t"_qs), i18n::ivraFont(32, 800), true));
    column->addSpacing(arrangement.verdictBelow);
    // "k" and "n" are the values passed for the text: the right answers and the total, as they
    // came in. They are not clamped against each other, unlike the ring's ratio.
    column->addWidget(kit::ivraEnter(
        centredLabel(studyLabel(m_content,
            result::_x(QStringLiteral("correct"),
                { { "k", QString::number(result.correctAnswers) }, { "n", QString::number(result.totalQuestions) } }),
            i18n::ivraFont(18, 800, { .color = color }))),
        arrangement.countEntrance));
    column->addSpacing(arrangement.countBelow);
    column->addWidget(
        kit::ivraEnter(centredLabel(studyLabel(m_content, result::_x(tier + u"_s"_qs),
                           i18n::ivraFont(16, 500, { .color = kit::withAlpha(Qt::white, 0.80), .height = 1.45 }))),
            arrangement.messageEntrance));
    column->addSpacing(arrangement.messageBelow);
    auto *home = new kit::IvraGlowButton(m_content, kit::kGlowButtonStyle,
        { .label = result::_x(QStringLiteral("home")),
            .onTap =
                [this] {
                    m_services.device.haptics().lightImpact();
                    if (ui::Router *router = shell::routerFor(this))
                        router->goNamed(QStringLiteral("dashboard"));
                },
            .icon = icons::round::kHome,
            .height = 58 });
    column->addWidget(home);
    column->addSpacing(arrangement.buttonsGap);
    // Goes back a page instead of to a named route, so the answers appear if the quiz was the page
    // before.
    column->addWidget(new ReviewButton(m_content, result::_x(QStringLiteral("review")), [this] {
        m_services.device.haptics().lightImpact();
        shell::safePop(this);
    }));
    column->addStretch(1);

    m_scroll = new kit::IvraScrollArea(this);
    // Paints the home button's glow past the column.
    auto *centre = new kit::ShadowHolder;
    centre->shadows().cast(home);
    auto *row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    // On a window wider than 460 the layout centres the column in the space left over.
    m_content->setMaximumWidth(kMaxWidth);
    row->addWidget(m_content);
    m_scroll->setContent(centre);
    m_confettiLayer = new ConfettiLayer(this, m_confetti);
}

QWidget *PostqiuzWidget::build(const shell::FFParameters &params, StudyServices services)
{
    // Each count falls back to 1 by itself. With both missing the result is 1 of 1: a ratio of 1,
    // the great tier and a celebration.
    return new PostqiuzWidget(nullptr, services,
        { countParam(params, QStringLiteral("correctAnswers"), 1),
            countParam(params, QStringLiteral("totalQuestions"), 1) });
}

// The layers overlap, so no layout manages them and each is given the full page here. Raising the
// confetti layer last keeps it above the column.
void PostqiuzWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    m_scroll->setGeometry(rect());
    m_confettiLayer->setGeometry(rect());
    m_confettiLayer->raise();
}

void PostqiuzWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again when a hidden page returns; m_shown keeps the celebration to one
    // per page. Low results leave here each time.
    if (m_shown || !m_result.celebrates())
        return;
    // Set before the call is queued, so a second show event can't queue another. Qt drops the
    // queued call if the page is destroyed first.
    m_shown = true;
    // After the first frame, like the page's other entrances.
    QMetaObject::invokeMethod(this, &PostqiuzWidget::celebrate, Qt::QueuedConnection);
}

void PostqiuzWidget::celebrate()
{
    // forward() moves the controller's value, and its valueChanged signal makes the confetti layer
    // repaint.
    m_services.device.haptics().mediumImpact();
    m_confetti->forward();
    kit::IvraReview::success({ &m_services.prefs, &m_services.clock, &m_services.device }, this, kReviewDelayMs);
}

} // namespace ivra::study
