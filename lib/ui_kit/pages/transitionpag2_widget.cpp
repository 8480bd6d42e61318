/*
 * Builds a wait page in its constructor by filling the shared gradient column with a badge, a
 * title that fades in, a lead line, a row of dots and a closing line.
 */
#include "transitionpag2_widget.h"

#include "lottie_view.h"
#include "wait_page_parts.h"

#include <ui_kit/theme/theme.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::kit {

Transitionpag2Widget::Transitionpag2Widget(QWidget *parent)
    : QWidget(parent)
{
    using namespace pages;
    QVBoxLayout *column = gradientPage(this, kit::FlutterFlowTheme::of().secondary(), true);
    column->addWidget(pictureBadge(this), 0, Qt::AlignHCenter);
    QLabel *title = keyedLabel(QStringLiteral("aup20cvp"), titleStyle(), this);
    // With no delay the title starts fading at once, while the other texts have no fade.
    fadeInAfter(title, 0);
    column->addWidget(title);
    column->addWidget(keyedLabel(QStringLiteral("uy9fju2g"), leadStyle(), this));
    auto *dots = new LottieView(this, QSizeF(1200, 63));
    dots->loadAsset(kWideDotsAnimation);
    column->addWidget(dots);
    column->addWidget(keyedLabel(QStringLiteral("e8rh9aw2"), footnoteStyle(), this));
}

} // namespace ivra::kit
