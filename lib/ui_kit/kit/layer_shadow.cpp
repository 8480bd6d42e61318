/*
 * Hooks a box's shadows to the layer that holds it, at the first moment the box shows. A helper
 * owned by the box watches its events, looks up the layer on the first show, hands it a painter
 * for the shadows and then removes itself.
 */
#include "layer_shadow.h"

#include "held_shadows.h"

#include <ui/overlay/modal_barrier.h>

#include <QEvent>
#include <QWidget>

namespace ivra::kit {

namespace {

// Waits for the box to show, when the layer that holds it is known.
class LayerCast final : public QObject {
public:
    LayerCast(QWidget *box, std::function<void(HeldShadows &)> cast)
        : QObject(box)
        , m_box(box)
        , m_cast(std::move(cast))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        m_box->removeEventFilter(this);
        if (ui::ModalBarrier *layer = ui::ModalBarrier::of(m_box)) {
            auto *held = new HeldShadows(layer);
            m_cast(*held);
            layer->setCastPainter([held](QPainter &painter, const QRegion &region) { held->paint(painter, region); });
        }
        // Deletion is deferred because this object's own filter is still running.
        deleteLater();
        return false;
    }

private:
    QWidget *m_box;
    std::function<void(HeldShadows &)> m_cast;
};

} // namespace

void castOnLayer(QWidget *box, std::function<void(HeldShadows &)> cast)
{
    new LayerCast(box, std::move(cast));
}

} // namespace ivra::kit
