#include "scanner_viewfinder.h"
#include <ui_kit/kit/colors.h>

#include "scanner_texts.h"

#include <i18n/text_pick.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ivra::solve {

void CornersPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    const double r = m_st.radius;
    const double a = m_st.arm;
    QPainterPath path;
    // Each bracket runs from one edge into its rounded corner and out along the other edge.
    path.moveTo(0, a);
    path.lineTo(0, r);
    path.arcTo(0, 0, 2 * r, 2 * r, 180, -90);
    path.lineTo(a, 0);
    path.moveTo(w - a, 0);
    path.lineTo(w - r, 0);
    path.arcTo(w - 2 * r, 0, 2 * r, 2 * r, 90, -90);
    path.lineTo(w, a);
    path.moveTo(w, h - a);
    path.lineTo(w, h - r);
    path.arcTo(w - 2 * r, h - 2 * r, 2 * r, 2 * r, 0, -90);
    path.lineTo(w - a, h);
    path.moveTo(a, h);
    path.lineTo(r, h);
    path.arcTo(0, h - 2 * r, 2 * r, 2 * r, 270, -90);
    path.lineTo(0, h - a);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QColor shadow(Qt::black);
    shadow.setAlphaF(float(m_st.shadowAlpha));
    painter.setPen(QPen(shadow, m_st.shadowWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::white, m_st.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

ScannerViewfinder::ScannerViewfinder(QWidget *parent)
    : QWidget(parent)
    , m_pulse(new ui::AnimationController(this, m_st.pulseMs))
    , m_label(new QLabel(scannerText(QStringLiteral("frame")), this))
{
    m_label->setFont(i18n::ivraFont(m_st.labelSize, m_st.labelWeight).font);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setContentsMargins(14, 7, 14, 7);
    m_label->setStyleSheet(QStringLiteral("color: white; border-radius: 14px; background: %1;")
                               .arg(kit::cssColour(kit::blackAt(int(m_st.pillAlpha * 255)))));
    connect(m_pulse, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_pulse->repeat(true);
}

double ScannerViewfinder::scale() const
{
    return 1 + m_st.pulseScale * ui::Curves::easeInOut.transform(m_pulse->value());
}

QSize ScannerViewfinder::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    return { int(m_st.frame.width() * (1 + m_st.pulseScale)) + 8,
        int(m_st.frame.height() * (1 + m_st.pulseScale)) + m_st.gap + label.height() + 8 };
}

void ScannerViewfinder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize label = m_label->sizeHint();
    m_label->setGeometry((width() - label.width()) / 2, height() - label.height(), label.width(), label.height());
}

void ScannerViewfinder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double s = scale();
    const QSizeF frame = m_st.frame * s;
    // The frame is centred above the hint.
    const double area = height() - m_st.gap - m_label->height();
    painter.translate((width() - frame.width()) / 2, (area - frame.height()) / 2);
    CornersPainter().paint(painter, frame);
}

} // namespace ivra::solve
