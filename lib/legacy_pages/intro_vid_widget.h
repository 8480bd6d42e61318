#pragma once

#include "legacy_page.h"

#include <shell/widgets/model.h>

namespace ivra::media {
class Media;
}
namespace ivra::shell {
class FlutterFlowVideoPlayer;
}

namespace ivra::legacy {

class IntroVIDWidget;

class IntroVIDModel final : public shell::FlutterFlowModel<IntroVIDWidget> {
public:
    int counter = 0;
};

// Route "introVID": the tutorial video in the interface language, its line, and a button that
// unlocks when the tutorial is nearly over: a counter climbs by one every kStepMs after the
// first frame and the button works from kUnlockAt on (271 waits, about 32.5 s).
class IntroVIDWidget final : public LegacyPage {
    Q_OBJECT
public:
    static constexpr int kUnlockAt = 272;
    static constexpr int kStepMs = 120;
    static constexpr double kVideoHeight = 747;
    static constexpr double kVideoRadius = 16;
    static constexpr double kLockedOpacity = 0.7;
    static constexpr char kArabicVideo[] = "assets/videos/IvraAI_2.mov";
    static constexpr char kVideo[] = "assets/videos/copy_C943DEFD-F463-4EF0-AB79-3D253F69CD0E_2.mov";

    // The video plays on media's player.
    IntroVIDWidget(ui::Haptics &haptics, media::Media &media, QWidget *parent = nullptr);

    // The asset the current language plays.
    [[nodiscard]] static QString videoAsset();
    [[nodiscard]] const IntroVIDModel &model() const { return *m_model; }
    [[nodiscard]] shell::FlutterFlowVideoPlayer *video() const { return m_video; }
    [[nodiscard]] kit::FFButtonWidget *button() const { return m_button; }
    [[nodiscard]] bool isUnlocked() const { return m_model->counter >= kUnlockAt; }

protected:
    void rebuild() override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> countDown();

    shell::ModelHandle<IntroVIDModel> m_model;
    QWidget *m_videoBox;
    shell::FlutterFlowVideoPlayer *m_video;
    QLabel *m_line;
    kit::FFButtonWidget *m_button;
    bool m_started = false;
};

} // namespace ivra::legacy
