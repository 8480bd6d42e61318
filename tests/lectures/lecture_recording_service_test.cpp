/*
 * Runs LectureRecordingService against a fake recorder, store, device and clock. Audio grows in a
 * file of the ChunkSpool, is closed as a chunk about every 60 seconds, is uploaded with retries,
 * and its URL then joins the lecture's audioURLs. What is not delivered stays in the spool, where
 * uploadSpooled() of a later service finds it. Many tests compare the stored audio with pattern()
 * over the bytes the recorder delivered, so that lost, doubled or swapped audio shows. A killed
 * app is played by destroying the service, in some tests with a copy of the spool taken just
 * before.
 */
#include "recording_fixture.h"

#include <lectures/engine/recording/chunk_spool.h>
#include <lectures/engine/recording/completion.h>

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QUrl>

#include <functional>
#include <random>

#include <sys/stat.h>

namespace ivra::lectures::test {
namespace {

using media::FakeAudioRecorder;
using Service = LectureRecordingService;

// Sixty seconds of audio make 600 of these blocks, so one block lasts 100 ms.
constexpr qint64 kBlockBytes = FakeAudioRecorder::kBlockMs * FakeAudioRecorder::kBytesPerMs;

// The bytes the fake recorder delivers between two offsets, counted from its first byte.
QByteArray pattern(qint64 from, qint64 to)
{
    return FakeAudioRecorder::pattern(from, to);
}

// Audio bytes without the WAV header. The test store's URLs are local files; a missing file has
// size 0 and gives a negative number, which matches no expected length.
qint64 chunkBytes(const QString &url)
{
    return QFileInfo(QUrl(url).toLocalFile()).size() - kWavHeaderBytes;
}

// --- chunking, pausing, stopping ---------------------------------------------------------

TEST_F(RecordingTest, ChunkEndsBeforeTheFirstBlockAfterTheTimerFired)
{
    startRecording();
    // 150 s make three chunks: two closed by the timer and the last 30 s closed by the stop.
    fakeClock->advance(150'000);
    EXPECT_EQ(finish(service->stop()), 0);

    const QStringList urls = audioURLs(lecture);
    ASSERT_EQ(urls.size(), 3);
    // The timer fires at 60 s before that moment's block, which then opens chunk 1.
    EXPECT_EQ(chunkBytes(urls[0]), 599 * kBlockBytes);
    // Chunk 1 is a full 600 blocks because both its ends lie one block early: it starts with the
    // block of the 60 s mark and ends before that of the 120 s mark.
    EXPECT_EQ(chunkBytes(urls[1]), 600 * kBlockBytes);
    for (int i = 0; i < urls.size(); ++i)
        EXPECT_EQ(chunkIndexIn(urls[i]), i);
    EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered()));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Continuous lecture recording started.")));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Uploading lecture chunk 000001...")));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Lecture chunk 000002 uploaded.")));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Continuous lecture recording stopped.")));
    // A chunk leaves the spool once it is delivered, so after a complete stop no chunk waits
    // there.
    EXPECT_TRUE(service->spool().paths().isEmpty());
}

TEST_F(RecordingTest, StreamIsAskedForSixteenKilohertzMonoWithProcessingOff)
{
    startRecording();
    const auto &config = recorder().lastConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->sampleRate, 16000);
    EXPECT_EQ(config->numChannels, 1);
    EXPECT_EQ(config->bitRate, 128000);
    // Fails if any one of the three is on.
    EXPECT_FALSE(config->autoGain || config->echoCancel || config->noiseSuppress);
}

