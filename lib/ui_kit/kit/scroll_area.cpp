#include "scroll_area.h"

#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>

namespace ivra::kit {

namespace {

// Draws and measures scroll bars as the kit's; every other control as the application style.
class ThinScrollBarStyle final : public QProxyStyle {
public:
    explicit ThinScrollBarStyle(const IvraScrollBarStyle &st)
        : m_st(st)
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ScrollBarExtent:
            return m_st.extent;
        case PM_ScrollBarSliderMin:
            return m_st.minHandle;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(
        StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        // A click on the track jumps there rather than paging, as touch lists do.
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
            return true;
        if (hint == SH_ScrollBar_ContextMenu)
            return false;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
        const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const bool vertical = bar->orientation == Qt::Vertical;
        const QRect track = bar->rect;
        const int length = vertical ? track.height() : track.width();
        const int range = bar->maximum - bar->minimum;
        const int handle = range <= 0 ? length
                                      : std::clamp(int(qint64(length) * bar->pageStep / (range + bar->pageStep)),
                                          std::min(m_st.minHandle, length), length);
        const int start = sliderPositionFromValue(
            bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
        const auto along = [&](int from, int size) {
            return vertical
                ? QRect(track.left(), track.top() + from, track.width(), size)
                : visualRect(bar->direction, track, QRect(track.left() + from, track.top(), size, track.height()));
        };
        switch (part) {
        case SC_ScrollBarSlider:
            return along(start, handle);
        case SC_ScrollBarSubPage:
            return along(0, start);
        case SC_ScrollBarAddPage:
            return along(start + handle, length - start - handle);
        case SC_ScrollBarGroove:
            return track;
        default: // no arrow buttons
            return {};
        }
    }

    void drawComplexControl(
        ComplexControl control, const QStyleOptionComplex *option, QPainter *p, const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, p, widget);
            return;
        }
        if (bar->maximum <= bar->minimum)
            return;
        const bool active = (bar->state & (State_MouseOver | State_Sunken)) != 0;
        const QRectF handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
        const double inset = (m_st.extent - m_st.handleWidth) / 2;
        const QRectF shape = bar->orientation == Qt::Vertical ? handle.adjusted(inset, 2, -inset, -2)
                                                              : handle.adjusted(2, inset, -2, -inset);
        const double radius = m_st.handleWidth / 2;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(active ? m_st.handleActive : m_st.handle);
        p->drawRoundedRect(shape, radius, radius);
        p->restore();
    }

private:
    const IvraScrollBarStyle &m_st;
};

} // namespace

void useKitScrollBars(QAbstractScrollArea *area, const IvraScrollBarStyle &st)
{
    // The style is the area's child, made after its bars, so it goes after them.
    auto *style = new ThinScrollBarStyle(st);
    style->setParent(area);
    for (QScrollBar *bar : { area->verticalScrollBar(), area->horizontalScrollBar() }) {
        bar->setStyle(style);
        bar->setAttribute(Qt::WA_OpaquePaintEvent, false);
        bar->setAutoFillBackground(false);
    }
}

IvraScrollArea::IvraScrollArea(QWidget *parent, const IvraScrollBarStyle &st)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    useKitScrollBars(this, st);
    // Frameless, it would be a Tab stop that shows no focus. Tab reaches the rows instead, the
    // area brings the focused one into view, and the keys a row leaves alone still scroll it.
    setFocusPolicy(Qt::NoFocus);
}

void IvraScrollArea::setContent(QWidget *content)
{
    setWidget(content);
    // setWidget turns the content's own fill on, which would hide the backdrop.
    content->setAutoFillBackground(false);
}

void IvraScrollArea::scrollWhenLaidOut(int offset)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(offset);
    if (bar->value() == offset)
        return;
    // Laid out before the next paint: the layout's requests come before the paint's.
    auto *waiting = new QObject(this);
    connect(bar, &QScrollBar::rangeChanged, waiting, [bar, offset, waiting](int, int maximum) {
        bar->setValue(offset);
        if (maximum >= offset)
            waiting->deleteLater();
    });
    connect(bar, &QScrollBar::actionTriggered, waiting, &QObject::deleteLater);
}

} // namespace ivra::kit
