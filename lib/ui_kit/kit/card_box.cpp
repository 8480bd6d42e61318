/*
 * Builds the rounded card by handing ivraCard's decoration to ShadowBox.
 */
#include "card_box.h"

namespace ivra::kit {

IvraCardBox::IvraCardBox(QWidget *parent, double radius)
    : ShadowBox(parent, ivraCard(radius))
{
}

} // namespace ivra::kit
