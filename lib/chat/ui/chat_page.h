#pragma once

#include <chat/engine/chat_engine.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}

namespace ivra::chat {

class IvraChatView;

// What the chat page works with on the machine: the device it feels taps and copies answers
// with, and the media whose file picker attaches files.
struct ChatDevices {
    ui::Device &device;
    media::Media &media;
};

// The tutor chat (route "chat"): takes the pending topic when it is made, starts the chat after
// its first frame and carries out what the student does in the view: sending, suggestions,
// attachments, retry, copy, a new chat and reopening a saved one. Closing it abandons the
// answer in progress.
class IvraChatPage final : public QWidget {
    Q_OBJECT
public:
    IvraChatPage(QWidget *parent, IvraChatContext context, ChatDevices devices);

    [[nodiscard]] IvraChatEngine &engine() const { return *m_engine; }
    [[nodiscard]] IvraChatView *view() const { return m_view; }

    // The student's actions, as the view's buttons run them.
    void send();
    void sendSuggestion(const QString &text);
    void newChat();
    QCoro::Task<> pickFile();
    QCoro::Task<> pickPhoto();
    QCoro::Task<> attachImage(QString storagePath, QByteArray bytes);
    void copy(const QString &text);
    QCoro::Task<> openHistory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The signed-in student's id, empty while signed out.
    [[nodiscard]] QString userId() const;

    ChatDevices m_devices;
    const Clock &m_clock; // names the photos attached from files
    firebase::Firestore *m_store; // the saved conversations'
    backend::AppHandle m_firebase; // the attached photos' storage
    IvraChatContext::User m_user; // whose photos they are and whose history is listed
    IvraChatEngine *m_engine;
    IvraChatView *m_view;
};

} // namespace ivra::chat
