#pragma once

namespace ivra::ui {
class MethodChannel;
}

namespace ivra::kit {

// Asks the host to keep the app running for as long as this lives, counted with every other
// request of IvraBackgroundTime, so every way out of a long task lets the app go.
class IvraBackgroundHold {
public:
    // host: the channel "ivraai/background_time".
    explicit IvraBackgroundHold(ui::MethodChannel &host);
    ~IvraBackgroundHold();
    IvraBackgroundHold(const IvraBackgroundHold &) = delete;
    IvraBackgroundHold &operator=(const IvraBackgroundHold &) = delete;

private:
    ui::MethodChannel *m_host;
};

} // namespace ivra::kit
