#include "feedback_widget.h"
#include "legacy_style.h"

#include <study_sets/pages/study_params.h>
#include <ui_kit/kit/colors.h>

#include <i18n/localizations.h>
#include <shell/router/app_router.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/device/haptics.h>
#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

constexpr double kHeightShare = 0.3;
constexpr double kWidthShare = 0.9;
constexpr double kBorder = 3;
constexpr double kRadius = 16;

} // namespace

FeedbackWidget::FeedbackWidget(QWidget *parent, QString feedback, bool isCorrect, bool answered, ui::Haptics *haptics)
    : QWidget(parent)
    , m_feedback(std::move(feedback))
    , m_isCorrect(isCorrect)
    , m_answered(answered)
    , m_model(shell::createModel<FeedbackModel>(this))
{
    const kit::FlutterFlowTheme &theme = kit::FlutterFlowTheme::of();
    // Paints the chat button's shadow.
    auto *content = new kit::ShadowHolder;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 32);
    column->setSpacing(16);
    auto *heading = new QHBoxLayout;
    const i18n::IvraTextStyle titleStyle = kit::override(
        theme.headlineSmall(), { .color = theme.primaryText(), .fontFamily = QStringLiteral("Outfit") });
    heading->addWidget(kit::sheets::styledLabel(title(), titleStyle, content), 1);
    const i18n::IvraTextStyle emojiStyle
        = kit::override(theme.bodyMedium(), { .fontSize = 32, .fontFamily = QStringLiteral("Outfit") });
    heading->addWidget(kit::sheets::styledLabel(emoji(), emojiStyle, content));
    column->addLayout(heading);
    const i18n::IvraTextStyle bodyStyle = kit::override(
        theme.bodyMedium(), { .color = theme.secondaryText(), .fontFamily = QStringLiteral("Readex Pro") });
    QLabel *bodyLabel = kit::sheets::styledLabel(body(), bodyStyle, content);
    bodyLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(bodyLabel);
    const i18n::IvraTextStyle buttonText
        = kit::override(theme.titleSmall(), { .color = Qt::white, .fontFamily = QStringLiteral("Readex Pro") });
    auto *chat = new kit::FFButtonWidget(content, i18n::FFLocalizations::of().getText(QStringLiteral("jcv3uloe")),
        [this, haptics]() -> QCoro::Task<> {
            ui::feel(haptics, ui::HapticKind::LightImpact);
            if (ui::Router *router = shell::routerFor(this))
                router->goNamed(QStringLiteral("chat"), {}, instantFade());
            co_return;
        },
        { .textStyle = buttonText,
            .elevation = 4,
            .height = 38.1,
            .width = 217.7,
            .color = theme.primary(),
            .borderRadius = 30 });
    column->addWidget(chat, 0, Qt::AlignHCenter);
    content->shadows().cast(chat);
    column->addStretch(1);

    auto *scroll = new kit::IvraScrollArea(this, kit::kScrollBarOnLight);
    scroll->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(kBorder), qRound(kBorder), qRound(kBorder), 0);
    layout->addWidget(scroll);
}

QString FeedbackWidget::title() const
{
    const bool arabic = i18n::FFLocalizations::of().locale().language == u"ar";
    if (m_answered)
        return arabic ? u"ملاحظات"_qs : u"Feedback"_qs;
    return arabic ? u"تلميح"_qs : u"Hint"_qs;
}

QString FeedbackWidget::emoji() const
{
    if (!m_answered)
        return u"🤔"_qs;
    return m_isCorrect ? u"🚀"_qs : u"❌"_qs;
}

QColor FeedbackWidget::borderColor() const
{
    if (!m_answered)
        return kit::FlutterFlowTheme::of().alternate();
    return m_isCorrect ? kRightBorder : kWrongBorder;
}

QString FeedbackWidget::body() const
{
    return m_feedback.isEmpty() ? QStringLiteral("Feedback") : m_feedback;
}

void FeedbackWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, 0);
    // Rounded at the top only; the bottom corners stay square.
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    QPainterPath clip;
    clip.addRect(box);
    p.setPen(QPen(borderColor(), kBorder));
    p.setBrush(kit::FlutterFlowTheme::of().primaryBackground());
    p.drawPath(shape.intersected(clip));
}

void FeedbackWidget::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QCoro::Task<> FeedbackWidget::present(
    QWidget *context, QString feedback, bool isCorrect, bool answered, ui::Haptics *haptics)
{
    ui::SheetOptions options;
    options.backgroundColor = Qt::transparent;
    options.scrollControlled = true;
    options.heightFraction = kHeightShare;
    options.maxWidth = qRound(context->window()->width() * kWidthShare);
    const ui::WidgetBuilder builder = [feedback, isCorrect, answered, haptics] {
        return new FeedbackWidget(nullptr, feedback, isCorrect, answered, haptics);
    };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::study
