#pragma once

#include <shell/widgets/model.h>

#include <QWidget>

#include <vector>

namespace ivra::chat {

// The keys of a voice page's texts in the translation table, and its round buttons' icons.
struct VoicePageTexts {
    const char *intro;
    const char *pill;
    const char *listening;
    const char *answering;
    const char *tipsTitle;
    std::vector<const char *> tips;
    std::vector<uint> buttons;
};

// How a spoken chat with the tutor would look: an introduction, a listening and an answering
// row, round buttons and tips. Static: nothing is recorded, played or sent.
class VoicePage : public QWidget {
    Q_OBJECT
public:
    VoicePage(QWidget *parent, const VoicePageTexts &texts);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class VoiceWidget;
class VoiceCopyWidget;
class VoiceModel final : public shell::FlutterFlowModel<VoiceWidget> { };
class VoiceCopyModel final : public shell::FlutterFlowModel<VoiceCopyWidget> { };

// Route "voice".
class VoiceWidget final : public VoicePage {
    Q_OBJECT
public:
    explicit VoiceWidget(QWidget *parent = nullptr);

private:
    shell::ModelHandle<VoiceModel> m_model;
};

// Route "voiceCopy": three buttons and three tips.
class VoiceCopyWidget final : public VoicePage {
    Q_OBJECT
public:
    explicit VoiceCopyWidget(QWidget *parent = nullptr);

private:
    shell::ModelHandle<VoiceCopyModel> m_model;
};

} // namespace ivra::chat
