/*
 * Runs one conversation and the single answer it may be waiting for. start, send and retry leave a
 * busy answer as the last message and hand it to ask, which makes the request and subscribes to
 * its events. read collects the text pieces, pushText shows them at a limited rate, and complete
 * settles the message and saves the chat. Whatever replaces or ends the conversation calls
 * keepUnfinished and then cancel, in that order. The run number ties a response to the
 * conversation that asked for it.
 */
#include "chat_engine.h"

#include "chat_texts.h"
#include "conversations.h"
#include "stream_delta.h"

#include <base/ecma_regex.h>
#include <chat/engine/chat_log.h>

#include <core/detached.h>

#include <QPointer>

#include <algorithm>

namespace ivra::chat {

namespace {

std::shared_ptr<IvraChatMessage> busyAnswer()
{
    auto message = std::make_shared<IvraChatMessage>();
    message->ai = true;
    message->busy = true;
    return message;
}

QStringList texts(std::initializer_list<const char *> keys)
{
    QStringList out;
    for (const char *key : keys)
        out << _x(QString::fromLatin1(key));
    return out;
}

// A response nobody wants any more: its body is listened to once and dropped, which aborts it.
void abandon(const backend::ApiCallResponse &response)
{
    if (response.response)
        (void)response.response->body.listen({});
}

} // namespace

IvraChatEngine::IvraChatEngine(QObject *parent, std::optional<IvraChatTopic> topic, IvraChatContext context)
    : QObject(parent)
    , m_context(std::move(context))
    , m_topic(std::move(topic))
{
    // Single shot, because read starts the timer again when there is something new to show; a
    // quiet stream causes no ticks.
    m_frame.setSingleShot(true);
    connect(&m_frame, &Timer::timeout, this, &IvraChatEngine::pushText);
}

IvraChatEngine::~IvraChatEngine()
{
    // This must come before cancel, which drops the target that keepUnfinished needs.
    keepUnfinished();
    cancel();
}

std::shared_ptr<IvraChatMessage> IvraChatEngine::greeting() const
{
    auto message = std::make_shared<IvraChatMessage>();
    message->ai = true;
    const QString name = m_context.profile().firstName;
    message->text = name.isEmpty() ? _x(QStringLiteral("hello0")) : _x(QStringLiteral("hello"), { { "n", name } });
    message->chips = texts({ "s_free1", "s_free2", "s_free3" });
    return message;
}

bool IvraChatEngine::busy() const
{
    return !m_messages.empty() && m_messages.back()->busy;
}

bool IvraChatEngine::canSend(const QString &input) const
{
    // An attachment alone is enough to send, but not while an upload is still under way.
    return (!base::trimSpace(input).isEmpty() || !m_attachment.isEmpty()) && !busy() && !m_uploading;
}

void IvraChatEngine::start()
{
    if (!m_topic) {
        m_messages.push_back(greeting());
        Q_EMIT changed();
        return;
    }
    auto opening = std::make_shared<IvraChatMessage>();
    opening->text = ivraChatOpening(*m_topic, m_context.profile().firstName);
    opening->hidden = true;
    m_messages.push_back(std::move(opening));
    m_messages.push_back(busyAnswer());
    Q_EMIT changed();
    (void)ask(m_messages.back());
}

bool IvraChatEngine::send(const QString &given)
{
    const QString text = base::trimSpace(given);
    if (busy() || m_uploading || (text.isEmpty() && m_attachment.isEmpty()))
        return false;
    auto message = std::make_shared<IvraChatMessage>();
    message->text = text;
    message->image = m_attachment.image;
    message->fileName = m_attachment.fileName;
    message->fileData = m_attachment.fileData;
    // Suggestions belong to the latest answer, so the earlier ones disappear once the student has
    // moved on.
    for (const auto &earlier : m_messages)
        earlier->chips.clear();
    m_messages.push_back(std::move(message));
    m_messages.push_back(busyAnswer());
    m_attachment = {};
    Q_EMIT changed();
    (void)ask(m_messages.back());
    return true;
}

void IvraChatEngine::retry()
{
    if (busy() || m_messages.empty() || !m_messages.back()->failed)
        return;
    IvraChatMessage &last = *m_messages.back();
    last.failed = false;
    last.busy = true;
    // complete judges failure by the message's text, so the text must be empty before the new
    // attempt.
    last.text.clear();
    Q_EMIT changed();
    (void)ask(m_messages.back());
}

void IvraChatEngine::newChat()
{
    keepUnfinished();
    cancel();
    // Without a document and a creation time, the next save creates a new document instead of
    // overwriting the previous chat.
    m_doc.reset();
    m_created.reset();
    m_messages.clear();
    m_attachment = {};
    start();
}

void IvraChatEngine::restore(firebase::DocumentRef doc, std::optional<Timestamp> created,
    std::optional<IvraChatTopic> topic, IvraChatMessages messages)
{
    keepUnfinished();
    cancel();
    // Keeping the document and its creation time makes later saves update this same conversation.
    m_doc = std::move(doc);
    m_created = created;
    m_topic = std::move(topic);
    m_messages = std::move(messages);
    // A conversation with no visible message, including an empty one, gets the greeting so that
    // the page is not blank.
    if (std::none_of(m_messages.begin(), m_messages.end(), [](const auto &m) { return !m->hidden; }))
        m_messages.push_back(greeting());
    m_attachment = {};
    Q_EMIT changed();
}

void IvraChatEngine::setUploading(bool uploading)
{
    m_uploading = uploading;
    Q_EMIT changed();
}

void IvraChatEngine::attachImage(QString url)
{
    m_attachment = { std::move(url), std::nullopt, std::nullopt };
    Q_EMIT changed();
}

void IvraChatEngine::attachFile(QString name, QString data)
{
    m_attachment = { std::nullopt, std::move(name), std::move(data) };
    Q_EMIT changed();
}

void IvraChatEngine::clearAttachment()
{
    m_attachment = {};
    Q_EMIT changed();
}

QCoro::Task<> IvraChatEngine::ask(std::shared_ptr<IvraChatMessage> target)
{
    // Taken before the wait, to be compared with m_run after it. If the run was 4 and a cancel
    // made it 5, the response is dropped.
    const quint64 run = m_run;
    m_phase = Phase::Asking;
    m_target = target;
    m_answer.clear();
    m_reader = {};
    m_pushedRevision = 0;
    QPointer<IvraChatEngine> self(this);
    const backend::ApiCallResponse response
        = co_await m_context.call(ivraChatWire(m_messages, m_topic, m_context.profile()));
    // The engine may have been destroyed during the wait, so self is tested before any member is
    // touched.
    if (!self || self->m_run != run) {
        abandon(response);
        co_return;
    }
    // No text has arrived at this point, so complete finds an empty answer: a status of 500 leaves
    // the message failed, without chips and unsaved.
    if (response.statusCode < 200 || response.statusCode >= 300 || !response.response) {
        abandon(response);
        complete();
        co_return;
    }
    // The stream's first error ends the answer with what arrived; cancelling aborts the request.
    m_phase = Phase::Streaming;
    m_sub = backend::serverSentEvents(response.response->body)
                .listen([this](const backend::ServerSentEvent &event) { read(event); },
                    [this](const Error &) { complete(); }, [this] { complete(); });
}

void IvraChatEngine::read(const backend::ServerSentEvent &event)
{
    const QString delta = ivraChatDelta(event.data());
    if (delta.isEmpty())
        return;
    m_answer += delta;
    m_reader.feed(delta);
    // A running timer is left alone, so pieces arriving at 0, 5 and 10 ms appear together at 16
    // ms. Restarting it for each piece would hold the text back as long as pieces kept coming
    // quickly.
    if (m_reader.revision() != m_pushedRevision && !m_frame.isActive())
        m_frame.start(kFrameMs);
}

void IvraChatEngine::pushText()
{
    if (!m_target)
        return;
    // Noted even when nothing is emitted below, so the same revision does not start the timer
    // again.
    m_pushedRevision = m_reader.revision();
    const QString text = m_reader.reading().text;
    if (text.isEmpty() || text == m_target->text)
        return;
    m_target->text = text;
    Q_EMIT changed();
}

void IvraChatEngine::complete()
{
    // Phase, timer, subscription and target are all reset before changed() goes out, so a slot
    // that sends or retries at once starts from an idle engine.
    m_phase = Phase::Idle;
    m_frame.stop();
    Subscription ended = std::move(m_sub);
    const std::shared_ptr<IvraChatMessage> target = std::exchange(m_target, nullptr);
    if (!target || std::find(m_messages.begin(), m_messages.end(), target) == m_messages.end())
        return;
    // The full answer is read again, now that it has ended. If that yields no text, the text
    // already shown stays.
    const IvraChatReading reading = ivraChatRead(m_answer);
    target->busy = false;
    if (!reading.text.isEmpty())
        target->text = reading.text;
    // An answer of white space alone counts as failed, which makes retry possible and keeps
    // complete from saving it.
    target->failed = base::trimSpace(target->text).isEmpty();
    if (target->failed)
        target->chips.clear();
    else
        target->chips
            = reading.suggestions.isEmpty() ? texts({ "s_more1", "s_more2", "s_more3" }) : reading.suggestions;
    Q_EMIT changed();
    if (!target->failed)
        save();
}

void IvraChatEngine::keepUnfinished()
{
    // A student who leaves mid-answer finds the question, and what had arrived of the answer,
    // in the history; an answer with no text yet is left out, the question stays.
    if (!m_target || !m_target->busy || std::find(m_messages.begin(), m_messages.end(), m_target) == m_messages.end())
        return;
    // A chat that is only its hidden opening has no question of the student's to keep.
    const bool asked = std::any_of(
        m_messages.begin(), m_messages.end(), [](const auto &message) { return !message->ai && !message->hidden; });
    if (!asked)
        return;
    const IvraChatReading reading = ivraChatRead(m_answer);
    // No changed() is emitted here: newChat and restore emit it after replacing the messages, and
    // the destructor has nothing left to show.
    m_target->busy = false;
    if (!reading.text.isEmpty())
        m_target->text = reading.text;
    m_target->failed = base::trimSpace(m_target->text).isEmpty();
    m_target->chips.clear();
    save();
}

void IvraChatEngine::cancel()
{
    switch (m_phase) {
    case Phase::Streaming:
        // Only read starts this timer, and events arrive only while streaming, so the other phases
        // have nothing to stop.
        m_frame.stop();
        m_sub.cancel();
        break;
    case Phase::Asking:
        // The response is abandoned when it comes: the run it was asked in is over.
    case Phase::Idle:
        break;
    }
    ++m_run;
    m_phase = Phase::Idle;
    m_target.reset();
}

void IvraChatEngine::save()
{
    const std::optional<firebase::DocumentRef> user = m_context.user();
    if (!user)
        return;
    const Timestamp now { m_context.clock->nowMicros() };
    // Set at the first save only; later saves pass the same creation time with a new current time.
    if (!m_created)
        m_created = now;
    std::optional<ValueMap> document
        = ivraConversationDocument(m_messages, m_topic, user->toReference(), *m_created, now);
    if (!document)
        return;
    // Chosen only once there is something to write, then reused, so each later save goes to the
    // same document.
    if (!m_doc)
        m_doc = m_context.newConversation();
    // Not awaited: a failed write is ignored, and a later save of the same chat wins.
    startDetached(m_doc->set(std::move(*document)), lcChat(), QStringLiteral("Chat save"));
}

} // namespace ivra::chat
