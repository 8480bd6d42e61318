#pragma once

#include <ui_kit/kit/pressable.h>

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace ivra::whiteboard {

// The waveform bar of a reading: -50 dBFS or quieter gives 0.05, 0 dBFS gives 1.
[[nodiscard]] double wbLevelOf(double dbfs);
// "0:05", "1:00": minutes, then seconds with two digits.
[[nodiscard]] QString wbElapsedText(qint64 seconds);

// Bars 5.5 px apart, right-aligned to the newest level; missing ones as short stubs.
class WbWaveform final : public QWidget {
public:
    static constexpr double kBarPitch = 5.5;
    static constexpr double kStub = 0.06;

    WbWaveform(QWidget *parent, const QColor &color);
    void setLevels(const QList<double> &levels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QList<double> m_levels;
};

// Replaces the ask pill while a voice question records: discard, waveform, a red dot and the
// time, laid out left to right in every language.
class WbRecordingPill final : public QWidget {
    Q_OBJECT
public:
    WbRecordingPill(QWidget *parent, const QColor &brand, std::function<void()> onDiscard);
    void sync(const QList<double> &levels, qint64 seconds);
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] QWidget *discardButton() const { return m_discard; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_discard;
    WbWaveform *m_wave;
    QLabel *m_time;
};

// The round mic button at the end of the ask row: brand with a glow while recording.
class WbMicButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbMicButton(QWidget *parent, const QColor &brand);
    void setRecording(bool recording);
    [[nodiscard]] bool recording() const { return m_recording; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brand;
    bool m_recording = false;
};

} // namespace ivra::whiteboard
