#pragma once

#include <chat/engine/chat_engine.h>

#include <ui_kit/kit/hinted_text_edit.h>
#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/pressable.h>

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace ivra::ui {
class AnimationController;
class Haptics;
} // namespace ivra::ui

namespace ivra::chat {

// The round send button: amber with a glow when a message can go, faded otherwise.
class ChatSendButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    ChatSendButton(QWidget *parent, std::function<void()> onSend);
    void setReady(bool ready);
    [[nodiscard]] bool isReady() const { return m_ready; }

protected:
    [[nodiscard]] bool acceptsTaps() const override { return m_ready; }
    void paintEvent(QPaintEvent *event) override;

private:
    ui::AnimationController *m_look;
    bool m_ready = false;
};

// The composer: what is attached (the upload spinner, a photo or a file, each removable), then
// the input bar with file and photo buttons, the text field (one to five lines) and send.
// haptics feels the taps on the buttons.
class ChatComposer final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> send;
        std::function<void()> file;
        std::function<void()> photo;
        std::function<void()> remove;
    };
    ChatComposer(QWidget *parent, Actions actions, ui::Haptics &haptics);

    // Shows the pending attachment and whether a message can be sent now.
    void sync(const IvraChatAttachment &attachment, bool uploading, bool canSend);

    [[nodiscard]] QPlainTextEdit *input() const { return m_input; }
    [[nodiscard]] ChatSendButton *sendButton() const { return m_send; }
    [[nodiscard]] QWidget *preview() const { return m_preview; }
    [[nodiscard]] QWidget *fileButton() const { return m_file; }
    [[nodiscard]] QWidget *photoButton() const { return m_photo; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitInput();

    Actions m_actions;
    ui::Haptics &m_haptics;
    QVBoxLayout *m_column;
    QWidget *m_preview = nullptr;
    QString m_previewKey;
    QWidget *m_bar;
    QWidget *m_file;
    QWidget *m_photo;
    kit::HintedTextEdit *m_input;
    ChatSendButton *m_send;
    kit::PaintPicture m_barGlass;
    QRectF m_barPainted; // where the bar was when m_barGlass was taken
};

} // namespace ivra::chat
