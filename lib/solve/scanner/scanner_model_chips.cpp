#include "scanner_model_chips.h"

#include "scanner_texts.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/round_icon.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace ivra::solve {

namespace {

constexpr uint kInfoIcon = 0xF7E4;
constexpr double kChipRadius = 16;
constexpr double kChipHeight = 54;
constexpr kit::IvraPressStyle kChipPress = { .ringRadius = kChipRadius };

} // namespace

ScannerModelChips::ScannerModelChips(QWidget *parent, ScannerModelChipsOptions options)
    : QWidget(parent)
    , m_turbo(new ScannerModelChip(
          this, QStringLiteral("Ivra-Turbo"), scannerText(QStringLiteral("turbo_s")), std::move(options.onTurbo)))
    , m_reviDodiv(new ScannerModelChip(this, QStringLiteral("Ivra-ReviDodiv"), scannerText(QStringLiteral("deep_s")),
          std::move(options.onReviDodiv)))
{
    setMaximumWidth(kMaxWidth);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(m_turbo, 1);
    row->addWidget(m_reviDodiv, 1);
    row->addWidget(new kit::IvraRoundIcon(this, kit::kRoundIconStyle, kInfoIcon, std::move(options.onInfo), 40));
    setTurboChosen(true);
}

void ScannerModelChips::setTurboChosen(bool turbo)
{
    m_turboChosen = turbo;
    m_turbo->setChosen(turbo);
    m_reviDodiv->setChosen(!turbo);
}

ScannerModelChip::ScannerModelChip(QWidget *parent, QString name, QString line, std::function<void()> onTap)
    : IvraPressable(parent, kChipPress, name + QStringLiteral(", ") + line)
    , m_name(std::move(name))
    , m_line(std::move(line))
{
    setOnTap(std::move(onTap));
}

void ScannerModelChip::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

QSize ScannerModelChip::sizeHint() const
{
    return { 150, int(kChipHeight) };
}

void ScannerModelChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(m_chosen ? kit::kAmber : kit::withAlpha(Qt::white, 0.25), m_chosen ? 2 : 1));
    painter.setBrush(m_chosen ? kit::withAlpha(kit::kAmber, 0.18) : kit::withAlpha(Qt::black, 0.35));
    painter.drawRoundedRect(box, kChipRadius, kChipRadius);
    const QRectF inner = box.adjusted(8, 6, -8, -6);
    painter.setPen(Qt::white);
    painter.setFont(kit::ivraFont(14, 800).font);
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, m_name);
    painter.setPen(kit::withAlpha(Qt::white, 0.75));
    painter.setFont(kit::ivraFont(12, 500).font);
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom, m_line);
}

} // namespace ivra::solve
