#include "sheet_handle.h"

#include <ui_kit/kit/colors.h>

#include <QPainter>

namespace ivra::kit {

IvraSheetHandle::IvraSheetHandle(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(44, 5);
}

void IvraSheetHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.28));
    p.drawRoundedRect(rect(), 3, 3);
}

} // namespace ivra::kit
