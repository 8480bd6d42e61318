#include "settle_hold.h"

namespace ivra::ui {

namespace {
// All app logic runs on the UI thread.
int holds = 0;
} // namespace

SettleHold::SettleHold()
{
    ++holds;
}

SettleHold::~SettleHold()
{
    --holds;
}

int SettleHold::count()
{
    return holds;
}

} // namespace ivra::ui
