/*
 * Checks how a recording's format, name and length are worked out, and how the audio cache
 * downloads, names, shares and replaces its files. The format tests call plain functions; the
 * cache tests run against a local HTTP server whose reply is chosen by words in the path. A chunk
 * is stored as its URL's stableKey plus an extension, beside a .url file that holds the URL it
 * came from. A cache is given its URLs first and is then asked for a path by index. The server's
 * request count tells a fresh download from a reused file.
 */
#include "../lecture_test_support.h"

#include <lectures/engine/audio_cache.h>
#include <lectures/engine/audio_format.h>

#include <support/local_http_server.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>

using namespace ivra;
using namespace ivra::lectures;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

namespace {

// Each unit is xored into a 32-bit value, which is then multiplied by the FNV prime. Cached files
// are named by this key, so a change in the result would leave the files already on disk unfound.
TEST(AudioFormatTest, StableKeyIsFnv1aOverUtf16Units)
{
    EXPECT_EQ(stableKey("abc"), "1a47e90b");
    EXPECT_EQ(stableKey(""), "811c9dc5");
    // The key is eight hex digits however long the URL is, and none of the URL's slashes or query
    // reach the file name.
    EXPECT_EQ(stableKey("https://x/a.wav?token=1").size(), 8);
    // A code unit above 0xFF is combined whole, not byte by byte.
    EXPECT_NE(stableKey(QString(QChar(0x0101))), stableKey(QString(QChar(0x01))));
}

TEST(AudioFormatTest, DetectsTheFormatByItsFirstBytes)
{
    struct Case {
        QByteArray bytes;
        std::optional<QString> extension;
    };
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one. With these eight bytes in front, the form type such as WAVE starts at offset 8.
    const QByteArray riff("RIFF\x10\0\0\0", 8);
    // The ftyp mark sits at offset 4, so eight bytes are needed and seven give nothing. After 0xFF
    // the second byte's two layer bits tell the formats apart: they are zero in 0xF1 and 0xF9,
    // which is AAC, and not in 0xFB and 0xE3, which is MP3. A lone 0xFF decides nothing.
    const Case cases[] = {
        { QByteArray("\0\0\0\x20"
                     "ftypM4A ",
              12),
            "m4a" },
        { QByteArray("\0\0\0\x20"
                     "ftyp",
              8),
            "m4a" },
        { QByteArray("\0\0\0\x20"
                     "fty",
              7),
            std::nullopt },
        { riff + "WAVEfmt ", "wav" },
        { riff + "AVI ", std::nullopt }, // RIFF but not WAVE: falls through
        { "ID3\x04", "mp3" },
        { "\xFF\xF1\x50", "aac" },
        { "\xFF\xF9\x50", "aac" },
        { "\xFF\xFB\x90", "mp3" },
        { "\xFF\xE3", "mp3" },
        { "\xFF", std::nullopt },
        { "OggS\0", "ogg" },
        { "fLaC", "flac" },
        { "caff", "caf" },
        { "#!AMR\n", "amr" },
        { "#!AM", std::nullopt },
        { "\x1A\x45\xDF\xA3", "webm" },
        { "\xC3\x89tude", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case &c : cases) {
        // Shown as hex, since most of these bytes cannot be printed.
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(detectExtension(c.bytes), c.extension);
    }
}

TEST(AudioFormatTest, ExtensionFromNameAndContentType)
{
    // Only the last suffix counts, so a.wav.bak has none that is known. The query is cut off first
    // and the case is lowered.
    const std::pair<QString, std::optional<QString>> names[] = {
        { "chunk_000001.WAV", "wav" },
        { "a.mp4", "mp4" },
        { "voice.opus?alt=media", "opus" },
        { "a.wav.bak", std::nullopt },
        { "lectures%2Fx%2Fchunk.m4a", "m4a" },
        { "noext", std::nullopt },
    };
    for (const auto &[name, extension] : names)
        EXPECT_EQ(extensionFromName(name), extension) << name.toStdString();

    // Parameters, outer spaces and case are ignored: "Audio/X-M4A; codecs=aac" is m4a, not aac. An
    // unknown type and an absent one both give no extension.
    const std::pair<std::optional<QString>, std::optional<QString>> types[] = {
        { "audio/mp4", "m4a" },
        { "Audio/X-M4A; codecs=aac", "m4a" },
        { " audio/mpeg ", "mp3" },
        { "audio/mp3", "mp3" },
        { "audio/aac", "aac" },
        { "audio/x-wav", "wav" },
        { "audio/x-caf", "caf" },
        { "audio/3gpp", "3gp" },
        { "audio/flac", "flac" },
        { "audio/ogg", "ogg" },
        { "audio/webm", "webm" },
        { "application/octet-stream", std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto &[type, extension] : types)
        EXPECT_EQ(extensionFromContentType(type), extension) << type.value_or("none").toStdString();

    // The whole object path is one segment with its slashes written as %2F, so it must be decoded
    // before the part after the last slash can be taken; the query is dropped.
    EXPECT_EQ(
        nameFromUrl("https://storage.example/v0/b/app/o/lectures%2FL1%2Faudio%2Fchunk_000003.wav?alt=media&token=t"),
        "chunk_000003.wav");
    // The upper-case entry shows that the comparison ignores case.
    for (const char *refused : { "webm", "OGG", "opus" })
        EXPECT_TRUE(isUnsupportedFormat(refused));
    EXPECT_FALSE(isUnsupportedFormat("wav"));
}

TEST(AudioFormatTest, WavDurationComesFromTheCanonicalHeader)
{
    QTemporaryDir dir;
    const QString full = dir.filePath("full.wav");
    // The count passed is 960,000, and the expected 60,000 ms makes that 16,000 a second.
    writeFile(full, wavBytes(1'920'000 / 2));
    EXPECT_EQ(durationFromLocalWav(full), 60'000);

    const QString empty = dir.filePath("empty.wav");
    QByteArray header = wavBytes(0);
    // The 200 bytes after the header make the file long enough to read, but the header declares no
    // audio, so no duration is given rather than one guessed from the file size.
    writeFile(empty, header + QByteArray(200, '\0'));
    EXPECT_EQ(durationFromLocalWav(empty), std::nullopt);

    const QString notRiff = dir.filePath("x.wav");
    writeFile(notRiff, QByteArray(100, 'x'));
    EXPECT_EQ(durationFromLocalWav(notRiff), std::nullopt);
    // A file that cannot be opened gives no value, just like one that is not a WAV.
    EXPECT_EQ(durationFromLocalWav(dir.filePath("missing.wav")), std::nullopt);
}

class AudioCacheTest : public LectureTest {
protected:
    AudioCacheTest()
        : m_server([this](LocalHttpExchange &exchange) { answer(exchange); })
    {
    }

    // The words are tested in order and the first match wins; a path with none of them gets a real
    // WAV. Keep them out of the names of other test URLs, or the reply changes.
    void answer(LocalHttpExchange &exchange)
    {
        const QByteArray path = exchange.request().path;
        if (path.contains("missing"))
            return exchange.respond(404, {}, "no");
        if (path.contains("hold"))
            return; // answered by the test
        // The sizes matter: 100 bytes is refused as incomplete, while 300 is enough to be kept
        // although it is no real audio.
        QByteArray body = path.contains("riffavi") ? QByteArray("RIFF\0\0\0\0AVI ", 12) + QByteArray(300, 'x')
            : path.contains("small")               ? QByteArray(100, 'x')
            : path.contains("opus")                ? QByteArray(300, 'x')
            : path.contains("plain")               ? QByteArray(300, 'y')
                                                   : wavBytes(800);
        exchange.respond(200, { { "Content-Type", path.contains("riffavi") ? "text/plain" : "audio/wav" } }, body);
    }

    [[nodiscard]] QString url(const QString &path) const { return m_server.url(path).toString(); }

    // Declared before the cache, so it is destroyed after it and outlives any download the cache
    // still has running.
    LocalHttpServer m_server;
    LectureAudioCache m_cache { cacheDir(), nullptr };
};

TEST_F(AudioCacheTest, ExtensionRulesPickTheCachedName)
{
    struct Case {
        QString path;
        std::optional<QString> extension; // none: refused
    };
    // The opus case is served as audio/wav and still refused, so the name outranks the content
    // type. For riffavi neither the bytes, the name nor the type gives an answer, and m4a is the
    // fallback.
    const Case cases[] = {
        { "/a/chunk_000001.WAV", "wav" },
        { "/a/riffavi", "m4a" }, // not WAVE, no name, content type outside the table
        { "/a/plain.WAV", "wav" }, // name lower-cased
        { "/a/voice.opus", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto result = await(m_cache.downloadAndCache(url(c.path), false));
        const QString key = stableKey(url(c.path));
        if (!c.extension) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().code, kUnsupportedFormat);
            EXPECT_EQ(result.error().message, "The recording is opus audio, which iPhone cannot decode.");
            // A download is written under .part first; a refused one must not leave that file
            // behind.
            EXPECT_FALSE(QFile::exists(cacheDir() + "/" + key + ".part"));
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();
        EXPECT_EQ(*result, cacheDir() + "/" + key + "." + *c.extension);
    }
    // In Qt's permission flags the last two hex digits stand for group and others, so 0x0077
    // covers every right of anyone but the owner.
    EXPECT_EQ(QFile::permissions(cacheDir()) & 0x0077, 0);
}

TEST_F(AudioCacheTest, FailuresAreValues)
{
    const auto missing = await(m_cache.downloadAndCache(url("/missing.wav"), false));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, kHttpStatus);
    EXPECT_EQ(missing.error().message, "Audio download returned HTTP 404.");
    // The server answers 200 here; it is the 100-byte body that makes the download fail.
    const auto small = await(m_cache.downloadAndCache(url("/small.wav"), false));
    ASSERT_FALSE(small.ok());
    EXPECT_EQ(small.error().message, "Downloaded audio file is empty or incomplete.");
}

TEST_F(AudioCacheTest, CachedFileIsReusedOnlyForTheSameUrl)
{
    const QString chunk = url("/c/chunk_000001.wav");
    m_cache.setUrls({ chunk });
    const auto first = await(m_cache.localPathForIndex(0));
    ASSERT_TRUE(first.ok());
    // A second cache on the same directory stands for a restart: it has only the files on disk to
    // go by, so the request count staying at 1 proves the reuse.
    LectureAudioCache other(cacheDir(), nullptr);
    other.setUrls({ chunk });
    EXPECT_EQ(await(other.localPathForIndex(0)).value(), *first);
    EXPECT_EQ(m_server.requests().size(), 1);

    // The same key claimed by another URL (a hash collision) is downloaded anew.
    writeFile(cacheDir() + "/" + stableKey(chunk) + ".url", "https://elsewhere/other.wav");
    LectureAudioCache third(cacheDir(), nullptr);
    third.setUrls({ chunk });
    ASSERT_TRUE(await(third.localPathForIndex(0)).ok());
    EXPECT_EQ(m_server.requests().size(), 2);

    // A cached file of 100 bytes does not count.
    writeFile(*first, QByteArray(100, 'x'));
    LectureAudioCache fourth(cacheDir(), nullptr);
    fourth.setUrls({ chunk });
    ASSERT_TRUE(await(fourth.localPathForIndex(0)).ok());
    EXPECT_EQ(m_server.requests().size(), 3);
}

TEST_F(AudioCacheTest, ASecondRequestSharesTheRunningDownload)
{
    m_cache.setUrls({ url("/hold/chunk_000001.wav") });
    std::optional<Result<QString>> a, b;
    auto first = collect(m_cache.localPathForIndex(0), &a);
    auto second = collect(m_cache.localPathForIndex(0), &b);
    // The path contains "hold", so the server has left the request open. Both calls are therefore
    // pending when the single reply is sent below.
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return m_server.lastExchange() != nullptr; }));
    m_server.lastExchange()->respond(200, {}, wavBytes(800));
    // This waits for both results to exist, whether good or bad; success is checked separately on
    // the next line.
    ASSERT_TRUE(ivra::test::runWithoutTime([&] { return a && b; }));
    ASSERT_TRUE(a->ok() && b->ok());
    EXPECT_EQ(a->value(), b->value());
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(AudioCacheTest, ForcedDownloadDeletesEveryFileOfTheKey)
{
    const QString chunk = url("/f/chunk_000001.wav");
    const QString key = stableKey(chunk);
    // With the matching .url file written below, the .wav would pass for a valid cached chunk, so
    // only the forced flag can cause the new download.
    for (const char *suffix : { ".m4a", ".part", ".wav" })
        writeFile(cacheDir() + "/" + key + suffix, QByteArray(300, 'z'));
    writeFile(cacheDir() + "/" + key + ".url", chunk.toUtf8());
    writeFile(cacheDir() + "/other.wav", QByteArray(300, 'z'));
    m_cache.setUrls({ chunk });
    const auto result = await(m_cache.localPathForIndex(0, true));
    ASSERT_TRUE(result.ok());
    QStringList left = QDir(cacheDir()).entryList(QDir::Files, QDir::Name);
    // Sorted by name: a key starts with a hex digit and so comes before "other.wav", which belongs
    // to no key of this URL and has to survive.
    EXPECT_EQ(left, (QStringList { key + ".url", key + ".wav", "other.wav" }));
    // The new file has the same name as one of the old ones, so only its content proves that it
    // was replaced.
    EXPECT_EQ(readFile(*result), wavBytes(800));
}

// A sidecar or a chunk may be anything by the time it is read: a FIFO held the player in its
// open, a link to /dev/zero filled the memory. Neither is waited on nor followed: the chunk is
// fetched again and its files are kept anew, readable by the student alone.
TEST_F(AudioCacheTest, AFifoOrALinkToADeviceInTheCacheIsNeitherWaitedOnNorFollowed)
{
    const QString chunk = url("/h/chunk_000001.wav");
    const QString audio = cacheDir() + "/" + stableKey(chunk) + ".wav";
    const QString sidecar = cacheDir() + "/" + stableKey(chunk) + ".url";
    m_cache.setUrls({ chunk });
    // This first download creates both the chunk and its .url file, which the loop below then
    // removes and replaces.
    ASSERT_TRUE(await(m_cache.localPathForIndex(0)).ok());

    // A plain open of a FIFO for reading waits until someone writes to it, and reading /dev/zero
    // never reaches an end.
    const struct {
        const char *name;
        std::function<bool(const QString &path)> make;
    } hazards[] = {
        { "FIFO", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; } },
        { "link to /dev/zero", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); } },
    };
    // Four rounds, two places by two hazards. Each download puts both files back, and the next
    // round's remove relies on that.
    for (const QString &place : { sidecar, audio }) {
        for (const auto &hazard : hazards) {
            SCOPED_TRACE(QFileInfo(place).suffix().toStdString() + ", " + hazard.name);
            ASSERT_TRUE(QFile::remove(place));
            ASSERT_TRUE(hazard.make(place));
            EXPECT_EQ(durationFromLocalWav(place), std::nullopt) << "its header is not read";
            // Counted anew in each round, so exactly one further request is expected whatever the
            // earlier rounds added.
            const qsizetype before = m_server.requests().size();
            LectureAudioCache player(cacheDir(), nullptr);
            player.setUrls({ chunk });
            const auto result = await(player.localPathForIndex(0));
            ASSERT_TRUE(result.ok()) << result.error().toString().toStdString();
            EXPECT_EQ(*result, audio);
            EXPECT_EQ(m_server.requests().size(), before + 1) << "fetched again";
            EXPECT_TRUE(durationFromLocalWav(audio).has_value());
            EXPECT_EQ(readFile(sidecar), chunk.toUtf8());
            for (const QString &kept : { audio, sidecar }) {
                // The hazard has to be replaced by a regular file; writing through the link would
                // leave it in place.
                EXPECT_FALSE(QFileInfo(kept).isSymLink()) << kept.toStdString();
                EXPECT_EQ(QFile::permissions(kept) & 0x0077, 0) << kept.toStdString();
            }
            // stat looks at the device itself: removing the link must not have touched what it
            // pointed to.
            struct stat device { };
            EXPECT_TRUE(::stat("/dev/zero", &device) == 0 && S_ISCHR(device.st_mode)) << "the device is still one";
        }
    }
}

} // namespace
