/*
 * Runs the chat page: it makes the engine and the view, and turns what the student does in the
 * view into engine calls. Taps come in through the actions given to the view, and Enter through an
 * event filter on the input. The engine's change signal leads back to the view's refresh, so the
 * page itself draws nothing. Picking files or photos, uploading and opening the history are
 * coroutines that outlast the tap that began them. The page can be closed while they wait, so they
 * hold a QPointer to it and stop once it is null.
 */
#include "chat_page.h"

#include "chat_view.h"
#include "history_sheet.h"

#include <chat/api/ask_ai.h>
#include <chat/engine/chat_file.h>
#include <chat/engine/chat_texts.h>
#include <chat/engine/conversations.h>

#include <backend/cloud/cloud_calls.h>
#include <shell/media/media_source_sheet.h>
#include <shell/media/storage_path.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/math/math_text.h>

#include <media/media.h>

#include <ui/device/device.h>
#include <ui/navigation/focus_on_open.h>

#include <core/clock.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <chat/engine/chat_log.h>

namespace ivra::chat {

// The clock, store, backend handle and user getter are declared before m_engine and so are copied
// out of the context before it is moved into the engine. Moving one of these members below
// m_engine in the class would make it read a moved-from context.
IvraChatPage::IvraChatPage(QWidget *parent, IvraChatContext context, ChatDevices devices)
    : QWidget(parent)
    , m_devices(devices)
    , m_clock(*context.clock)
    , m_store(context.store)
    , m_firebase(context.firebase)
    , m_user(context.user)
    , m_engine(new IvraChatEngine(this, IvraAskAI::take(), std::move(context)))
{
    // The coroutine actions drop their task on purpose: a QCoro task runs on without its handle,
    // and the view has no use for the result.
    IvraChatViewActions actions {
        .send = [this] { send(); },
        .suggestion = [this](QString text) { sendSuggestion(text); },
        .photo = [this] { (void)pickPhoto(); },
        .file = [this] { (void)pickFile(); },
        .removeAttachment = [this] { m_engine->clearAttachment(); },
        .retry = [this] { m_engine->retry(); },
        .copy = [this](QString text) { copy(text); },
        .back = [this] { shell::safePop(this); },
        .newChat = [this] { newChat(); },
        .history = [this] { (void)openHistory(); },
    };
    m_view = new IvraChatView(this, *m_engine, std::move(actions), m_devices.device.haptics());
    connect(m_engine, &IvraChatEngine::changed, m_view, &IvraChatView::refresh);
    // Typing refreshes the view too, because whether a message can be sent depends on the input's
    // text as well as on the engine.
    connect(m_view->input(), &QPlainTextEdit::textChanged, m_view, &IvraChatView::refresh);
    // The filter sees the input's keys before the text edit does, which is what lets Enter send
    // instead of breaking the line.
    m_view->input()->installEventFilter(this);
    // The chat is for typing: the input takes the keys as soon as the page is on screen.
    ui::focusOnOpen(m_view->input());
    // The chat starts once the page is on screen.
    QMetaObject::invokeMethod(
        this, [this] { m_engine->start(); }, Qt::QueuedConnection);
}

void IvraChatPage::send()
{
    sendSuggestion(m_view->input()->toPlainText());
}

void IvraChatPage::sendSuggestion(const QString &text)
{
    // Whatever was typed goes: the suggestion is the message.
    if (!m_engine->send(text))
        return;
    // Reached when the engine took the message. A refused one returns above, with no haptic and
    // the typed text still in the input.
    m_devices.device.haptics().lightImpact();
    m_view->input()->clear();
}

void IvraChatPage::newChat()
{
    m_devices.device.haptics().lightImpact();
    m_engine->newChat();
}

QCoro::Task<> IvraChatPage::pickFile()
{
    // Nothing is picked while an upload or an answer is under way.
    if (m_engine->uploading() || m_engine->busy())
        co_return;
    QPointer<IvraChatPage> self(this);
    const Result<std::optional<QString>> chosen
        = co_await m_devices.media.filePicker().choosePath(IvraChatFile::allowedExtensions());
    if (!self)
        co_return;
    // A picker that failed is logged without telling the student; one closed with no choice, the
    // empty optional below, ends silently.
    if (!chosen) {
        log(lcChat(), QStringLiteral("Chat file picker failed: ") + chosen.error().toString());
        co_return;
    }
    if (!*chosen)
        co_return;
    IvraChatFile file = IvraChatFile::read(**chosen);
    switch (file.kind) {
    case IvraChatFile::Kind::TooBig:
        kit::ivraToast(this, _x(QStringLiteral("too_big")), true);
        break;
    case IvraChatFile::Kind::Unsupported:
        kit::ivraToast(this, _x(QStringLiteral("bad_file")), true);
        break;
    case IvraChatFile::Kind::Unreadable:
        kit::ivraToast(this, _x(QStringLiteral("upload_fail")), true);
        break;
    // An image is uploaded first and attached by its URL, whereas a PDF or text goes straight to
    // the engine as data. The storage path takes the user's id and the present time in
    // microseconds.
    case IvraChatFile::Kind::Image: {
        const QString path
            = shell::storagePath(shell::uploadPathPrefix(userId()), file.name, false, m_clock.nowMicros());
        co_await attachImage(path, std::move(file.bytes));
        break;
    }
    case IvraChatFile::Kind::Pdf:
    case IvraChatFile::Kind::Text:
        m_engine->attachFile(file.name, file.data);
        break;
    }
}

QString IvraChatPage::userId() const
{
    const std::optional<firebase::DocumentRef> user = m_user();
    return user ? user->id() : QString();
}

QCoro::Task<> IvraChatPage::pickPhoto()
{
    if (m_engine->uploading() || m_engine->busy())
        co_return;
    QPointer<IvraChatPage> self(this);
    const std::optional<QList<shell::SelectedFile>> picked
        = co_await shell::selectMediaWithSourceBottomSheet(this, &m_devices.media, &m_clock, userId());
    // The sheet may give a list, but one photo is attached: the first. Its storage path comes with
    // it, so none is built here as pickFile does.
    if (!self || !picked || picked->isEmpty())
        co_return;
    co_await attachImage(picked->constFirst().storagePath, picked->constFirst().bytes);
}

// Path and bytes are taken by value because the coroutine suspends during the upload, when a
// caller's references could already be gone.
QCoro::Task<> IvraChatPage::attachImage(QString storagePath, QByteArray bytes)
{
    QPointer<IvraChatPage> self(this);
    m_engine->setUploading(true);
    const std::optional<QString> url
        = co_await backend::uploadData(m_firebase, std::move(storagePath), std::move(bytes));
    if (!self)
        co_return;
    // Cleared before the outcome is looked at, so a failed upload also lets the student pick
    // again.
    m_engine->setUploading(false);
    if (url)
        m_engine->attachImage(*url);
    else
        kit::ivraToast(this, _x(QStringLiteral("upload_fail")), true);
}

void IvraChatPage::copy(const QString &text)
{
    // Math becomes plain text first, then the bold marks go: "**Answer:** 4" is copied as "Answer:
    // 4".
    m_devices.device.clipboard().setText(kit::ivraMathPlain(text).remove(QStringLiteral("**")));
    m_devices.device.haptics().selectionClick();
    kit::ivraToast(this, _x(QStringLiteral("copied")));
}

// Waits twice, for the sheet and for the document, and looks at the page after both. The engine is
// touched in the last step alone, so closing the sheet, a failed read or an unusable document
// leaves the present chat as it was.
QCoro::Task<> IvraChatPage::openHistory()
{
    QPointer<IvraChatPage> self(this);
    m_view->input()->clearFocus();
    const std::optional<QString> id
        = co_await ivraShowHistorySheet(this, m_store, m_user, &m_devices.device.haptics(), &m_clock);
    if (!self || !id)
        co_return;
    const Result<firebase::DocumentSnapshot> read = co_await ivraConversationRef(*m_store, *id).get();
    if (!self)
        co_return;
    if (!read) {
        kit::ivraToast(this, _x(QStringLiteral("err")), true);
        co_return;
    }
    // A conversation that is gone or empty ends quietly, unlike a failed read, which shows a
    // toast.
    if (!read->exists || read->data.isEmpty())
        co_return;
    std::optional<IvraRestoredChat> restored = ivraRestoreConversation(read->data);
    if (!restored) {
        kit::ivraToast(this, _x(QStringLiteral("err")), true);
        co_return;
    }
    m_engine->restore(read->reference, restored->created, std::move(restored->topic), std::move(restored->messages));
}

bool IvraChatPage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter sends; Shift+Enter is a new line.
    if (watched == m_view->input() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            send();
            // Consumes the key even when the engine refused the message; otherwise the text edit
            // would add a new line.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IvraChatPage::mousePressEvent(QMouseEvent *event)
{
    // Qt passes a press up to the page when no child accepts it, so a tap on empty space takes the
    // focus from the input.
    m_view->input()->clearFocus();
    QWidget::mousePressEvent(event);
}

void IvraChatPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view is in no layout, so it is fitted to the page by hand here.
    m_view->setGeometry(rect());
}

} // namespace ivra::chat
