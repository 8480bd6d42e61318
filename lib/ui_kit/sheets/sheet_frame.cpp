#include "sheet_frame.h"

#include "sheet_handle.h"
#include "sheet_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/layer_shadow.h>
#include <ui_kit/kit/one_line_label.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::kit {

namespace {

constexpr double kSheetRadius = 30;

} // namespace

IvraSheetFrame::IvraSheetFrame(QWidget *parent, Options options)
    : QWidget(parent)
    , m_shadows(new HeldShadows(this))
{
    // Its shadow, and what its boxes cast past it, lie over the barrier.
    castOnLayer(this, [this](HeldShadows &layer) {
        layer.cast(this, kSheetRadius, { sheets::kSheetShadow });
        layer.cast(m_shadows);
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(options.insets);
    column->setSpacing(0);
    column->addWidget(new IvraSheetHandle(this), 0, Qt::AlignHCenter);
    column->addSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The title on one line, cut with an ellipsis to the room it gets.
    auto *title = new OneLineLabel(this, options.title);
    title->setFont(i18n::ivraFont(22, 800, { .height = 1.2 }).font);
    texts->addWidget(title);
    if (!options.subtitle.isEmpty())
        texts->addWidget(sheets::styledLabel(
            options.subtitle, i18n::ivraFont(14, 500, { .color = withAlpha(Qt::white, 0.72), .height = 1.3 }), this));
    header->addLayout(texts, 1);
    if (options.trailing) {
        options.trailing->setParent(this);
        header->addWidget(options.trailing);
    }
    header->addWidget(sheets::closeButton(this, 38, std::move(options.onClose), options.haptics));
    column->addLayout(header);
    column->addSpacing(14);
    if (options.child)
        column->addWidget(options.child, options.expand ? 1 : 0);
    // Fitting the content is its height for its width: a Maximum policy would cap that at the
    // size hint, which a narrower sheet can outgrow.
    if (!options.expand)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    setPalette(white);
}

void IvraSheetFrame::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.moveTo(box.bottomLeft());
    shape.lineTo(box.left(), box.top() + kSheetRadius);
    shape.arcTo(QRectF(box.left(), box.top(), 2 * kSheetRadius, 2 * kSheetRadius), 180, -90);
    shape.lineTo(box.right() - kSheetRadius, box.top());
    shape.arcTo(QRectF(box.right() - 2 * kSheetRadius, box.top(), 2 * kSheetRadius, 2 * kSheetRadius), 90, -90);
    shape.lineTo(box.bottomRight());
    shape.closeSubpath();
    p.fillPath(shape, sheets::frameGradient(box));
    // A hairline along the rounded top edge only.
    QPainterPath top;
    top.moveTo(box.left() + 0.5, box.top() + kSheetRadius);
    top.arcTo(QRectF(box.left() + 0.5, box.top() + 0.5, 2 * kSheetRadius, 2 * kSheetRadius), 180, -90);
    top.lineTo(box.right() - kSheetRadius - 0.5, box.top() + 0.5);
    top.arcTo(
        QRectF(box.right() - 2 * kSheetRadius - 0.5, box.top() + 0.5, 2 * kSheetRadius, 2 * kSheetRadius), 90, -90);
    p.strokePath(top, QPen(withAlpha(Qt::white, 0.16), 1));
    m_shadows->paint(p, event->region());
}

} // namespace ivra::kit
