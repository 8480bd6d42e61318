/*
 * Draws a gradient disc with a rim, then the logo fitted inside it. The constructor loads the logo
 * and hands the glow to the holder, because it reaches past this widget's own rectangle;
 * paintEvent gives the drawing steps to m_picture.
 */
#include "emblem.h"

#include "asset_path.h"
#include "colors.h"
#include "held_shadows.h"
#include "paint_picture.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

namespace ivra::kit {

IvraEmblem::IvraEmblem(QWidget *parent, HeldShadows &glows, double size)
    : QWidget(parent)
    , m_size(size)
    , m_logo(ivraAssetPath(kIvraLogoAsset))
{
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    glows.cast(this, size / 2, { m_st.glow(size) });
}

void IvraEmblem::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_picture.paint(painter, *this, event->region(), [this](QPainter &p) {
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF disc(0, 0, m_size, m_size);
        QLinearGradient fill(disc.topLeft(), disc.bottomRight());
        fill.setColorAt(0, kPeriwinkle);
        fill.setColorAt(1, kNavy);
        // A pen straddles its outline, so the ellipse moves in by half the width (1.25) to keep
        // the whole rim inside the disc.
        const double half = m_st.borderWidth / 2;
        p.setPen(QPen(withAlpha(Qt::white, m_st.borderAlpha), m_st.borderWidth));
        p.setBrush(fill);
        p.drawEllipse(disc.adjusted(half, half, -half, -half));

        if (m_logo.isNull())
            return;
        // At size 96 the inset is 18.24, which leaves the logo a box 59.52 wide.
        const double inset = m_st.padding * m_size;
        const QRectF box = disc.adjusted(inset, inset, -inset, -inset);
        const QSizeF fitted = QSizeF(m_logo.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const double ratio = p.device()->devicePixelRatioF();
        // Smoothed down to its drawn size first, finer than the painter's scaling.
        QPixmap logo = m_logo.scaled((fitted * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The pixmap holds device pixels, so the source rectangle below is in pixels while the
        // target stays in logical units.
        logo.setDevicePixelRatio(ratio);
        p.drawPixmap(
            QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), logo, QRectF(logo.rect()));
    });
}

} // namespace ivra::kit
