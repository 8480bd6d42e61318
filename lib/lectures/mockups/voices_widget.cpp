/*
 * Lays out a static picture of a live recording. The constructor takes a column from the base page
 * and fills it from top to bottom with a time card, an animation, a round button and a notes card.
 * Helper functions build the cards and the button from theme styles and translated texts, and the
 * constructor then gives the cards their shadows. The time is a translated text too, so no clock
 * or recorder drives the screen.
 */
#include "voices_widget.h"

#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/pages/lottie_view.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <lectures/lectures_log.h>
#include <ui/text/icons.h>

namespace ivra::lectures {

namespace {

constexpr double kButtonSize = 80;
constexpr double kButtonIcon = 32;
constexpr double kButtonBorder = 3;
constexpr int kDot = 10;
const QSizeF kWaveSize(320, 200);
constexpr QColor kLive = kit::kDanger;

// The small round "recording" light.
class LiveDot final : public QWidget {
public:
    explicit LiveDot(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kDot, kDot);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kLive);
        p.drawEllipse(QRectF(rect()));
    }
};

// Returns the label it was given, so the call can wrap the label's creation inside addWidget().
QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

MockupCard *timeCard(QWidget *parent)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    auto *card = new MockupCard(parent, 24);
    QVBoxLayout *column = card->column();
    column->addWidget(centred(kit::sheets::styledLabel(
        keyedText("lvtnm1q9"), kit::override(theme.headlineSmall(), { .color = kit::kNavy }), card)));
    column->addWidget(centred(kit::sheets::styledLabel(
        keyedText("ye46w46g"), kit::override(theme.displaySmall(), { .color = kit::kNavy }), card)));
    // Equal stretches at both ends keep the dot and its text together in the middle of the card.
    auto *status = new QHBoxLayout;
    status->setSpacing(8);
    status->addStretch(1);
    status->addWidget(new LiveDot(card));
    QLabel *recording = kit::sheets::styledLabel(
        keyedText("7es5tfdn"), kit::override(theme.labelMedium(), { .color = kLive, .fontWeight = 600 }), card);
    // With wrapping off the label asks for its full one-line width, so the stretches cannot push
    // it onto two lines.
    recording->setWordWrap(false);
    status->addWidget(recording);
    status->addStretch(1);
    column->addLayout(status);
    return card;
}

MockupCard *notesCard(QWidget *parent)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    auto *card = new MockupCard(parent, 24);
    QVBoxLayout *column = card->column();
    column->addWidget(leadingLabel(
        keyedText("8oqz8e1j"), kit::override(theme.titleMedium(), { .color = kit::kNavy, .fontWeight = 700 }), card));
    column->addWidget(
        leadingLabel(keyedText("ai1gtcvf"), kit::override(theme.displayMedium(), { .color = kit::kNavy }), card));
    column->addWidget(leadingLabel(keyedText("hwwpoqpo"), theme.labelSmall(), card));
    return card;
}

// The corner radius is half the side, 80 / 2 = 40, which turns the square button into a circle.
QWidget *recordButton(QWidget *parent)
{
    // The callback has to return a task, and co_return is what makes the lambda a coroutine. It
    // awaits nothing, so it finishes as soon as the line is logged.
    auto *button = new kit::FlutterFlowIconButton(parent, { icons::round::kMic, Qt::white, kButtonIcon },
        []() -> QCoro::Task<> {
            log(lcLectures(), QStringLiteral("IconButton pressed ..."));
            co_return;
        },
        { .borderColor = Qt::white,
            .borderRadius = kButtonSize / 2,
            .borderWidth = kButtonBorder,
            .buttonSize = kButtonSize,
            .fillColor = kLive });
    return button;
}

} // namespace

VoicesWidget::VoicesWidget(QWidget *parent)
    : MockupPage(parent)
    , m_model(shell::createModel<VoicesModel>(this))
{
    QVBoxLayout *column = gradientScrollColumn();
    // The cards, the animation and the button take the widget that owns the column as parent, not
    // the page, so they belong to the same widget as their layout.
    QWidget *content = column->parentWidget();
    MockupCard *time = timeCard(content);
    time->castOn(shadows());
    column->addWidget(time);
    auto *wave = new kit::LottieView(content, kWaveSize);
    wave->loadAsset(QString::fromLatin1(kWaveAnimation));
    column->addWidget(wave, 0, Qt::AlignHCenter);
    column->addWidget(recordButton(content), 0, Qt::AlignHCenter);
    MockupCard *notes = notesCard(content);
    notes->castOn(shadows());
    column->addWidget(notes);
}

} // namespace ivra::lectures
