#include "live_session.h"

#include <study_sets/study_sets_log.h>

#include <core/log.h>
#include <core/owned_delay.h>

namespace ivra::study {

namespace {

// An empty id names no document: a session started without one follows an id that never exists,
// so the check after 8 s ends its wait.
const QString kNoDocument = QStringLiteral("-");

} // namespace

IvraLiveSession::IvraLiveSession(QObject *parent, bool quiz, QString id, std::optional<IvraLiveRequest> request,
    LiveSessionContext context, const Clock &clock)
    : QObject(parent)
    , m_quiz(quiz)
    , m_id(std::move(id))
    , m_req(std::move(request))
    , m_context(std::move(context))
    , m_clock(clock)
    , m_stall(this)
    , m_silence(this)
    , m_expected(m_req ? m_req->count : 0)
{
    m_sub = m_context.document(m_quiz, m_id.isEmpty() ? kNoDocument : m_id)
                .snapshots()
                .listen([this](const firebase::DocumentSnapshot &snapshot) { onSnap(snapshot); },
                    [this](const Error &error) { onStreamError(error); });
    m_stall.setSingleShot(true);
    m_silence.setSingleShot(true);
    connect(&m_silence, &Timer::timeout, this, [this] {
        if (m_seen || hasError())
            return;
        m_unanswered = true;
        Q_EMIT changed();
    });
    connect(&m_stall, &Timer::timeout, this, [this] {
        if (m_doc.made == 0 && !hasError())
            setError(LiveProtocol::kTimeout);
    });
    if (startedHere()) {
        singleShot(0, this, [this] { start(); });
    } else {
        singleShot(kReopenCheckMs, this, [this] {
            if (!m_seen && !hasError())
                setError(LiveProtocol::kAiFailed);
        });
    }
}

bool IvraLiveSession::lecture() const
{
    return m_req && m_req->source == QLatin1String("lecture");
}

void IvraLiveSession::setHolding(bool holding)
{
    if (m_holding == holding)
        return;
    m_holding = holding;
    Q_EMIT holdingChanged(holding);
}

void IvraLiveSession::setError(QString code)
{
    m_error = std::move(code);
    Q_EMIT failed();
    Q_EMIT changed();
}

QCoro::Task<> IvraLiveSession::start()
{
    QPointer self(this);
    const QString locale = m_context.locale();
    setHolding(true);
    m_error.reset();
    m_doc.status.clear();
    m_stall.stop();
    Q_EMIT changed();

    if (!m_fileUrl) {
        m_phase = Phase::Uploading;
        m_progress = 0;
        Q_EMIT progressed();
        // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
        QString path = LiveProtocol::uploadPath(m_context.uid(), m_clock.nowMicros(), m_req->fileName);
        IvraLiveRequest source = *m_req;
        std::function<void(double)> onProgress = [self](double fraction) {
            if (!self)
                return;
            self->m_progress = fraction;
            Q_EMIT self->progressed();
        };
        const Result<QString> url
            = co_await m_context.upload(std::move(source), std::move(path), std::move(onProgress));
        if (!self)
            co_return; // the call is made only by a session still on screen
        if (!url) {
            setHolding(false);
            m_phase = Phase::Idle;
            setError(LiveProtocol::kUploadFailed);
            co_return;
        }
        m_fileUrl = *url;
        m_phase = Phase::Calling;
        Q_EMIT uploaded();
        Q_EMIT changed();
    }
    // Not awaited: results arrive through the document.
    callServer(self, LiveProtocol::callData(*m_req, m_id, *m_fileUrl, locale), m_clock.elapsedMs());
}

QCoro::Task<> IvraLiveSession::callServer(QPointer<IvraLiveSession> self, ValueMap data, qint64 startMs)
{
    // Copied out: the session may go while the call runs, and the call with it.
    const auto call = self->m_context.call;
    self->m_phase = Phase::Calling;
    if (!self->m_seen)
        self->m_silence.start(kUnansweredMs);
    const Result<Value> answer
        = co_await call(LiveProtocol::callName(self->m_quiz), Value(std::move(data)), self.data());
    if (!self)
        co_return;
    self->m_phase = Phase::Answered;
    self->setHolding(false);
    if (answer) {
        self->afterCall(LiveProtocol::answerError(*answer));
        co_return;
    }
    const QString code = LiveProtocol::callErrorCode(answer.error());
    co_await delay(LiveProtocol::callFailureDelayMs(self->m_clock.elapsedMs() - startMs), self.data());
    if (self && self->m_doc.made == 0 && !self->m_seen && !self->hasError())
        self->setError(code);
}

void IvraLiveSession::afterCall(std::optional<QString> error)
{
    if (m_doc.made > 0)
        return;
    if (error) {
        setError(*error);
        return;
    }
    // The server has answered; a document that never fills would otherwise keep the wait open.
    if (!hasError())
        m_stall.start(kStallMs);
}

QCoro::Task<> IvraLiveSession::retry()
{
    if (m_phase == Phase::Calling || m_serverWorking) {
        // The first generation still runs for this document: wait for it again instead of
        // starting a second one.
        m_error.reset();
        if (m_phase != Phase::Calling)
            m_stall.start(kStallMs);
        Q_EMIT changed();
        co_return;
    }
    m_seen = false;
    co_await start();
}

void IvraLiveSession::onStreamError(const Error &error)
{
    log(lcStudySets(), QStringLiteral("ivraLive: document stream failed: ") + error.message);
    if (m_doc.made == 0 && !hasError())
        setError(LiveProtocol::callErrorCode(error));
}

void IvraLiveSession::onSnap(const firebase::DocumentSnapshot &snapshot)
{
    m_serverWorking = false;
    if (!snapshot.exists) {
        if (m_seen && m_doc.made == 0 && !hasError())
            setError(LiveProtocol::kAiFailed);
        return;
    }
    m_seen = true;
    m_unanswered = false;
    m_silence.stop();
    setHolding(false);
    LiveDocument doc = LiveProtocol::read(snapshot.data, m_quiz);
    if (doc.failed()) {
        if (m_doc.made == 0)
            setError(doc.error);
        else
            endWithWhatWasMade();
        return;
    }
    m_serverWorking = !doc.done();
    // Any change shows the server still at work, so the wait for the first item starts over.
    if (m_stall.isActive())
        m_stall.start(kStallMs);
    const int before = m_doc.made;
    if (doc.target)
        m_expected = *doc.target;
    m_doc = std::move(doc);
    if (before == 0 && m_doc.made > 0) {
        m_stall.stop();
        m_error.reset();
        Q_EMIT firstItems();
    }
    if (m_doc.done() && m_doc.made == 0 && !hasError())
        m_error = LiveProtocol::kAiFailed; // finished with nothing to show: no reason to wait on
    countOnce();
    if (!m_quiz && !m_cardsTold && m_doc.done() && m_doc.made > 0) {
        m_cardsTold = true;
        m_context.cardsFinished();
    }
    // Only the server's own target tells a short set; the requested count does not.
    if (m_doc.done() && m_doc.target && m_doc.made > 0 && m_doc.made < *m_doc.target && !m_shortTold) {
        m_shortTold = true;
        Q_EMIT shortSet(m_doc.made);
    }
    Q_EMIT changed();
}

void IvraLiveSession::countOnce()
{
    if (m_counted || m_doc.made == 0 || !m_req)
        return;
    m_counted = true;
    m_context.countMade(m_quiz);
}

void IvraLiveSession::endWithWhatWasMade()
{
    // The players would otherwise wait for items that never come.
    if (m_doc.done())
        return;
    m_doc.status = QStringLiteral("done");
    m_expected = m_doc.made;
    Q_EMIT endedWithWhatWasMade(m_doc.made);
    Q_EMIT changed();
}

} // namespace ivra::study
