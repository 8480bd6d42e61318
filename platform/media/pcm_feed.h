#pragma once

#include "wav_file.h"

#include <QFile>
#include <QIODevice>
#include <QList>

namespace ivra::media {

// The PCM data of consecutive WAV items read as one stream, so an audio sink pulling from it
// runs from one item into the next without a gap. Items join only with the format of the first.
class PcmFeed final : public QIODevice {
    Q_OBJECT
public:
    struct Segment {
        int index = 0; // the item's place in the playlist
        QString path;
        WavLayout layout;
    };

    explicit PcmFeed(QObject *parent);

    // Starts over at the given segment, skipping the first startBytes of its data.
    void startAt(const Segment &first, qint64 startBytes);
    // False when the segment cannot follow (another format): it must be played on its own.
    bool append(const Segment &next);
    [[nodiscard]] const QAudioFormat &format() const { return m_segments.first().layout.format; }
    [[nodiscard]] bool isEmpty() const { return m_segments.isEmpty(); }
    [[nodiscard]] int lastIndex() const { return m_segments.isEmpty() ? -1 : m_segments.last().index; }
    // Every byte of every segment has been read.
    [[nodiscard]] bool drained() const;

    // Where the stream's n-th byte (counted from the reset) lies: the item and the byte in its data.
    struct Place {
        int index = 0;
        qint64 byteInItem = 0;
    };
    [[nodiscard]] Place placeOf(qint64 streamBytes) const;

    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool openSegment(int position);

    QList<Segment> m_segments;
    qint64 m_startBytes = 0; // skipped in the first segment
    int m_reading = 0; // segment being read
    qint64 m_readInSegment = 0;
    QFile m_file;
};

} // namespace ivra::media
