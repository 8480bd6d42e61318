/*
 * An otherwise empty page with a drawer along its left edge, which a round button shows and hides.
 * The drawer lies outside any layout, so the resize handler keeps it fitted to the page.
 */
#include "response_test_widget.h"

#include <ui/text/icons.h>
#include <ui_kit/kit/round_icon.h>

#include <algorithm>

namespace ivra::solve {

namespace {
constexpr int kDrawerWidth = 304;
} // namespace

ResponseTestWidget::ResponseTestWidget(QWidget *parent)
    : QWidget(parent)
    , m_model(shell::createModel<ResponseTestModel>(this))
    , m_drawer(new QWidget(this))
{
    setAutoFillBackground(true);
    // Child widgets paint no background by default; without this the page would show through the
    // drawer.
    m_drawer->setAutoFillBackground(true);
    // An explicitly hidden child stays hidden when the page itself is shown.
    m_drawer->hide();
    (new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kLayers, [this] {
        toggleDrawer();
    }))->move(12, 12);
}

void ResponseTestWidget::toggleDrawer()
{
    m_drawer->setVisible(!m_drawer->isVisible());
    // Brings the drawer above siblings created after it.
    m_drawer->raise();
}

void ResponseTestWidget::resizeEvent(QResizeEvent *)
{
    // The width is capped by the page: 280 on a page 280 wide, 304 on one 800 wide.
    m_drawer->setGeometry(0, 0, std::min(kDrawerWidth, width()), height());
}

} // namespace ivra::solve
