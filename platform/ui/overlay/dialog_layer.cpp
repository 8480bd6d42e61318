#include "dialog_layer.h"

namespace ivra::ui {

namespace {

// The content's preferred length along one axis: all that is available when it expands or has
// no preference, its hint otherwise, within its own limits and the available length.
int preferred(int hint, int available, bool expands, int minimum, int maximum)
{
    const int wanted = (expands || hint < 0) ? available : hint;
    return qMin(qBound(minimum, wanted, maximum), available);
}

} // namespace

DialogLayer::DialogLayer(QWidget *content, QColor barrierColor, bool dismissible, bool fill)
    : ModalBarrier(content, barrierColor, dismissible)
    , m_fill(fill)
{
}

QRect DialogLayer::contentGeometry() const
{
    const QWidget *c = content();
    if (m_fill || !c)
        return rect();
    const QSize hint = c->sizeHint();
    const QSizePolicy policy = c->sizePolicy();
    const int w = preferred(hint.width(), width(), policy.horizontalPolicy() & QSizePolicy::ExpandFlag,
        c->minimumWidth(), c->maximumWidth());
    const int hintHeight = c->hasHeightForWidth() ? c->heightForWidth(w) : hint.height();
    const int h = preferred(hintHeight, height(), policy.verticalPolicy() & QSizePolicy::ExpandFlag, c->minimumHeight(),
        c->maximumHeight());
    return { (width() - w) / 2, (height() - h) / 2, w, h };
}

} // namespace ivra::ui
