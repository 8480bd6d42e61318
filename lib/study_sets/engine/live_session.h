#pragma once

#include "live_protocol.h"

#include <study_sets/engine/api/live_request.h>

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/clock.h>
#include <core/error.h>
#include <core/subscription.h>
#include <core/value.h>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ivra::study {

// What a live session reaches outside itself: the storage the source goes to, the generation
// call, the documents the server writes and the student's account. The app composes the real
// one; a test puts fakes in.
struct LiveSessionContext {
    // Stores the request's source at path, reporting the fraction written; its download URL.
    std::function<QCoro::Task<Result<QString>>(IvraLiveRequest, QString path, std::function<void(double)>)> upload;
    // The callable function by name; the wait ends when owner goes.
    using CallFunction = std::function<QCoro::Task<Result<Value>>(QString name, Value data, const QObject *owner)>;
    CallFunction call;
    // The generation document of a quiz (true) or of a flashcard set.
    std::function<firebase::DocumentRef(bool quiz, QString id)> document;
    // The signed-in student's id, named in the upload's path.
    std::function<QString()> uid;
    // The interface language the set is written in.
    std::function<QString()> locale;
    // Counts a set started here once it has items: today's tally and the student's counter.
    std::function<void(bool quiz)> countMade;
    // A flashcard set is complete with cards; told once.
    std::function<void()> cardsFinished;
};

// A live generation without widgets: uploads the source of the request it was given, asks the
// server to write the set into its document, follows the document and decides when the wait has
// failed. Started without a request (a notification, a restart) it only follows the document.
// The page shows it and plays what it reports: feedback, toasts, the background hold.
class IvraLiveSession final : public QObject {
    Q_OBJECT
public:
    static constexpr int kReopenCheckMs = 8000;
    // After the call has returned, this long without a single item and without any change of
    // the document ends the wait.
    static constexpr int kStallMs = 120'000;
    // The server writes the document as soon as the call reaches it: a call this long out with
    // the document never seen means the service cannot be reached (told, the wait goes on).
    static constexpr int kUnansweredMs = 15'000;

    // Where the request of this session is.
    enum class Phase {
        Idle, // not started, started elsewhere, or its upload failed
        Uploading,
        Calling, // the generation call is out
        Answered, // the call has returned; its result arrives through the document
    };

    // clock stamps the upload's path and times a failed call.
    IvraLiveSession(QObject *parent, bool quiz, QString id, std::optional<IvraLiveRequest> request,
        LiveSessionContext context, const Clock &clock);

    [[nodiscard]] bool quiz() const { return m_quiz; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] const std::optional<IvraLiveRequest> &request() const { return m_req; }
    [[nodiscard]] bool startedHere() const { return m_req.has_value(); }
    // The request's source is a lecture.
    [[nodiscard]] bool lecture() const;
    [[nodiscard]] bool isUploading() const { return m_phase == Phase::Uploading; }
    [[nodiscard]] double progress() const { return m_progress; }
    // The source has reached the server (or was never ours to send).
    [[nodiscard]] bool sent() const { return !startedHere() || m_fileUrl.has_value(); }
    // The document has been seen since the last start.
    [[nodiscard]] bool seen() const { return m_seen; }
    // The call has been out kUnansweredMs and the document is still unseen.
    [[nodiscard]] bool unanswered() const { return m_unanswered; }
    [[nodiscard]] const std::optional<QString> &error() const { return m_error; }
    [[nodiscard]] bool hasError() const { return m_error.has_value(); }
    [[nodiscard]] const LiveDocument &document() const { return m_doc; }
    [[nodiscard]] int made() const { return m_doc.made; }
    [[nodiscard]] int expected() const { return m_expected; }
    [[nodiscard]] bool counted() const { return m_counted; }
    // The app should keep running in the background: from the start until the server has it.
    [[nodiscard]] bool isHolding() const { return m_holding; }

    // Tries again after a failure: waits again while the first generation still runs, else
    // starts over without repeating a finished upload.
    QCoro::Task<> retry();

Q_SIGNALS:
    // Anything shown changed.
    void changed();
    // The upload's fraction moved.
    void progressed();
    // The source is on the server.
    void uploaded();
    // The first items arrived.
    void firstItems();
    // The wait ended with an error (before changed()).
    void failed();
    void holdingChanged(bool holding);
    // The server made fewer items than its own target; said once.
    void shortSet(int made);
    // The set failed after some items: it ends with those.
    void endedWithWhatWasMade(int made);

private:
    QCoro::Task<> start();
    static QCoro::Task<> callServer(QPointer<IvraLiveSession> self, ValueMap data, qint64 startMs);
    void afterCall(std::optional<QString> error);
    void onSnap(const firebase::DocumentSnapshot &snapshot);
    void onStreamError(const Error &error);
    void countOnce();
    void endWithWhatWasMade();
    void setHolding(bool holding);
    void setError(QString code);

    bool m_quiz;
    QString m_id;
    std::optional<IvraLiveRequest> m_req;
    LiveSessionContext m_context;
    const Clock &m_clock;
    Subscription m_sub;
    Timer m_stall;
    Timer m_silence;
    Phase m_phase = Phase::Idle;
    double m_progress = 0;
    std::optional<QString> m_fileUrl;
    std::optional<QString> m_error;
    bool m_seen = false;
    bool m_unanswered = false;
    bool m_serverWorking = false; // the document was last seen neither done nor failed
    bool m_holding = false;
    // Said or done once per session.
    bool m_counted = false;
    bool m_shortTold = false;
    bool m_cardsTold = false;
    int m_expected = 0;
    LiveDocument m_doc;
};

} // namespace ivra::study
