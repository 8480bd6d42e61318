/*
 * Stores audio bytes as temporary files and plays them through the media library's player. A load
 * sets the player's source and then waits on a watcher that turns the player's signals and two
 * timers into a single result. The player's completion and failure signals are passed on to the
 * owner, with a flag separating failures of playback from failures of loading. Stored paths are
 * remembered so that the files can be deleted on request or at destruction.
 */
#include "wb_audio.h"
#include "wb_temp_files.h"

#include <core/clock.h>
#include <core/own_file.h>
#include <media/media.h>

#include <QFile>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include <atomic>

namespace ivra::whiteboard {

namespace {

using media::AudioPlayer;
using media::PlaybackState;
using LoadResult = Result<std::optional<std::chrono::milliseconds>>;

// Shared by every player of the process, so two players storing in the same millisecond
// never write over each other's file.
std::atomic<qint64> g_fileCounter { 0 };

// How long a loaded file may keep its duration to itself before it counts as unknown.
constexpr int kDurationWaitMs = 1500;

// Follows one load of the player to its end: loaded with a duration, loaded without one,
// failed, or out of time. Owned by the waiting coroutine.
class LoadWatch final : public QObject {
    Q_OBJECT
public:
    explicit LoadWatch(AudioPlayer *player)
        : m_player(player)
        , m_deadline(this)
        , m_durationWait(this)
    {
        m_deadline.setSingleShot(true);
        m_durationWait.setSingleShot(true);
        connect(&m_deadline, &Timer::timeout, this, [this] {
            finish(Error { codes::kDeadlineExceeded, QStringLiteral("The audio did not load in time."), {} });
        });
        connect(&m_durationWait, &Timer::timeout, this, [this] { finish(std::optional<std::chrono::milliseconds>()); });
        connect(player, &AudioPlayer::stateChanged, this, &LoadWatch::check);
        connect(player, &AudioPlayer::durationChanged, this, &LoadWatch::check);
        connect(player, &AudioPlayer::errorOccurred, this, [this](const Error &error) { finish(error); });
        connect(player, &QObject::destroyed, this, [this] {
            finish(Error { QStringLiteral("cancelled"), QStringLiteral("The player was released."), {} });
        });
        m_deadline.start(WbAudio::kLoadTimeoutMs);
        // The player may have left the loading state before the connections were made, so its
        // present state is looked at once here. This can finish the watch inside the constructor,
        // before anyone can listen to finished().
        check();
    }

    [[nodiscard]] const std::optional<LoadResult> &result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    void check()
    {
        if (m_result || !m_player || m_player->state() == PlaybackState::Loading)
            return;
        if (m_player->state() == PlaybackState::Idle)
            return; // the error that made it idle arrives as errorOccurred
        // A known duration ends the load at once. Without one, a wait of 1500 ms starts, during
        // which durationChanged can still bring it here: a duration of 42000 gives 42 s, while
        // silence gives success with no duration. The isActive() test keeps further state changes
        // from restarting the wait.
        if (m_player->duration() > 0)
            finish(std::optional(std::chrono::milliseconds(m_player->duration())));
        else if (!m_durationWait.isActive())
            m_durationWait.start(kDurationWaitMs);
    }

    void finish(LoadResult result)
    {
        // The first outcome wins; a late timer or player signal cannot replace it. The result is
        // set before the signal goes out, so whoever wakes up finds it filled.
        if (m_result)
            return;
        m_result = std::move(result);
        m_deadline.stop();
        m_durationWait.stop();
        Q_EMIT finished();
    }

    QPointer<AudioPlayer> m_player;
    Timer m_deadline;
    Timer m_durationWait;
    std::optional<LoadResult> m_result;
};

class NativeWbAudio final : public WbAudio {
    Q_OBJECT
public:
    NativeWbAudio(media::Media &media, const Clock &clock, QObject *parent)
        : WbAudio(parent)
        , m_player(media.createAudioPlayer(this))
        , m_clock(clock)
    {
        connect(m_player, &AudioPlayer::completed, this, [this] {
            // Cleared before the signal, so a slot that calls play() again keeps its new flag.
            m_started = false;
            Q_EMIT completed();
        });
        // A failure while loading is the load's own result.
        connect(m_player, &AudioPlayer::errorOccurred, this, [this](const Error &error) {
            // The exchange lets one failure through for each play(); further errors stay quiet
            // until playback is started again.
            if (std::exchange(m_started, false))
                Q_EMIT failed(error);
        });
    }

    ~NativeWbAudio() override { deleteStored(); }

    QCoro::Task<Result<QString>> store(QByteArray bytes) override
    {
        const qint64 n = g_fileCounter++;
        // The name joins the clock's milliseconds and the counter: 1700000000123456 µs with
        // counter 0 gives 1700000000123_0.mp3.
        const Result<QString> path = wbTempPath(QStringLiteral("%1_%2.mp3").arg(m_clock.nowMicros() / 1000).arg(n));
        if (!path)
            co_return path.error();
        QFile file;
        if (const Result<void> created = createOwnFile(file, *path); !created)
            co_return created.error();
        // Writes are buffered, so a full disk may show only at the flush. The error text is taken
        // before remove(), which can reset it, and the partial file does not stay behind.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const Error error { QStringLiteral("io-error"), file.errorString(), {} };
            file.remove();
            co_return error;
        }
        file.close();
        // Listed only once completely written; deleteStored() works from this list.
        m_stored << *path;
        co_return *path;
    }

    QCoro::Task<LoadResult> load(QString path) override
    {
        QPointer self(this);
        // Errors from here on belong to the load, not to the playback before it.
        m_started = false;
        m_player->setSource(QUrl::fromLocalFile(path));
        const auto watch = std::make_unique<LoadWatch>(m_player);
        // A watch that finished in its constructor has already sent its signal, so waiting for it
        // now would never end.
        if (!watch->result())
            co_await qCoro(watch.get(), &LoadWatch::finished);
        // This object may have been destroyed during the wait; self is a local QPointer and can
        // still be tested then.
        if (!self)
            co_return Error { QStringLiteral("cancelled"), QStringLiteral("The player was released."), {} };
        co_return *watch->result();
    }

    bool play() override
    {
        // Set before playing, so an error raised inside play() is already reported through
        // failed(). Pausing leaves it set; stopping clears it.
        m_started = true;
        m_player->play();
        return true;
    }

    void pause() override { m_player->pause(); }
    void stop() override
    {
        m_started = false;
        m_player->stop();
    }
    void setVolume(double volume) override { m_player->setVolume(volume); }

    [[nodiscard]] std::chrono::milliseconds position() const override
    {
        return std::chrono::milliseconds(m_player->position());
    }

    void deleteStored() override
    {
        // The player lets go of a stored file before it is deleted, since some platforms refuse to
        // remove an open file. A source that was not stored here is left alone.
        if (m_stored.contains(m_player->source().toLocalFile()))
            m_player->setSource(QUrl());
        // The exchange empties the list, so a second call, such as the destructor's, finds nothing
        // to delete.
        for (const QString &path : std::exchange(m_stored, {}))
            QFile::remove(path);
    }

private:
    AudioPlayer *m_player;
    // Kept by reference, so the clock must outlive this object.
    const Clock &m_clock;
    QStringList m_stored;
    bool m_started = false; // played and not yet ended or stopped
};

} // namespace

WbAudio *createWbAudio(media::Media &media, const Clock &clock, QObject *parent)
{
    return new NativeWbAudio(media, clock, parent);
}

} // namespace ivra::whiteboard

#include "wb_audio.moc"
