#include "support/virtual_time.h"

#include <whiteboard/api/wb_audio.h>

#include <media/media.h>
#include <media/media_backend.h>

#include <core/clock.h>

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

using namespace std::chrono_literals;

// The real players, linked into this binary rather than loaded as the app loads them.
[[maybe_unused]] const bool kQtPlayersLinked = (media::linkMediaBackend(&media::makeQtMediaBackend), true);

QByteArray narrationBytes(const QString &name)
{
    QFile file(QStringLiteral(IVRA_NARRATION_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// The installed media backend decodes and plays a narration MP3 made at build time, in real time:
// virtual time keeps behind it, and a wait that never ends is the test runner's time-out.
TEST(WbAudioMp3Test, AnMp3FilePlaysWithItsDurationAndEnds)
{
    ScopedFakeClock clock;
    QObject owner;
    WbAudio *audio = createWbAudio(media::media(), *clock, &owner);
    std::optional<Result<QString>> stored;
    std::optional<Result<std::optional<std::chrono::milliseconds>>> loaded;
    auto task = [](WbAudio *audio, QByteArray bytes, std::optional<Result<QString>> *stored,
                    std::optional<Result<std::optional<std::chrono::milliseconds>>> *loaded) -> QCoro::Task<> {
        *stored = co_await audio->store(bytes);
        if ((*stored)->ok())
            *loaded = co_await audio->load((*stored)->value());
    }(audio, narrationBytes(QStringLiteral("step1.mp3")), &stored, &loaded);
    ASSERT_TRUE(ivra::test::runVirtualBehindRealTime(*clock, [&] { return loaded.has_value(); }));
    ASSERT_TRUE(loaded->ok()) << loaded->error().toString().toStdString();
    ASSERT_TRUE(loaded->value().has_value());
    const auto duration = *loaded->value();
    // The narration is a sentence of a few seconds.
    EXPECT_GT(duration, 1000ms);
    EXPECT_LT(duration, 10000ms);

    QSignalSpy completed(audio, &WbAudio::completed);
    EXPECT_TRUE(audio->play());
    ASSERT_TRUE(ivra::test::runVirtualBehindRealTime(*clock, [&] { return audio->position() > 0ms; }));
    ASSERT_TRUE(ivra::test::runVirtualBehindRealTime(*clock, [&] { return completed.count() == 1; }));
    EXPECT_GE(audio->position(), duration - 100ms);
}

} // namespace
} // namespace ivra::whiteboard
