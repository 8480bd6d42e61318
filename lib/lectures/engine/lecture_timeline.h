#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::lectures {

// The lecture's chunk URLs, trimmed, without blanks and repeats, in chunk order when every URL
// is a numbered WAV chunk.
[[nodiscard]] QStringList cleanUrls(const QStringList &urls);
// The number of "chunk_<digits>.wav" in the URL's decoded path.
[[nodiscard]] std::optional<int> chunkNumberFromUrl(const QString &url);
[[nodiscard]] bool usesNumberedWavChunks(const QStringList &urls);

// One time line over chunks of exact and estimated lengths, in whole milliseconds.
class LectureTimeline {
public:
    static constexpr qint64 kNumberedChunkMs = 60'000;
    static constexpr qint64 kMinPlausibleChunkMs = 5'000;
    static constexpr qint64 kMaxPlausibleChunkMs = 600'000;
    static constexpr qint64 kFinalChunkSlackMs = 10'000;

    struct Spot {
        int index = 0;
        qint64 positionMs = 0;
        friend bool operator==(const Spot &, const Spot &) = default;
    };

    LectureTimeline() = default;
    LectureTimeline(int chunkCount, bool numbered, int totalSeconds, int chunkSeconds);

    // A new URL list: the count and whether every chunk is numbered; known lengths stay.
    void setChunks(int count, bool numbered)
    {
        m_count = count;
        m_numbered = numbered;
    }
    [[nodiscard]] int chunkCount() const { return m_count; }
    // Exact lengths by chunk index (from WAV headers or the player).
    [[nodiscard]] QMap<int, qint64> &known() { return m_known; }
    [[nodiscard]] const QMap<int, qint64> &known() const { return m_known; }

    [[nodiscard]] qint64 durationForIndex(int index) const;
    [[nodiscard]] qint64 offsetBeforeIndex(int index) const;
    [[nodiscard]] qint64 totalDuration() const;
    [[nodiscard]] qint64 globalPosition(int index, qint64 chunkPositionMs) const;
    // The chunk and the place in it of a lecture position; past the end: the last chunk's end.
    [[nodiscard]] Spot locate(qint64 targetMs) const;

    [[nodiscard]] qint64 fallbackChunkDuration() const;
    [[nodiscard]] std::optional<qint64> inferredFullChunkDuration() const;
    [[nodiscard]] std::optional<qint64> plausibleFinalDuration() const;

private:
    int m_count = 0;
    bool m_numbered = false;
    int m_totalSeconds = 0;
    int m_chunkSeconds = 180;
    QMap<int, qint64> m_known;
};

// "01:02:05" or "01:05".
[[nodiscard]] QString formatPlayerDuration(qint64 ms);

} // namespace ivra::lectures
