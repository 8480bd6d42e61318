#pragma once

namespace ivra::kit {

// Asks the host to keep the app running for as long as this lives, counted with every other
// request of IvraBackgroundTime, so every way out of a long task lets the app go.
class IvraBackgroundHold {
public:
    IvraBackgroundHold();
    ~IvraBackgroundHold();
    IvraBackgroundHold(const IvraBackgroundHold &) = delete;
    IvraBackgroundHold &operator=(const IvraBackgroundHold &) = delete;
};

} // namespace ivra::kit
