#pragma once

#include "mockup_page.h"

#include <shell/widgets/model.h>

namespace ivra::lectures {

class VoicesWidget;
class VoicesModel final : public shell::FlutterFlowModel<VoicesWidget> { };

// Route "voices": how a live recording would look: the elapsed time, a sound-wave animation,
// the round record button (which only logs) and a notes card. Nothing is recorded.
class VoicesWidget final : public MockupPage {
    Q_OBJECT
public:
    // The looping picture between the time card and the button.
    static constexpr char kWaveAnimation[] = "assets/lottie/recording_wave.json";

    explicit VoicesWidget(QWidget *parent = nullptr);

private:
    shell::ModelHandle<VoicesModel> m_model;
};

} // namespace ivra::lectures