TEST_F(RecordingTest, PauseSavesThePartialChunkAndDropsWhatIsHeardWhilePaused)
{
    startRecording();
    fakeClock->advance(30'000);
    finish(service->pause());
    const qint64 pausedAt = recorder().bytesDelivered();

    fakeClock->advance(10'000);
    EXPECT_EQ(audioURLs(lecture).size(), 1); // the partial chunk went at once
    const qint64 resumedAt = recorder().bytesDelivered();
    EXPECT_GT(resumedAt, pausedAt); // the microphone kept going
    finish(service->resume());
    // The next chunk lasts 60 s from the resume, not from the start.
    fakeClock->advance(59'000);
    EXPECT_EQ(audioURLs(lecture).size(), 1);
    // Now 60.1 s after the resume: the timer has fired at 60 s and the chunk has been closed and
    // sent.
    fakeClock->advance(1'100);
    EXPECT_EQ(audioURLs(lecture).size(), 2);
    EXPECT_EQ(finish(service->stop()), 0);

    // Two spans with a hole between them: the ten seconds delivered during the pause are in no
    // chunk.
    EXPECT_EQ(storedAudio(lecture), pattern(0, pausedAt) + pattern(resumedAt, recorder().bytesDelivered()));
}

TEST_F(RecordingTest, StopKeepsTheBlocksThatArriveUntilTheStreamEnds)
{
    struct Case {
        const char *name;
        int stopDelayMs;
        bool hang;
        qint64 maxStopMs;
    };
    // The fake clock measures how long stop() takes. A stream that reports its end is waited for
    // just that long, plus a margin; one that never does is given up after kStreamEndWaitMs.
    const Case cases[] = {
        { "stream ends at once", 0, false, 200 },
        { "stream ends 300 ms later", 300, false, 600 },
        { "stream never ends", 0, true, Service::kStreamEndWaitMs + 300 },
    };
    for (const Case &c : cases) {
        lecture = newLecture();
        startRecording();
        recorder().setStopDelay(c.stopDelayMs);
        recorder().setHangOnStop(c.hang);
        fakeClock->advance(5'000);
        const qint64 before = recorder().bytesDelivered();
        const qint64 stopAt = fakeClock->elapsedMs();
        EXPECT_EQ(finish(service->stop()), 0) << c.name;
        EXPECT_LE(fakeClock->elapsedMs() - stopAt, c.maxStopMs) << c.name;
        // With a delay of 300 ms, 300 ms of audio still arrive after stop() was called, and the
        // next check wants them stored as well. In the other two cases nothing more arrives.
        EXPECT_EQ(recorder().bytesDelivered() - before, c.stopDelayMs * FakeAudioRecorder::kBytesPerMs) << c.name;
        EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered())) << c.name;
        recorder().setHangOnStop(false);
        // The next case counts its bytes from 0 again, so it gets a service of its own.
        service = makeService();
    }
}

TEST_F(RecordingTest, StopRightAfterStartLeavesTheDocumentAlone)
{
    startRecording();
    // The stop follows the start directly, with no audio to save. No empty chunk is uploaded, and
    // the document does not even get an empty audioURLs field.
    EXPECT_EQ(finish(service->stop()), 0);
    EXPECT_FALSE(finishRead(lecture).contains(QStringLiteral("audioURLs")));
    EXPECT_EQ(store->puts, 0);
}

TEST_F(RecordingTest, StartWhileRecordingChangesNothing)
{
    startRecording();
    // One second into chunk 1, so that a restart, which would fall back to chunk 0, could be
    // noticed.
    fakeClock->advance(61'000);
    EXPECT_EQ(service->chunkIndex(), 1);
    // The call answers ok although it is for another lecture: the running recording simply goes
    // on.
    EXPECT_TRUE(finish(service->start(newLecture())).ok());
    EXPECT_EQ(service->chunkIndex(), 1);
    EXPECT_EQ(recorder().startCount(), 1);
}

TEST_F(RecordingTest, RefusedMicrophoneFailsWithAClearMessageAndChangesNothing)
{
    struct Case {
        Error answer;
        QString message;
    };
    // A refusal gets the service's own wording in place of the recorder's "refused", while the
    // message for a missing microphone is passed on as it is.
    const Case cases[] = {
        { Error { QStringLiteral("denied"), QStringLiteral("refused"), {} },
            QStringLiteral("Microphone permission denied.") },
        { Error { media::kNoMicrophone, QStringLiteral("No microphone: this computer has no audio input device."), {} },
            QStringLiteral("No microphone: this computer has no audio input device.") },
    };
    // Both cases use the same service, so a refused start must leave it idle and able to be
    // started again.
    for (const Case &c : cases) {
        recorder().setPermission(c.answer);
        const Result<void> started = finish(service->start(lecture));
        ASSERT_FALSE(started.ok());
        EXPECT_EQ(started.error().message, c.message);
        EXPECT_FALSE(service->isRecording());
        EXPECT_EQ(recorder().startCount(), 0);
    }
}

// --- interruptions -----------------------------------------------------------------------

TEST_F(RecordingTest, SilenceIsCaughtByTheWatchdogAndRecoveryIsRetriedEveryFiveSeconds)
{
    startRecording();
    const qint64 t0 = fakeClock->elapsedMs();
    fakeClock->advance(10'000);
    recorder().setSilent(true);
    fakeClock->advance(5'900); // 5.9 s after the last block; the 14 s tick saw exactly 4 s
    EXPECT_FALSE(service->interrupted().value());
    // The watchdog looks every two seconds. The tick at 16 s finds 6 s of silence, while the 4 s
    // seen at 14 s were not yet enough.
    fakeClock->advance(100);
    EXPECT_TRUE(service->interrupted().value());
    EXPECT_EQ(linesWith(QStringLiteral("Lecture recording interrupted; saving and waiting to resume.")), 1);
    // The ten seconds before the silence are closed as a chunk at the interruption, without
    // waiting for the 60 s timer.
    EXPECT_EQ(audioURLs(lecture).size(), 1); // what came before is saved at once

    // Attempts begin at 16 s, 22 s and 28 s; each restarts the stream 1.5 s in.
    const struct {
        // Milliseconds since the start of the recording. The values sit on both sides of a
        // restart: at 17'499 there is still one start, at 17'500 there are two.
        qint64 at;
        int starts;
    } steps[] = { { 17'499, 1 }, { 17'500, 2 }, { 23'499, 2 }, { 23'500, 3 }, { 29'500, 4 } };
    for (const auto &step : steps) {
        // Turns the moment into a step from now: the first step is 17'499 - 16'000 = 1'499 ms.
        fakeClock->advance(t0 + step.at - fakeClock->elapsedMs());
        EXPECT_EQ(recorder().startCount(), step.starts) << step.at;
    }
    recorder().setSilent(false);
    fakeClock->advance(3'000);
    EXPECT_FALSE(service->interrupted().value());
    EXPECT_EQ(finish(service->stop()), 0);
    EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered()));
}

TEST_F(RecordingTest, RecorderPausedByTheSystemIsResumedByRecovery)
{
    startRecording();
    fakeClock->advance(10'000);
    recorder().pauseBySystem();
    // A pause by the system is reported by the recorder, so it counts as an interruption at once,
    // without the seconds of silence the watchdog needs.
    EXPECT_TRUE(service->interrupted().value());
    fakeClock->advance(2'000); // the next watchdog tick starts a recovery, which resumes the recorder
    EXPECT_EQ(recorder().resumeCount(), 1);
    fakeClock->advance(1'500);
    EXPECT_FALSE(service->interrupted().value());
    EXPECT_TRUE(logLines.contains(QStringLiteral("Lecture recording resumed after interruption.")));
    // Resuming was enough: the stream was not started a second time.
    EXPECT_EQ(recorder().startCount(), 1);
}

TEST_F(RecordingTest, LostDeviceIsBroughtBackByRestartingTheStream)
{
    startRecording();
    fakeClock->advance(10'000);
    recorder().loseDevice();
    EXPECT_TRUE(logLines.contains(QStringLiteral("Lecture audio stream error: ")));
    fakeClock->advance(10'000);
    EXPECT_FALSE(service->interrupted().value());
    EXPECT_TRUE(logLines.contains(QStringLiteral("Lecture recording restarted after interruption.")));
    // Long enough for a chunk to close by the timer after the restart, so the stored audio covers
    // the seam and a chunk border.
    fakeClock->advance(60'000);
    EXPECT_EQ(finish(service->stop()), 0);
    EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered()));
}

TEST_F(RecordingTest, ReturningToTheForegroundAfterSilenceRecoversAtOnce)
{
    struct Case {
        const char *name;
        qint64 silentMs;
        bool recovers;
    };
    // Both silences are too short for the watchdog, which lets 4 s pass. The return to the
    // foreground is stricter, with its limit between 2 s and 3.5 s.
    const Case cases[] = { { "3.5 s of silence", 3'500, true }, { "2 s of silence", 2'000, false } };
    for (const Case &c : cases) {
        lecture = newLecture();
        startRecording();
        fakeClock->advance(10'000);
        recorder().setSilent(true);
        fakeClock->advance(c.silentMs);
        logLines.clear();
        fakeDevice->fakeLifecycle().setState(ui::AppLifecycleState::Inactive);
        fakeDevice->fakeLifecycle().setState(ui::AppLifecycleState::Resumed);
        // Read before the clock moves on: the recovery has to begin with the change of state
        // itself.
        EXPECT_EQ(service->interrupted().value(), c.recovers) << c.name;
        fakeClock->advance(1'500);
        // The stream was still silent 1.5 s into the recovery, so it was started again. Without a
        // recovery the first start remains the only one.
        EXPECT_EQ(recorder().startCount(), c.recovers ? 2 : 1) << c.name;
        recorder().setSilent(false);
        EXPECT_EQ(finish(service->stop()), 0);
        // The next case expects a start count of 1, which needs a new service and recorder.
        service = makeService();
    }
}

TEST_F(RecordingTest, ResumeWhileInterruptedRetriesAtOnce)
{
    startRecording();
    fakeClock->advance(10'000);
    recorder().setSilent(true);
    fakeClock->advance(6'000); // interrupted, first attempt under way
    // It is 19 s now, and the next attempt would come by itself at 22 s. The end of the
    // interruption checked below is therefore the work of resume().
    fakeClock->advance(3'000); // that attempt is over
    const int starts = recorder().startCount();
    recorder().setSilent(false);
    finish(service->resume());
    EXPECT_FALSE(service->interrupted().value());
    // Audio was flowing again, so the recovery had no need to restart the stream.
    EXPECT_EQ(recorder().startCount(), starts);
}

// --- uploads -----------------------------------------------------------------------------

TEST_F(RecordingTest, UploadThatFailsTwiceSucceedsOnTheThirdAttempt)
{
    startRecording();
    store->failPuts = 2;
    fakeClock->advance(60'100);
    EXPECT_TRUE(
        logLines.contains(QStringLiteral("Upload attempt 1 failed for chunk 000000: [unavailable] network gap")));
    // Chunk 0 closed at 60.0 s and failed at once. The second attempt is due at 62.0 s and,
    // failing too, is followed by the third at 66.0 s; the steps here stop 100 ms before each and
    // then reach it.
    fakeClock->advance(1'800);
    EXPECT_EQ(store->puts, 1); // waits 2 s
    fakeClock->advance(100);
    EXPECT_EQ(store->puts, 2);
    fakeClock->advance(3'900);
    EXPECT_EQ(store->puts, 2); // then 4 s
    fakeClock->advance(100);
    EXPECT_EQ(store->puts, 3);
    EXPECT_EQ(audioURLs(lecture).size(), 1);
    EXPECT_EQ(finish(service->stop()), 0);
    EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered()));
}

TEST_F(RecordingTest, ChunkThatFailsThreeTimesIsRetriedByStopAndLandsInItsPlace)
{
    startRecording();
    // Just enough failures to use up the three attempts of chunk 0, at 60, 62 and 66 s. Chunk 1,
    // closed at 120 s, meets a working store.
    store->failPuts = 3;
    fakeClock->advance(130'000);
    EXPECT_TRUE(logLines.contains(
        QStringLiteral("Lecture chunk upload error: Chunk 000000 failed after 3 attempts: [unavailable] network gap")));
    EXPECT_EQ(audioURLs(lecture).size(), 1); // chunk 1 went on regardless
    // Only chunk 0 is listed: paths() leaves out chunk 2, which is still growing.
    EXPECT_EQ(service->spool().paths(lecture.id()).size(), 1);

    EXPECT_EQ(finish(service->stop()), 0);
    const QStringList urls = audioURLs(lecture);
    ASSERT_EQ(urls.size(), 3);
    // Chunk 0 arrived after chunk 1 and still stands first, because the URLs are ordered by chunk
    // index and not by arrival.
    for (int i = 0; i < urls.size(); ++i)
        EXPECT_EQ(chunkIndexIn(urls[i]), i);
    EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered()));
    EXPECT_TRUE(service->spool().paths().isEmpty());
}

TEST_F(RecordingTest, StorageThatAlwaysFailsLeavesTheChunksForTheNextStart)
{
    startRecording();
    store->failAll = true;
    fakeClock->advance(130'000);
    // stop() returns how many chunks are still undelivered: two full ones and the last ten
    // seconds.
    EXPECT_EQ(finish(service->stop()), 3);
    EXPECT_TRUE(audioURLs(lecture).isEmpty());
    const qint64 delivered = recorder().bytesDelivered();

    // The next start of the app, with the network back.
    service = makeService();
    store->failAll = false;
    EXPECT_EQ(finish(service->uploadSpooled()), 0);
    EXPECT_EQ(audioURLs(lecture).size(), 3);
    EXPECT_EQ(storedAudio(lecture), pattern(0, delivered));
    EXPECT_TRUE(service->spool().isEmpty());
    // The later upload adds the audio but writes no timer field for a recording that was stopped
    // in the regular way.
    EXPECT_FALSE(finishRead(lecture).contains(QStringLiteral("timer"))) << "the sheet keeps a stopped one's length";
}

TEST_F(RecordingTest, ChunkOfAKilledUploadGoesAtTheNextStart)
{
    startRecording();
    // An upload begun at 60 s is not answered before 90 s, so it is still open when the service
    // goes at 61 s.
    store->holdMs = 30'000;
    fakeClock->advance(61'000); // chunk 0 is on its way
    ASSERT_EQ(store->puts, 1);
    const qint64 heard = recorder().bytesDelivered();
    service.reset(); // the app is killed
    // Well past the end of the held upload. Its answer finds no service, so no URL is written, and
    // the chunk has to be sent again from the spool.
    fakeClock->advance(60'000);
    EXPECT_TRUE(audioURLs(lecture).isEmpty());

    service = makeService();
    store->holdMs = 0;
    EXPECT_EQ(finish(service->uploadSpooled()), 0);
    EXPECT_EQ(storedAudio(lecture), pattern(0, heard)) << "chunk 0 and the second of chunk 1";
}

// Copies the spool as a killed app leaves it on disk: what the app handed to the system, none
// of what it still held.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // The path below the root is kept, so a service given the copy as its root finds
        // everything in its usual place.
        const QString file = files.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        ASSERT_TRUE(QFile::copy(file, target));
    }
}

TEST_F(RecordingTest, AKilledRecordingLosesAtMostTwoSeconds)
{
    QTemporaryDir disks;
    // A fixed seed, so that a failing kill comes back at the same moment on the next run.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> killAt(1'000, 200'000);
    for (int kill = 0; kill < 20; ++kill) {
        const QString onDisk = disks.filePath(QString::number(kill));
        lecture = newLecture();
        service = makeService();
        store->failAll = true; // nothing leaves before the kill
        startRecording();
        fakeClock->advance(killAt(random));
        const qint64 heard = recorder().bytesDelivered();
        // Copied while the service is still alive. Its destructor may write out what it still
        // holds, which a killed app could not do, so the copy has to come first.
        copyTree(spoolRoot(), onDisk);
        service.reset();
        // Removes the spool that the orderly end may have completed; the next service works on the
        // copy alone.
        ASSERT_TRUE(QDir(spoolRoot()).removeRecursively());
        service = std::make_unique<LectureRecordingService>(nullptr, context(onDisk));
        store->failAll = false;
        EXPECT_EQ(finish(service->uploadSpooled()), 0);
        const QByteArray kept = storedAudio(lecture);
        SCOPED_TRACE(testing::Message() << "kill " << kill << " after " << heard << " bytes");
        // What is kept has to be the beginning of what was heard, with no hole and nothing
        // foreign. The next check limits how much may be missing at its end.
        EXPECT_EQ(kept, pattern(0, kept.size()));
        EXPECT_GE(kept.size(), heard - 2 * kBytesPerSecond);
        // The length in milliseconds, from the bytes. Multiplying first keeps the fraction: half a
        // second of audio gives 500, not 0.
        EXPECT_EQ(lengthOf(lecture), kept.size() * 1000 / kBytesPerSecond);
        EXPECT_TRUE(service->spool().paths().isEmpty());
        EXPECT_TRUE(QDir(onDisk + QStringLiteral("/lectures")).isEmpty()) << "no growing file is left";
    }
}

// Killed before its first chunk closed, and twelve seconds into its second after the first was
// delivered: the next start gives the lecture every second that reached the disk, and its length.
TEST_F(RecordingTest, AKilledRecordingGetsItsWholeAudioAndItsLengthAtTheNextStart)
{
    QTemporaryDir disks;
    for (const qint64 killAt : { 25'000, 72'000 }) {
        SCOPED_TRACE(testing::Message() << "killed at " << killAt << " ms");
        const QString onDisk = disks.filePath(QString::number(killAt));
        lecture = newLecture();
        service = makeService();
        startRecording();
        fakeClock->advance(killAt);
        // Whole division: 25'000 / 60'000 is 0 and 72'000 / 60'000 is 1, the number of chunks
        // delivered before the kill.
        EXPECT_EQ(audioURLs(lecture).size(), killAt / Service::kChunkMs);
        const qint64 heard = recorder().bytesDelivered();
        copyTree(spoolRoot(), onDisk);
        service.reset();
        ASSERT_TRUE(QDir(spoolRoot()).removeRecursively());
        // Unlike paths(), isEmpty() also sees a growing chunk. Otherwise a recording killed in its
        // first minute would look like no recording at all.
        ASSERT_FALSE(ChunkSpool(onDisk).isEmpty()) << "the start-up check sees the growing chunk";

        service = std::make_unique<LectureRecordingService>(nullptr, context(onDisk));
        EXPECT_EQ(finish(service->uploadSpooled()), 0);
        const QByteArray kept = storedAudio(lecture);
        EXPECT_EQ(kept, pattern(0, kept.size()));
        EXPECT_GE(kept.size(), heard - kBytesPerSecond);
        EXPECT_EQ(lengthOf(lecture), kept.size() * 1000 / kBytesPerSecond);
        EXPECT_TRUE(ChunkSpool(onDisk).isEmpty()) << "no growing file nor anything else is left";
    }
}

TEST_F(RecordingTest, TheSpoolIsEmptyOnlyWhileNoAudioWaits)
{
    const QString chunk = lectureChunkPath(QStringLiteral("L"), 0);
    // leave brings a new spool into the state named. A GrowingChunk ends inside its lambda, but
    // its file stays on disk and must still count as waiting audio.
    const struct {
        const char *name;
        std::function<void(const ChunkSpool &)> leave;
        bool empty;
    } cases[] = {
        { "never used", [](const ChunkSpool &) {}, true },
        { "a growing chunk", [&](const ChunkSpool &spool) { GrowingChunk(spool, chunk).append(pattern(0, 10)); },
            false },
        { "a spooled chunk",
            [&](const ChunkSpool &spool) { ASSERT_TRUE(spool.put(chunk, QByteArrayLiteral("RIFF")).ok()); }, false },
        { "an unfinished recording", [](const ChunkSpool &spool) { spool.beginRecording(QStringLiteral("L")); },
            false },
        { "a recording delivered and finished",
            [&](const ChunkSpool &spool) {
                // A chunk and the mark of an unfinished recording each keep the spool from being
                // empty, so both have to be cleared: the chunk by delivered(), the mark by
                // finishRecording().
                spool.beginRecording(QStringLiteral("L"));
                ASSERT_TRUE(spool.put(chunk, QByteArrayLiteral("RIFF")).ok());
                spool.delivered(chunk, 4);
                spool.finishRecording(QStringLiteral("L"));
            },
            true },
    };
    for (const auto &c : cases) {
        // A folder for each case, so that nothing left by one is seen by the next.
        const ChunkSpool spool(services.path(QString::fromLatin1(c.name)));
        c.leave(spool);
        EXPECT_EQ(spool.isEmpty(), c.empty) << c.name;
    }
}

// Another user of the computer may not read a student's lecture audio: every folder and file of
// the spool is the owner's alone from its creation, whatever the process's umask lets through,
// and a folder an older version left open is closed at the next recording.
TEST_F(RecordingTest, TheSpoolIsTheOwnersAlone)
{
    // With a mask of 0 the system takes no permission away, so a file is private only if the spool
    // asks for it. The mask belongs to the whole process, and the guard puts it back even when an
    // ASSERT leaves the test early.
    const mode_t savedMask = ::umask(0);
    const auto restoreMask = qScopeGuard([savedMask] { ::umask(savedMask); });
    // The permission bits without the file type. A failed stat gives 0, which equals neither 0700
    // nor 0600 and so fails the check.
    const auto modeOf = [](const QString &path) {
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    };
    for (const bool leftOpen : { false, true }) {
        SCOPED_TRACE(leftOpen ? "left open by an older version" : "made now");
        const QString accounts = services.path(leftOpen ? QStringLiteral("old") : QStringLiteral("new"));
        const QString root = accounts + QStringLiteral("/student");
        if (leftOpen) {
            ASSERT_TRUE(QDir().mkpath(root));
            ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
        }
        lecture = newLecture();
        service = std::make_unique<LectureRecordingService>(nullptr, context(root));
        // Uploads fail, so that chunk 0 stays in the spool and its mode can be checked too.
        store->failAll = true;
        startRecording();
        fakeClock->advance(70'000); // chunk 0 waits in the spool, chunk 1 grows
        // In the other case the test made this parent folder itself, under the open mask, so its
        // mode says nothing about the spool.
        if (!leftOpen) {
            EXPECT_EQ(modeOf(accounts), 0700U);
        }
        EXPECT_EQ(modeOf(root), 0700U);
        QStringList files;
        QDirIterator under(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (under.hasNext()) {
            const QString path = under.next();
            const bool folder = under.fileInfo().isDir();
            EXPECT_EQ(modeOf(path), folder ? 0700U : 0600U) << qPrintable(path);
            if (!folder)
                files << under.fileName();
        }
        // The iterator promises no order, so the names are sorted before they are compared.
        files.sort();
        EXPECT_EQ(files,
            (QStringList { QStringLiteral("chunk_000000.wav"), QStringLiteral("chunk_000001.wav.part"),
                QStringLiteral("recording") }));
        // Chunk 0 and the ten seconds of chunk 1 remain undelivered.
        EXPECT_EQ(finish(service->stop()), 2);
        store->failAll = false;
    }
}

// The account's sign-in ended under the recording: nothing more is sent for it, not the chunk on
// its way nor the one being recorded, and all of it waits in the spool for the next sign-in, which
// gives the lecture the whole audio and its length. A stop under way ends with it.
TEST_F(RecordingTest, AnAbandonedRecordingStopsAtOnceAndWaitsInTheSpool)
{
    for (const bool stopping : { false, true }) {
        SCOPED_TRACE(stopping ? "while stopping" : "while recording");
        lecture = newLecture();
        service = makeService();
        startRecording();
        // Set before the first chunk closes: its upload begins at 60 s and is still open at 70 s.
        store->holdMs = 30'000;
        fakeClock->advance(70'000); // chunk 0 is on its way, chunk 1 is ten seconds in
        const int puts = store->puts;
        std::optional<int> stopped;
        std::optional<QCoro::Task<>> stop;
        // The stop is started but not waited for: its result lands in stopped when it ends. The
        // task is kept in a variable outside this block so that it is still there when the
        // recording is abandoned.
        if (stopping) {
            stop = collect(service->stop(), &stopped);
            settle();
            ASSERT_FALSE(stopped.has_value()) << "the stop waits for the uploads";
        }
        // The answer tells whether there was anything to stop, which is why the second call below
        // returns false.
        EXPECT_TRUE(service->abandon());
        settle();
        const qint64 heard = recorder().bytesDelivered();
        EXPECT_EQ(service->phase(), Service::Phase::Idle);
        EXPECT_FALSE(recorder().streaming()) << "the microphone is let go";
        if (stopping) {
            // Here 0 does not mean that all was delivered: the audio still waits in the spool.
            EXPECT_EQ(stopped, 0) << "the stop ends with it";
        }
        // Passes the end of the held upload, the waits before a retry and the next 60 s mark, so
        // anything still active would show up as another put or URL.
        fakeClock->advance(120'000);
        EXPECT_EQ(store->puts, puts) << "no retry, no further chunk";
        EXPECT_TRUE(audioURLs(lecture).isEmpty()) << "the chunk that arrived meanwhile is not written";
        EXPECT_EQ(recorder().bytesDelivered(), heard);
        EXPECT_FALSE(service->abandon()) << "nothing left to stop";

        // The next sign-in of the student.
        store->holdMs = 0;
        EXPECT_EQ(finish(service->uploadSpooled()), 0);
        EXPECT_EQ(storedAudio(lecture), pattern(0, heard));
        EXPECT_EQ(lengthOf(lecture), heard * 1000 / kBytesPerSecond);
        EXPECT_TRUE(service->spool().isEmpty());
    }
}

TEST_F(RecordingTest, AGrowingFileIsSealedOnlyWhenNothingElseHoldsItsAudio)
{
    const ChunkSpool spool(spoolRoot());
    const QString whole = lectureChunkPath(QStringLiteral("L"), 0);
    const QString torn = lectureChunkPath(QStringLiteral("L"), 1);
    const QString empty = lectureChunkPath(QStringLiteral("L"), 2);
    const QString running = lectureChunkPath(QStringLiteral("R"), 0);
    // This chunk has a finished copy of ten bytes and, from the loop below, a growing file of
    // seven. The finished copy must not be replaced by the shorter one.
    ASSERT_TRUE(spool.put(whole, buildWavChunk({ pattern(0, 10) }, 10)).ok());
    for (const QString &path : { whole, torn, empty, running }) {
        // Destroyed at the end of each turn, leaving its file behind as a kill would.
        GrowingChunk growing(spool, path);
        if (path != empty)
            growing.append(pattern(0, 7)); // an odd byte: a frame cut by the kill
    }
    // A copy a kill cut short while it was written beside its chunk.
    const QString cut = spool.root() + u'/' + lectureChunkPath(QStringLiteral("L"), 3) + QStringLiteral(".new");
    ASSERT_TRUE(QFile(cut).open(QIODevice::WriteOnly));
    // The argument names the lecture whose growing files are left alone because it is being
    // recorded.
    spool.sealParts(QStringLiteral("R"));
    EXPECT_EQ(spool.paths(), (QStringList { whole, torn }));
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_EQ(spool.read(whole).value(), buildWavChunk({ pattern(0, 10) }, 10)) << "the whole copy wins";
    // Seven bytes are cut to six, the last whole two-byte sample, and the header is written for
    // that length.
    EXPECT_EQ(spool.read(torn).value(), buildWavChunk({ pattern(0, 6) }, 6));
    // A growing file without audio is deleted and makes no chunk, so its path is also missing from
    // the list above.
    EXPECT_FALSE(QFile::exists(spool.partFile(empty)));
    EXPECT_TRUE(QFile::exists(spool.partFile(running))) << "the running lecture's chunk is still growing";
}

// The spool is read back by a later run: a FIFO at a chunk's path (its open waited for a writer
// for good) or a file far past a chunk's size is refused, not read.
TEST_F(RecordingTest, ASpooledChunkIsReadOnlyFromARegularFileOfAChunksSize)
{
    const ChunkSpool spool(spoolRoot());
    const QString fifo = lectureChunkPath(QStringLiteral("L"), 0);
    const QString large = lectureChunkPath(QStringLiteral("L"), 1);
    // Storing an empty chunk first creates the folder, which mkfifo() below would not do. The file
    // is then stretched to one byte over the limit without writing that much data.
    ASSERT_TRUE(spool.put(large, {}).ok());
    ASSERT_TRUE(QFile::resize(spool.root() + u'/' + large, ChunkSpool::kMaxChunkBytes + 1));
    ASSERT_EQ(::mkfifo(QFile::encodeName(spool.root() + u'/' + fifo).constData(), 0600), 0);
    // Nothing ever writes to the FIFO, so a read that simply opened it would hang the test here
    // instead of failing it.
    for (const QString &path : { fifo, large })
        EXPECT_FALSE(spool.read(path).ok()) << qPrintable(path);
}

TEST_F(RecordingTest, AnUploadWaitingToRetryEndsWithItsService)
{
    startRecording();
    store->failPuts = 1;
    fakeClock->advance(61'000); // chunk 0 failed once and waits two seconds to try again
    ASSERT_EQ(store->puts, 1);
    // Makes sure that timers are running; without one the zero below would prove nothing.
    ASSERT_GT(fakeClock->pendingTimers(), 0);
    service.reset();
    settle();
    EXPECT_EQ(fakeClock->pendingTimers(), 0) << "nothing waits on for a service that is gone";
    EXPECT_EQ(store->puts, 1);
}

// An upload under its attempt's time limit holds the chunk until the wait ends: the wait ends
// with the service instead of ten minutes later.
TEST_F(RecordingTest, ATimeLimitedWaitEndsWithItsOwner)
{
    auto *owner = new QObject;
    std::optional<bool> completed;
    // Nobody completes this Completion, so the wait can end only through its time limit or its
    // owner.
    auto waiting = collect(Completion::wait(Completion::create(), Service::kAttemptLimitMs, owner), &completed);
    // Counted after the wait has begun, so its own timer is included and exactly one must be gone
    // at the end.
    const int timers = fakeClock->pendingTimers();
    delete owner;
    settle();
    ASSERT_TRUE(completed.has_value());
    // False tells the waiter that the work did not complete, the owner having gone first.
    EXPECT_FALSE(*completed);
    EXPECT_EQ(fakeClock->pendingTimers(), timers - 1) << "its time limit went with it";
}

TEST_F(RecordingTest, QuittingTheAppKeepsThePartialChunkForTheNextStart)
{
    startRecording();
    store->holdMs = 30'000; // the chunk is on its way when the app goes
    fakeClock->advance(30'000);
    // Emits the signal by name, so that the service does its work for quitting while the test's
    // application keeps running.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
    const qint64 heard = recorder().bytesDelivered();
    service.reset();
    // Longer than the 30 s for which the upload was held, so its late answer comes while no
    // service exists.
    fakeClock->advance(60'000);

    service = makeService();
    store->holdMs = 0;
    EXPECT_EQ(finish(service->uploadSpooled()), 0);
    EXPECT_EQ(storedAudio(lecture), pattern(0, heard));
}

TEST_F(RecordingTest, StopWaitsForEveryQueuedUpload)
{
    startRecording();
    // Chunks closed at 60, 120 and 180 s are answered at 80, 140 and 200 s. At 185 s two URLs are
    // therefore written and the third upload is still open.
    store->holdMs = 20'000;
    fakeClock->advance(185'000);
    EXPECT_EQ(audioURLs(lecture).size(), 2);
    EXPECT_EQ(finish(service->stop()), 0);
    // The stop has waited for the open upload and for the last five seconds, which became chunk 3.
    EXPECT_EQ(audioURLs(lecture).size(), 4);
    EXPECT_EQ(storedAudio(lecture), pattern(0, recorder().bytesDelivered()));
}

TEST_F(RecordingTest, StopThatCannotFinishUploadingEndsInTimeAndKeepsTheRest)
{
    startRecording();
    // Ten minutes, longer than stop() is willing to wait for its uploads.
    store->holdMs = 10 * 60'000; // storage that never answers in time
    fakeClock->advance(125'000);
    // finish() is given the longest time a stop may take, the wait for the stream's end plus the
    // limit for the uploads, and a second to spare. A stop that takes longer fails here.
    const int left = finish(service->stop(), Service::kStopUploadLimitMs + Service::kStreamEndWaitMs + 1'000);
    // None of the three was confirmed: chunks 0 and 1 and the five seconds after them.
    EXPECT_EQ(left, 3);
    EXPECT_FALSE(service->isStopping());
    EXPECT_TRUE(logLines.contains(QStringLiteral("[deadline-exceeded]")));
}

} // namespace
} // namespace ivra::lectures::test
