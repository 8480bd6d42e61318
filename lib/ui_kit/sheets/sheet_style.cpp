#include "sheet_style.h"

#include <ui_kit/kit/laid_out_label.h>
#include <ui_kit/kit/round_icon.h>

#include <ui/device/haptics.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>

namespace ivra::kit::sheets {

QLabel *styledLabel(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent)
{
    auto *label = new LaidOutLabel(text, parent);
    label->setFont(style.font);
    QPalette palette = label->palette();
    if (style.color.isValid())
        palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *iconLabel(uint codePoint, int size, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    label->setPixmap(ui::iconPixmap(codePoint, size, color, rtl, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QString elided(const QWidget *owner, const QString &text, const i18n::IvraTextStyle &style, int width)
{
    return ui::elidedText(owner, QFontMetricsF(style.font), text, width);
}

QWidget *closeButton(QWidget *parent, double size, std::function<void()> onClose, ui::Haptics *haptics)
{
    return new IvraRoundIcon(
        parent, kRoundIconStyle, icons::round::kClose,
        [onClose = std::move(onClose), haptics] {
            ui::feel(haptics, ui::HapticKind::LightImpact);
            if (onClose)
                onClose();
        },
        size);
}

void closeOwnRoute(QWidget *widget, Value result)
{
    if (ui::Route *route = ui::Route::of(widget); route && route->isActive())
        route->navigator()->removeRoute(route, std::move(result));
}

QLinearGradient frameGradient(const QRectF &box)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, kFrameTop);
    gradient.setColorAt(1, kFrameBottom);
    return gradient;
}

} // namespace ivra::kit::sheets
