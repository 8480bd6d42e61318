#pragma once

#include <lectures/engine/recording/lecture_chunk.h>
#include <lectures/engine/recording/lecture_chunk_store.h>
#include <lectures/engine/recording/lecture_recording_service.h>

#include <backend/records/recording_record.h>

#include <media/audio_media.h>
#include <media/fake_media.h>

#include <ui/device/fake_device.h>

#include <firebase/firebase_app.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/owned_delay.h>

#include <support/fake_services.h>
#include <support/virtual_time.h>

#include <QPointer>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace ivra::lectures::test {

// The app's storage behind a script: the next failPuts uploads fail, each upload is held for
// holdMs of virtual time, and every stored chunk is counted.
class ScriptedChunkStore final : public LectureChunkStore {
public:
    using LectureChunkStore::LectureChunkStore;

    QCoro::Task<Result<QString>> putChunk(QString path, QByteArray file, firebase::SettableMetadata metadata) override
    {
        ++puts;
        if (holdMs > 0) {
            const QPointer<QObject> held = m_holds.get();
            co_await delay(holdMs, held);
            if (!held)
                co_return Error { codes::kUnavailable, QStringLiteral("the test is over"), {} };
        }
        if (failAll || failPuts > 0) {
            --failPuts;
            co_return Error { codes::kUnavailable, QStringLiteral("network gap"), {} };
        }
        co_return co_await LectureChunkStore::putChunk(std::move(path), std::move(file), std::move(metadata));
    }

    // Ends every held upload: a hold is this store's own wait and goes with the test's world.
    void endHolds() { m_holds = std::make_unique<QObject>(); }

    int puts = 0;
    int failPuts = 0;
    bool failAll = false;
    int holdMs = 0;

private:
    std::unique_ptr<QObject> m_holds = std::make_unique<QObject>();
};

using ivra::test::collect;

// A recording world on temporary folders: the embedded backend, fake media and device services
// and virtual time. The backend's account stream is left out unless options ask for it.
class RecordingTest : public ::testing::Test {
protected:
    explicit RecordingTest(ivra::test::FakeServices::Options options = { .appStreams = true })
        : services(std::move(options))
    {
    }

    void SetUp() override
    {
        store = std::make_unique<ScriptedChunkStore>(&services.firebase());
        service = makeService();
        lecture = newLecture();
    }

    void TearDown() override
    {
        if (service && (service->isRecording() || service->isStopping()))
            (void)finish(service->stop());
        service.reset();
        if (store)
            store->endHolds();
        fakeClock->advance(60'000); // lets ended uploads and timers run out
    }

    // The fake microphone and life cycle, the scripted store and a spool in root.
    [[nodiscard]] LectureRecordingContext context(QString root)
    {
        return {
            .audio = &media::audioMedia(),
            .store = store.get(),
            .lifecycle = &fakeDevice->fakeLifecycle(),
            .clock = &*fakeClock,
            .spoolRoot = [root] { return root; },
        };
    }
    std::unique_ptr<LectureRecordingService> makeService()
    {
        return std::make_unique<LectureRecordingService>(nullptr, context(spoolRoot()));
    }
    [[nodiscard]] QString spoolRoot() const { return services.path(QStringLiteral("spool")); }
    [[nodiscard]] media::FakeAudioRecorder &recorder() const
    {
        return static_cast<media::FakeAudioRecorder &>(service->recorder());
    }

    firebase::DocumentRef newLecture()
    {
        const firebase::DocumentRef ref = backend::RecordingRecord::collection(firebase::Firestore::instance()).doc();
        ValueMap fields { { QStringLiteral("time"), Timestamp::now() } };
        EXPECT_TRUE(finish(ref.set(std::move(fields))).ok());
        return ref;
    }

    // Runs task in virtual time, stepping the clock until it completes (at most limitMs).
    template <typename T> T finish(QCoro::Task<T> task, qint64 limitMs = 600'000)
    {
        return ivra::test::finish(*fakeClock, std::move(task), limitMs, kStepMs);
    }

    void startRecording()
    {
        const Result<void> started = finish(service->start(lecture));
        ASSERT_TRUE(started.ok()) << started.error().toString().toStdString();
    }

    [[nodiscard]] QStringList audioURLs(const firebase::DocumentRef &ref) const
    {
        const Value list = finishRead(ref).value(QStringLiteral("audioURLs"));
        QStringList urls;
        for (const Value &url : list.toList())
            urls << url.toString();
        return urls;
    }
    [[nodiscard]] ValueMap finishRead(const firebase::DocumentRef &ref) const
    {
        settle();
        std::optional<Result<firebase::DocumentSnapshot>> out;
        collect(ref.get(), &out);
        QCoreApplication::sendPostedEvents();
        return out && *out ? (*out)->data : ValueMap();
    }

    // The lecture's "timer", its length in milliseconds; -1 without one.
    [[nodiscard]] qint64 lengthOf(const firebase::DocumentRef &ref) const
    {
        return finishRead(ref).value(QStringLiteral("timer")).toInt(-1);
    }

    // The PCM bytes of the stored chunks of ref, in the order of its "audioURLs".
    [[nodiscard]] QByteArray storedAudio(const firebase::DocumentRef &ref) const
    {
        QByteArray pcm;
        for (const QString &url : audioURLs(ref)) {
            QFile file(QUrl(url).toLocalFile());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << url.toStdString();
            pcm += file.readAll().mid(kWavHeaderBytes);
        }
        return pcm;
    }

    // Lets queued deliveries (upload steps, resumed waiters) run without moving the clock.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    [[nodiscard]] int linesWith(const QString &fragment) const
    {
        int count = 0;
        for (const QString &line : logLines.lines())
            count += line.contains(fragment) ? 1 : 0;
        return count;
    }

    static constexpr qint64 kStepMs = 100;
    static constexpr qint64 kBytesPerSecond = 32'000;

    ScopedFakeClock fakeClock;
    media::ScopedFakeMedia fakeMedia;
    ui::ScopedFakeDevice fakeDevice;
    LogCapture logLines;
    std::unique_ptr<ScriptedChunkStore> store; // on the test's app
    std::unique_ptr<LectureRecordingService> service;
    firebase::DocumentRef lecture;
    // Last: the app closes before the store on it goes.
    ivra::test::FakeServices services;
};

} // namespace ivra::lectures::test
