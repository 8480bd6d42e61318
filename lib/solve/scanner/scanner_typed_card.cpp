#include "scanner_typed_card.h"

#include "scanner_texts.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/hinted_text_edit.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/ghost_button.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr int kFieldLines = 4;
constexpr double kTypedCardRadius = 24;
constexpr int kIconCircle = 72;

QLabel *textLabel(QWidget *parent, const QString &text, double size, int weight, double alpha)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(i18n::ivraFont(size, weight).font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kit::withAlpha(Qt::white, alpha));
    label->setPalette(palette);
    return label;
}

QPlainTextEdit *questionField(QWidget *parent)
{
    auto *field = new kit::HintedTextEdit(parent);
    field->setHint(scannerText(QStringLiteral("ask_hint")));
    field->setFont(i18n::ivraFont(16, 600).font);
    field->setStyleSheet(
        QStringLiteral("QPlainTextEdit { color: white; background: %1; border: 1px solid %2; border-radius: 16px;"
                       " padding: 8px; }")
            .arg(kit::cssColour(kit::whiteAt(26)), kit::cssColour(kit::whiteAt(56))));
    kit::useKitScrollBars(field);
    const QFontMetrics metrics(field->font());
    field->setFixedHeight(metrics.lineSpacing() * kFieldLines + 28);
    return field;
}

} // namespace

ScannerTypedCard::ScannerTypedCard(
    QWidget *parent, ui::Haptics &haptics, std::function<void()> onCancel, std::function<void()> onSolve)
    : QWidget(parent)
    , m_field(questionField(this))
    , m_shadows(new kit::HeldShadows(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(textLabel(this, scannerText(QStringLiteral("ask_title")), 20, 800, 1));
    column->addWidget(textLabel(this, scannerText(QStringLiteral("ask_sub")), 14, 500, 0.75));

    column->addWidget(m_field);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(
        new kit::IvraGhostButton(this,
            { .label = scannerText(QStringLiteral("cancel")), .onTap = std::move(onCancel), .haptics = &haptics }),
        1);
    auto *solve = new kit::IvraGlowButton(
        this, kit::kGlowButtonStyle, { .label = scannerText(QStringLiteral("solve")), .onTap = std::move(onSolve) });
    buttons->addWidget(solve, 1);
    m_shadows->cast(solve);
    column->addLayout(buttons);
}

void ScannerTypedCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kit::withAlpha(Qt::white, 0.14), 1));
    painter.setBrush(kit::withAlpha(kit::kDeepNavy, 0.85));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTypedCardRadius, kTypedCardRadius);
    m_shadows->paint(painter, event->region());
}

ScannerCameraOffCard::ScannerCameraOffCard(QWidget *parent, std::function<void()> onCameraOn)
    : QWidget(parent)
    , m_shadows(new kit::HeldShadows(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, kIconCircle + 32, 24, 24);
    column->setSpacing(16);
    column->addWidget(textLabel(this, scannerText(QStringLiteral("cam_off")), 17, 700, 0.9));
    auto *button = new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
        { .label = scannerText(QStringLiteral("cam_on")), .onTap = std::move(onCameraOn) });
    button->setFixedWidth(220);
    column->addWidget(button, 0, Qt::AlignHCenter);
    m_shadows->cast(button);
}

void ScannerCameraOffCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - kIconCircle) / 2.0, 16, kIconCircle, kIconCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::withAlpha(Qt::white, 0.08));
    painter.drawEllipse(circle);
    ui::drawIcon(
        painter, circle.adjusted(20, 20, -20, -20), icons::outlined::kPhotoCamera, kit::withAlpha(Qt::white, 0.7));
    // The struck-through camera.
    painter.setPen(QPen(kit::withAlpha(Qt::white, 0.7), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(circle.topLeft() + QPointF(20, 20), circle.bottomRight() - QPointF(20, 20));
    m_shadows->paint(painter, event->region());
}

} // namespace ivra::solve
