/*
 * Works out what kind of audio a chunk is and how long it lasts. The file type comes from the
 * first bytes, a name or a content type, each rule giving nothing when it does not know, so
 * callers can try them in turn. A WAV length is computed from the header alone, without decoding.
 * stableKey() makes the base of the cache's file names.
 */
#include "audio_format.h"

#include "recording/lecture_chunk.h"

#include <core/outside_file.h>

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QtEndian>

#include <array>

namespace ivra::lectures {

namespace {

// Bytes at offset compared as ASCII text; a test past the end of the data fails.
bool hasAt(const QByteArray &bytes, qsizetype offset, QByteArrayView expected)
{
    return bytes.size() >= offset + expected.size()
        && QByteArrayView(bytes).sliced(offset, expected.size()) == expected;
}

struct MimeRule {
    const char *mime;
    const char *extension;
};

constexpr std::array kMimeRules = {
    MimeRule { "audio/mp4", "m4a" },
    MimeRule { "audio/m4a", "m4a" },
    MimeRule { "audio/x-m4a", "m4a" },
    MimeRule { "audio/mpeg", "mp3" },
    MimeRule { "audio/mp3", "mp3" },
    MimeRule { "audio/aac", "aac" },
    MimeRule { "audio/wav", "wav" },
    MimeRule { "audio/x-wav", "wav" },
    MimeRule { "audio/x-caf", "caf" },
    MimeRule { "audio/3gpp", "3gp" },
    MimeRule { "audio/flac", "flac" },
    MimeRule { "audio/ogg", "ogg" },
    MimeRule { "audio/webm", "webm" },
};

} // namespace

QString stableKey(const QString &url)
{
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : url)
        hash = (hash ^ unit.unicode()) * 0x01000193u;
    // The zero fill keeps every key at eight digits; the text "a" gives e40c292c.
    return QStringLiteral("%1").arg(hash, 8, 16, QLatin1Char('0'));
}

std::optional<QString> detectExtension(const QByteArray &bytes)
{
    // -1 marks a position past the end, so short data cannot equal a byte value.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? int(quint8(bytes.at(i))) : -1; };
    if (bytes.size() >= 8 && hasAt(bytes, 4, "ftyp"))
        return QStringLiteral("m4a");
    if (hasAt(bytes, 0, "RIFF") && hasAt(bytes, 8, "WAVE"))
        return QStringLiteral("wav");
    if (byte(0) == 0x49 && byte(1) == 0x44 && byte(2) == 0x33)
        return QStringLiteral("mp3");
    // -1 has every bit set and would pass the mask, hence the test for >= 0. An MPEG audio frame
    // starts with eleven set bits. F1 & F6 is F0, so FF F1 is aac, while FB & F6 is F2, so FF FB
    // is mp3.
    if (byte(0) == 0xFF && byte(1) >= 0 && (byte(1) & 0xE0) == 0xE0)
        return (byte(1) & 0xF6) == 0xF0 ? QStringLiteral("aac") : QStringLiteral("mp3");
    if (hasAt(bytes, 0, "OggS"))
        return QStringLiteral("ogg");
    if (hasAt(bytes, 0, "fLaC"))
        return QStringLiteral("flac");
    if (hasAt(bytes, 0, "caff"))
        return QStringLiteral("caf");
    if (hasAt(bytes, 0, "#!AMR"))
        return QStringLiteral("amr");
    if (byte(0) == 0x1A && byte(1) == 0x45 && byte(2) == 0xDF && byte(3) == 0xA3)
        return QStringLiteral("webm");
    return std::nullopt;
}

std::optional<QString> nameFromUrl(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return std::nullopt;
    // Decoding comes before the split, so an encoded slash separates too: /o/a%2Fb.wav gives
    // b.wav.
    const QStringList pieces = QUrl::fromPercentEncoding(parsed.path(QUrl::FullyEncoded).toUtf8()).split(u'/');
    if (pieces.isEmpty())
        return std::nullopt;
    return pieces.last();
}

std::optional<QString> extensionFromName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\.(m4a|mp4|mp3|aac|wav|caf|3gp|amr|flac|ogg|opus|webm)(?:\?|$))"));
    // Decoded and lower-cased first, and a query may follow the extension: Part%201.MP3?x=1 gives
    // mp3.
    const auto match = pattern.match(QUrl::fromPercentEncoding(name.toUtf8()).toLower());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> extensionFromContentType(const std::optional<QString> &contentType)
{
    const QString value = contentType.value_or(QString()).toLower();
    // Without a semicolon this is left(-1), which returns the whole text; "Audio/MPEG; x=1"
    // becomes audio/mpeg and gives mp3.
    const QString mime = value.left(value.indexOf(u';')).trimmed();
    for (const MimeRule &rule : kMimeRules)
        if (mime == QLatin1String(rule.mime))
            return QString::fromLatin1(rule.extension);
    return std::nullopt;
}

bool isUnsupportedFormat(const QString &extension)
{
    const QString lower = extension.toLower();
    return lower == u"webm" || lower == u"ogg" || lower == u"opus";
}

QByteArray readHeader(const QString &path, int maxBytes)
{
    // Only a regular file, and without waiting: a FIFO at the path would hold the player.
    Result<QByteArray> read = readOutsideFileStart(path, maxBytes);
    return read ? std::move(read).value() : QByteArray();
}

std::optional<qint64> durationFromLocalWav(const QString &path)
{
    if (!QFile::exists(path))
        return std::nullopt;
    return durationFromWavHeader(readHeader(path, kWavHeaderBytes));
}

std::optional<qint64> durationFromWavHeader(const QByteArray &header)
{
    if (header.size() < kWavHeaderBytes || !hasAt(header, 0, "RIFF") || !hasAt(header, 8, "WAVE"))
        return std::nullopt;
    // 32,000 bytes a second and 320,000 bytes of audio give 10,000 ms. The values are widened to
    // 64 bits, as the length times 1000 overflows 32 bits from about 4.3 MB on.
    const quint64 byteRate = qFromLittleEndian<quint32>(header.constData() + 28);
    const quint64 dataLength = qFromLittleEndian<quint32>(header.constData() + 40);
    if (byteRate == 0 || dataLength == 0)
        return std::nullopt;
    const auto ms = qint64(dataLength * 1000 / byteRate);
    // Less than a millisecond of audio counts as unknown.
    if (ms == 0)
        return std::nullopt;
    return ms;
}

} // namespace ivra::lectures
