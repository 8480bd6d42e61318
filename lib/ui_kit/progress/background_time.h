#pragma once

#include <qcoro/qcorotask.h>

namespace ivra::ui {
class MethodChannel;
}

namespace ivra::kit {

// Asks the host to keep the app running while long tasks are under way. Nested requests are
// counted, so the host hears "begin" once for the outermost task and "end" once when the last
// one finishes. A missing or failing host never reaches the caller.
class IvraBackgroundTime {
public:
    // host: the channel "ivraai/background_time".
    static QCoro::Task<> begin(ui::MethodChannel *host);
    static QCoro::Task<> end(ui::MethodChannel *host);
    [[nodiscard]] static int depth() { return s_depth; }

private:
    static inline int s_depth = 0;
};

} // namespace ivra::kit
