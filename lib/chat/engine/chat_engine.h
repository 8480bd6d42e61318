#pragma once

#include "answer_reader.h"
#include "chat_context.h"
#include "chat_wire.h"

#include <backend/cloud/server_sent_events.h>

#include <firebase/firestore/document_ref.h>

#include <core/clock.h>
#include <core/subscription.h>
#include <core/value.h>

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace ivra::chat {

// What the composer holds until it is sent: one uploaded photo, or one file's name and data.
struct IvraChatAttachment {
    std::optional<QString> image;
    std::optional<QString> fileName;
    std::optional<QString> fileData;
    [[nodiscard]] bool isEmpty() const { return !image && !fileName; }
};

// The conversation behind a chat page, without widgets: its messages, how a chat starts, how a
// message is sent and its answer received while it streams, retried, abandoned and saved.
// One answer at a time; cancelling (a new chat, a reopened one, the engine's end) aborts its
// request, and nothing of it arrives afterwards. Touch feedback and toasts are the page's.
class IvraChatEngine final : public QObject {
    Q_OBJECT
public:
    // The visible text of a streaming answer is pushed at most once per frame.
    static constexpr int kFrameMs = 16;

    // Where the answer in progress is.
    enum class Phase {
        Idle, // no answer asked for
        Asking, // the request is out, its response not yet in
        Streaming, // the answer's events arrive
    };

    IvraChatEngine(QObject *parent, std::optional<IvraChatTopic> topic, IvraChatContext context);
    ~IvraChatEngine() override;

    [[nodiscard]] const IvraChatMessages &messages() const { return m_messages; }
    [[nodiscard]] const std::optional<IvraChatTopic> &topic() const { return m_topic; }
    [[nodiscard]] const IvraChatAttachment &attachment() const { return m_attachment; }
    [[nodiscard]] bool uploading() const { return m_uploading; }
    [[nodiscard]] const std::optional<firebase::DocumentRef> &document() const { return m_doc; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    // The last message is an answer still being received.
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool canSend(const QString &input) const;

    // Greets (a free chat) or sends the hidden opening request about the topic.
    void start();
    // Sends the text with the pending attachment and asks for the answer; false when nothing
    // was sent (busy, uploading, or nothing to send). The caller clears its input on true.
    bool send(const QString &text);
    // Asks again for a failed last answer, reusing its message.
    void retry();
    // Abandons the answer in progress and starts over; the topic stays.
    void newChat();
    // Continues a saved conversation in place of this one.
    void restore(firebase::DocumentRef doc, std::optional<Timestamp> created, std::optional<IvraChatTopic> topic,
        IvraChatMessages messages);

    void setUploading(bool uploading);
    void attachImage(QString url);
    void attachFile(QString name, QString data);
    void clearAttachment();

    // The free chat's first message, greeting the student by name when known.
    [[nodiscard]] std::shared_ptr<IvraChatMessage> greeting() const;

Q_SIGNALS:
    // Messages, their texts or states, the attachment or the upload flag changed.
    void changed();

private:
    QCoro::Task<> ask(std::shared_ptr<IvraChatMessage> target);
    void read(const backend::ServerSentEvent &event);
    void pushText();
    void complete();
    void cancel();
    void save();
    // Ends the answer under way with what has arrived and saves the conversation.
    void keepUnfinished();

    IvraChatContext m_context;
    IvraChatMessages m_messages;
    std::optional<IvraChatTopic> m_topic;
    std::optional<firebase::DocumentRef> m_doc;
    std::optional<Timestamp> m_created;
    IvraChatAttachment m_attachment;
    bool m_uploading = false;

    // The answer being received.
    Phase m_phase = Phase::Idle;
    std::shared_ptr<IvraChatMessage> m_target;
    Subscription m_sub;
    QString m_answer;
    IvraAnswerReader m_reader;
    quint64 m_pushedRevision = 0;
    quint64 m_run = 0; // bumped by every cancel, so a late response knows it is no longer wanted
    Timer m_frame { this };
};

} // namespace ivra::chat
