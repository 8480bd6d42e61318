#pragma once

#include "live_protocol.h"

#include <study_sets/api/live_request.h>

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/subscription.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace ivra {
class Timer;
}

namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::shell {
class FFParameters;
}

namespace ivra::study {

class LiveOrb;

// "ivraLive": uploads the source of a parked request, asks the server to write the set into
// the document, follows the document and shows a waiting view, a failure view with retry, or
// the player as soon as items exist. Reopened without a request (a notification, a restart) it
// only follows the document.
class IvraLiveStudyPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 2800;
    static constexpr int kReopenCheckMs = 8000;
    // After the call has returned, this long without a single item and without any change of
    // the document ends the wait.
    static constexpr int kStallMs = 120'000;
    static constexpr int kSwitchMs = 520;

    enum class View { Waiting, Failed, Player };

    IvraLiveStudyPage(QWidget *parent, bool quiz, QString id);
    ~IvraLiveStudyPage() override;

    // The route's page: "kind" ("cards" for flashcards, anything else a quiz) and "id".
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params);
    [[nodiscard]] static bool isOnScreen(const QString &id);

    [[nodiscard]] View view() const;
    [[nodiscard]] const std::optional<QString> &error() const { return m_error; }
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] int made() const { return m_doc.made; }
    [[nodiscard]] const LiveDocument &document() const { return m_doc; }
    [[nodiscard]] int expected() const { return m_expected; }
    [[nodiscard]] bool startedHere() const { return m_req.has_value(); }
    [[nodiscard]] bool isHolding() const { return m_holding; }
    [[nodiscard]] bool isUploading() const { return m_uploading; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool counted() const { return m_counted; }
    [[nodiscard]] QWidget *currentView() const;

    // The failure view's buttons.
    QCoro::Task<> retry();
    void close();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> start();
    static QCoro::Task<> callServer(QPointer<IvraLiveStudyPage> self, bool quiz, ValueMap data, qint64 startMs);
    void afterCall(std::optional<QString> error);
    void onSnap(const firebase::DocumentSnapshot &snapshot);
    void onStreamError(const Error &error);
    void countOnce();
    void syncWidgetCardsOnce();
    // A set that failed after some items: live mode ends with those, and the student hears why.
    void endWithWhatWasMade();
    void holdBackground();
    void releaseBackground();
    void setError(QString code);
    void render();
    [[nodiscard]] QString key() const;
    [[nodiscard]] QWidget *buildWaiting();
    [[nodiscard]] QWidget *buildFailure();
    [[nodiscard]] QWidget *buildPlayer();
    void updatePlayer();
    void updateWaiting();
    [[nodiscard]] bool lecture() const;

    bool m_quiz;
    QString m_id;
    firebase::DocumentRef m_ref;
    std::optional<IvraLiveRequest> m_req;
    Subscription m_sub;
    Timer *m_ticker;
    Timer *m_stall;
    int m_tick = 0;
    bool m_uploading = false;
    double m_progress = 0;
    bool m_sent = false;
    std::optional<QString> m_fileUrl;
    std::optional<QString> m_error;
    bool m_seen = false;
    bool m_holding = false;
    bool m_counted = false;
    bool m_shortShown = false;
    bool m_synced = false;
    bool m_calling = false; // the generation call is under way
    bool m_serverWorking = false; // the document was last seen neither done nor failed
    int m_expected = 0;
    LiveDocument m_doc;

    QWidget *m_backdrop;
    ui::CrossFadeSwitcher *m_switcher;
    QPointer<LiveOrb> m_orb;
    QPointer<QLabel> m_status;
    QPointer<QWidget> m_departure;
    QPointer<QWidget> m_player;
    QPointer<QWidget> m_leftToast;
};

} // namespace ivra::study
