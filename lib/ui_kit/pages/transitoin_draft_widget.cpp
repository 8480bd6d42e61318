/*
 * Builds a small wait page in its constructor: one animation over one line of text, in the shared
 * gradient column.
 */
#include "transitoin_draft_widget.h"

#include "lottie_view.h"
#include "wait_page_parts.h"

#include <ui_kit/kit/colors.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::kit {

TransitoinDraftWidget::TransitoinDraftWidget(QWidget *parent)
    : QWidget(parent)
{
    using namespace pages;
    // The gradient ends in a fixed colour instead of the theme's secondary, and does not zoom.
    QVBoxLayout *column = gradientPage(this, kNavy, false);
    auto *lines = new LottieView(this, QSizeF(288.5, 418.79));
    lines->loadAsset(QStringLiteral("assets/lottie/Animation_-_1740282970589.json"));
    column->addWidget(lines);
    column->addWidget(keyedLabel(QStringLiteral("kindyzci"), leadStyle(), this));
}

} // namespace ivra::kit
