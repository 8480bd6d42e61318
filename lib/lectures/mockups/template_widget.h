#pragma once

#include "mockup_page.h"

#include <shell/widgets/model.h>

namespace ivra::media {
class Media;
}
namespace ivra::shell {
class FlutterFlowAudioPlayer;
}

namespace ivra::lectures {

class TemplateWidget;
class TemplateModel final : public shell::FlutterFlowModel<TemplateWidget> { };

// Route "template": the common audio player card, centred, playing a short bundled sample.
class TemplateWidget final : public MockupPage {
    Q_OBJECT
public:
    static constexpr char kSampleAudio[] = "assets/audio/sample3.wav";
    static constexpr char kSampleTrackId[] = "sample3.mp3-6752908f";
    static constexpr char kSampleTitle[] = "Title";

    // The sample plays on media's player.
    explicit TemplateWidget(media::Media &media, QWidget *parent = nullptr);

    [[nodiscard]] shell::FlutterFlowAudioPlayer *player() const { return m_player; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    shell::ModelHandle<TemplateModel> m_model;
    shell::FlutterFlowAudioPlayer *m_player;
};

} // namespace ivra::lectures
