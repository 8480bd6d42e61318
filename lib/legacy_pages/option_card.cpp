/*
 * Shows one answer as a card whose child labels carry the icon or avatar, the text and an optional
 * detail line, while paintEvent draws the fill and border behind them. One flag, m_selected,
 * drives both halves: setSelected stores it and calls restyle, which recolours the labels and
 * schedules the repaint that reads the same flag. The constructor restyles once, so a card has its
 * colours before any text or selection arrives.
 */
#include "option_card.h"

#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>

#include <ui/text/icon_painter.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::legacy {

namespace {

const kit::IvraPressStyle kOptionPress { .haptic = ui::HapticKind::LightImpact, .ringRadius = OptionCard::kRadius };

} // namespace

OptionCard::OptionCard(QWidget *parent, ui::Haptics &haptics, uint icon, QString avatar)
    : IvraPressable(parent, kOptionPress, {}, &haptics)
    , m_icon(icon)
    , m_avatar(std::move(avatar))
    , m_leading(new QLabel(this))
    , m_text(new QLabel(this))
    , m_detail(new QLabel(this))
{
    m_leading->setFixedSize(kIconSize, kIconSize);
    m_leading->setAlignment(Qt::AlignCenter);
    for (QLabel *label : { m_text, m_detail }) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        // Lets presses fall through the label to the card, which handles the tap.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_detail->hide();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kGap);
    row->addWidget(m_leading, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_text);
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    restyle();
}

void OptionCard::setTexts(const QString &text, const QString &detail)
{
    m_text->setText(text);
    m_detail->setText(detail);
    // A hidden label takes no room in the layout, so a card without a detail has no blank second
    // row.
    m_detail->setVisible(!detail.isEmpty());
    setAccessibleName(detail.isEmpty() ? text : QStringList { text, detail }.join(QStringLiteral(", ")));
}

void OptionCard::setSelected(bool selected)
{
    // Pages call this for each card on every rebuild; an unchanged flag skips the new pixmap or
    // style sheet.
    if (m_selected == selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    restyle();
}

QString OptionCard::text() const
{
    return m_text->text();
}

void OptionCard::restyle()
{
    const auto &theme = kit::FlutterFlowTheme::of();
    const QColor textColour = m_selected ? theme.primaryBackground() : theme.primaryText();
    const QColor iconColour = m_selected ? theme.primaryText() : theme.tertiary();
    const i18n::IvraTextStyle style = kit::override(theme.bodyLarge(), { .color = textColour });
    m_text->setFont(style.font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, textColour);
    m_text->setPalette(palette);
    m_detail->setFont(kit::override(theme.bodySmall(), {}).font);
    m_detail->setPalette(palette);
    if (m_avatar.isEmpty()) {
        // The pixmap has its colour drawn in, so a change of selection needs a new one.
        m_leading->setPixmap(
            ui::iconPixmap(m_icon, kIconSize, iconColour, layoutDirection() == Qt::RightToLeft, devicePixelRatioF()));
    } else {
        m_leading->setText(m_avatar);
        m_leading->setFont(kit::override(theme.titleSmall(), {}).font);
        // The radius is half the fixed 32 px side, 16, which turns the square label into a circle.
        m_leading->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; }")
                .arg(iconColour.name(), (m_selected ? theme.tertiary() : theme.primaryBackground()).name())
                .arg(kIconSize / 2));
    }
    update();
}

void OptionCard::paintEvent(QPaintEvent *)
{
    const auto &theme = kit::FlutterFlowTheme::of();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = m_selected ? 2 : 1;
    p.setPen(QPen(theme.primaryText(), border));
    p.setBrush(m_selected ? QBrush(theme.tertiary()) : QBrush(Qt::NoBrush));
    // Qt centres the pen on the outline, so half its width comes off each side: a 2 px border
    // insets by 1, a 1 px border by 0.5, and no edge is clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), kRadius, kRadius);
}

} // namespace ivra::legacy
