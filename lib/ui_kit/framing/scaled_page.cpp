/*
 * Shows a page either directly or enlarged through a scaling host. Each resize runs apply(), which
 * picks the mode from the screen's width and this widget's own size, then moves the child into or
 * out of the host. The host exists only while scaling, and the child is taken back before its
 * media and geometry are set directly.
 */
#include "scaled_page.h"

#include "framing_constants.h"
#include "wide_body.h"

#include <ui/layout/media_query.h>
#include <ui/layout/scaled_host.h>

#include <QGraphicsProxyWidget>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

IvraScaledPage::IvraScaledPage(QWidget *parent, QWidget *child)
    : QWidget(parent)
    , m_child(child)
{
    child->setParent(this);
}

double IvraScaledPage::zoomFor(QSizeF size)
{
    if (size.width() < kWideScreenMinWidth)
        return 1;
    // The tighter side decides: 840 × 912 gives min(1.2, 1.2) = 1.2, hence a virtual size of 700 ×
    // 760, while 1400 × 600 gives 0.79, raised to 1.
    const double zoom = std::min(size.width() / kWideScreenMinWidth, size.height() / kReferenceHeight);
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

IvraScaledPage::Layout IvraScaledPage::layoutFor(double screenWidth, QSizeF constraints)
{
    if (screenWidth < kWideScreenMinWidth)
        return {};
    if (!std::isfinite(constraints.width()) || !std::isfinite(constraints.height()))
        return {};
    // A column under 700 on a wider screen gets zoom 1 here, and so ends up as WideBody.
    const double zoom = zoomFor(constraints);
    if (zoom <= kNoZoomTolerance)
        return { .mode = Mode::WideBody };
    return { .mode = Mode::Scaled, .zoom = zoom, .virtualSize = constraints / zoom };
}

void IvraScaledPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply();
}

void IvraScaledPage::apply()
{
    if (!m_child)
        return;
    const ui::MediaQueryData screen = ui::MediaQuery::of(this);
    const Layout layout = layoutFor(screen.size.width(), QSizeF(size()));
    m_mode = layout.mode;
    if (layout.mode == Mode::Scaled) {
        enterHost(layout.zoom);
        return;
    }
    leaveHost();
    // Absent also in WideBody mode when this widget is about as wide as the screen; an earlier
    // override is then cleared.
    const auto column = layout.mode == Mode::WideBody ? IvraWideBody::mediaFor(screen, width()) : std::nullopt;
    if (column)
        ui::MediaQuery::setOverride(m_child, *column);
    else
        ui::MediaQuery::clearOverride(m_child);
    m_child->setGeometry(rect());
}

void IvraScaledPage::enterHost(double zoom)
{
    if (!m_host) {
        m_host = new ui::ScaledHost(this, zoom);
        m_host->setGeometry(rect());
        m_host->setChild(m_child);
        m_host->show();
        return;
    }
    m_host->setZoom(zoom);
    m_host->setGeometry(rect());
}

void IvraScaledPage::leaveHost()
{
    if (!m_host)
        return;
    // Unembedding hands the page back without deleting it; the emptied host can then go.
    if (QGraphicsProxyWidget *proxy = m_child->graphicsProxyWidget())
        proxy->setWidget(nullptr);
    m_child->setParent(this);
    // Changing a widget's parent hides it, so it has to be shown again.
    m_child->show();
    // Deleting the host nulls m_host, which makes the next enterHost() build a new one.
    delete m_host.data();
}

} // namespace ivra::kit
