#pragma once

#include "modal_barrier.h"

namespace ivra::ui {

// A dialog's page: the content centred at its preferred size (within the navigator), or filling
// the whole area for general dialogs. The route's fade carries the barrier with it.
class DialogLayer final : public ModalBarrier {
    Q_OBJECT
public:
    DialogLayer(QWidget *content, QColor barrierColor, bool dismissible, bool fill);

protected:
    [[nodiscard]] QRect contentGeometry() const override;

private:
    bool m_fill;
};

} // namespace ivra::ui
