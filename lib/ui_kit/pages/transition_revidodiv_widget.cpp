/*
 * Builds a wait page once, in the constructor, with nothing to update later. gradientPage comes
 * first, because it makes the column that takes the badge, texts, dots and bullets in display
 * order. The shared page parts do the styling and the fades, leaving the text keys and delays to
 * be chosen here.
 */
#include "transition_revidodiv_widget.h"

#include "lottie_view.h"
#include "wait_page_parts.h"

#include <ui_kit/theme/theme.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::kit {

TransitionRevidodivWidget::TransitionRevidodivWidget(QWidget *parent)
    : QWidget(parent)
{
    using namespace pages;
    QVBoxLayout *column = gradientPage(this, kit::FlutterFlowTheme::of().secondary(), true);
    column->addWidget(pictureBadge(this), 0, Qt::AlignHCenter);
    column->addWidget(keyedLabel(QStringLiteral("po3x1lie"), titleStyle(), this));
    column->addWidget(keyedLabel(QStringLiteral("ij0tzq87"), leadStyle(), this));
    auto *dots = new LottieView(this, QSizeF(1200, 63));
    dots->loadAsset(kWideDotsAnimation);
    column->addWidget(dots);
    column->addWidget(keyedLabel(QStringLiteral("7yivwd2v"), waitStyle(), this));
    // Each fade lasts 600 ms, so the first bullet, starting at 600, is fully shown at 1200, just
    // as the second begins.
    const std::pair<const char *, int> bullets[] = { { "b6uqn3l3", 600 }, { "3na05n4g", 1200 }, { "be92l0qd", 2000 } };
    for (const auto &[key, delayMs] : bullets) {
        QLabel *bullet = keyedLabel(QString::fromLatin1(key), bulletStyle(), this);
        fadeInAfter(bullet, delayMs);
        column->addWidget(bullet);
    }
    column->addWidget(keyedLabel(QStringLiteral("jl6w0jk0"), footnoteStyle(), this));
}

} // namespace ivra::kit
