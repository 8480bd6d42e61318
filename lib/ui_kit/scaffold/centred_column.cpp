#include "centred_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace ivra::kit {

CentredColumn centredColumn(QWidget *content, int maxWidth, const QMargins &margins)
{
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(margins);
    auto *box = new QWidget(content);
    box->setMaximumWidth(maxWidth);
    outer->addStretch(0);
    outer->addWidget(box, 1);
    outer->addStretch(0);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return { box, layout };
}

QWidget *centred(QWidget *child, int top, int bottom)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, top, 0, bottom);
    row->addStretch();
    row->addWidget(child);
    row->addStretch();
    return box;
}

} // namespace ivra::kit
