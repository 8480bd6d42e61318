#include "glow_cover.h"

#include "box_decoration.h"
#include "room_input.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyle>

namespace ivra::kit {

namespace {

// Lays a cover out by its box: the hints are the cover's own (its box's), its explicit most less
// its room; the place is where the box goes, sized and aligned in the rectangle the layout gives
// as a widget's item would be.
class CoverItem final : public QWidgetItem {
public:
    explicit CoverItem(GlowRoom *room)
        : QWidgetItem(&room->widget())
        , m_room(room)
        , m_cover(&room->widget())
    {
    }

    void setGeometry(const QRect &rect) override
    {
        if (isEmpty())
            return;
        const Qt::Alignment align = alignment();
        QSize size = rect.size().boundedTo(mostFor({}));
        if (align & Qt::AlignHorizontal_Mask)
            size.setWidth(std::min(size.width(), sizeHint().width()));
        if (align & Qt::AlignVertical_Mask)
            size.setHeight(
                std::min(size.height(), hasHeightForWidth() ? heightForWidth(size.width()) : sizeHint().height()));
        const Qt::Alignment placed = QStyle::visualAlignment(m_cover->layoutDirection(), align);
        QPoint at = rect.topLeft();
        // Centred unless aligned to a side, as QWidgetItem places a widget smaller than its rectangle.
        if (placed & Qt::AlignRight)
            at.rx() += rect.width() - size.width();
        else if (!(placed & Qt::AlignLeft))
            at.rx() += (rect.width() - size.width()) / 2;
        if (align & Qt::AlignBottom)
            at.ry() += rect.height() - size.height();
        else if (!(align & Qt::AlignTop))
            at.ry() += (rect.height() - size.height()) / 2;
        m_room->placeBox(QRect(at, size));
    }

    // The cover's own, its box's: QWidgetItem would ask the cover's layout, which counts the room.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return isEmpty() ? -1 : m_cover->heightForWidth(width);
    }

    [[nodiscard]] QSize maximumSize() const override { return isEmpty() ? QSize(0, 0) : mostFor(alignment()); }

    [[nodiscard]] QRect geometry() const override { return m_room->frame().translated(m_cover->pos()); }

private:
    // The box's most: the widget's less its room, its hint where it does not grow, any size along
    // the ways it is aligned.
    [[nodiscard]] QSize mostFor(Qt::Alignment align) const
    {
        QSize most = m_cover->maximumSize();
        const QMargins room = m_room->roomAround(most);
        const QSizePolicy policy = m_cover->sizePolicy();
        if (most.width() < QWIDGETSIZE_MAX)
            most.rwidth() -= room.left() + room.right();
        else if (!(policy.horizontalPolicy() & QSizePolicy::GrowFlag))
            most.setWidth(sizeHint().width());
        if (most.height() < QWIDGETSIZE_MAX)
            most.rheight() -= room.top() + room.bottom();
        else if (!(policy.verticalPolicy() & QSizePolicy::GrowFlag))
            most.setHeight(sizeHint().height());
        if (align & Qt::AlignHorizontal_Mask)
            most.setWidth(QLAYOUTSIZE_MAX);
        if (align & Qt::AlignVertical_Mask)
            most.setHeight(QLAYOUTSIZE_MAX);
        return most;
    }

    GlowRoom *m_room;
    QWidget *m_cover;
};

} // namespace

QMargins GlowRoom::roomAround(QSize box) const
{
    return roundedOut(reachPast(box));
}

void GlowRoom::placeBox(const QRect &box)
{
    const QMargins room = roomAround(box.size());
    const QRect frame(QPoint(room.left(), room.top()), box.size());
    m_widget.setGeometry(box.marginsAdded(room));
    if (frame != m_frame) {
        m_frame = frame;
        frameChanged();
    }
}

void GlowRoom::setBoxMaximumWidth(int width)
{
    const QMargins room = roomAround({ width, 0 });
    m_widget.setMaximumWidth(width + room.left() + room.right());
}

void GlowRoom::setFixedBoxWidth(int width)
{
    const QMargins room = roomAround({ width, 0 });
    m_widget.setFixedWidth(width + room.left() + room.right());
}

bool GlowRoom::passOn(QEvent *event)
{
    return passOnOutsideBox(m_widget, event, boxRect());
}

bool GlowCover::event(QEvent *event)
{
    return passOn(event) || QWidget::event(event);
}

QWidgetItem *GlowRoom::layoutItem()
{
    return new CoverItem(this);
}

void insertBox(QBoxLayout *layout, int index, GlowRoom *room, int stretch, Qt::Alignment alignment)
{
    // Taken over by the layout's widget and shown with it once laid out, as insertWidget does.
    QWidget &widget = room->widget();
    if (QWidget *holder = layout->parentWidget()) {
        if (widget.parentWidget() != holder)
            widget.setParent(holder);
        const auto keptHidden
            = [&widget] { return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide); };
        if (holder->isVisible() && !keptHidden())
            QMetaObject::invokeMethod(
                &widget,
                [&widget, keptHidden] {
                    if (!keptHidden())
                        widget.show();
                },
                Qt::QueuedConnection);
    }
    QWidgetItem *item = room->layoutItem();
    item->setAlignment(alignment);
    layout->insertItem(index, item);
    layout->setStretch(index < 0 ? layout->count() - 1 : index, stretch);
}

void addBox(QBoxLayout *layout, GlowRoom *room, int stretch, Qt::Alignment alignment)
{
    insertBox(layout, -1, room, stretch, alignment);
}

void insertLaidOut(QBoxLayout *layout, int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (auto *room = dynamic_cast<GlowRoom *>(widget)) {
        insertBox(layout, index, room, stretch, alignment);
        return;
    }
    layout->insertWidget(index, widget, stretch, alignment);
}

void addLaidOut(QBoxLayout *layout, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    insertLaidOut(layout, -1, widget, stretch, alignment);
}

RoomBox::RoomBox(QWidget *parent, QMargins room)
    : GlowCover(parent)
    , m_room(room)
{
    setContentsMargins(room);
}

QSize RoomBox::withoutRoom(QSize size) const
{
    return size.shrunkBy(m_room).expandedTo(QSize(0, 0));
}

QSize RoomBox::sizeHint() const
{
    return withoutRoom(GlowCover::sizeHint());
}

QSize RoomBox::minimumSizeHint() const
{
    return withoutRoom(GlowCover::minimumSizeHint());
}

int RoomBox::heightForWidth(int width) const
{
    const int height = GlowCover::heightForWidth(width + m_room.left() + m_room.right());
    return height < 0 ? height : height - m_room.top() - m_room.bottom();
}

ShadowBox::ShadowBox(QWidget *parent, const BoxDecoration &decoration)
    : RoomBox(parent, roundedOut(shadowExtent(decoration.shadows)))
    , m_decoration(decoration)
{
}

void ShadowBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(contentsRect());
    paintBoxDecoration(p, box, m_decoration);
    paintFace(p, box);
}

} // namespace ivra::kit
