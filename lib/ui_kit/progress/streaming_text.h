#pragma once

#include <ui/device/haptics.h>

#include <QColor>
#include <QString>
#include <QWidget>

namespace ivra {
class Timer;
}

namespace ivra::kit {

// A text that types itself out, one UTF-16 code unit per step with a heavy haptic each, then
// centres itself. The typing runs once, from construction.
class StreamingTextWidget final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double width = 0;
        double height = 0;
        QString text;
        QColor color = Qt::white;
        double fontSize = 28;
        int speedMs = 0; // per code unit
        ui::GivenHaptics haptics; // feels every step; nullptr: not felt
    };

    StreamingTextWidget(QWidget *parent, Options options);

    // The text on screen. It never ends on the first half of a surrogate pair: that half
    // waits for its partner, which the next step brings.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] bool isDone() const { return m_done; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void step();

    Options m_options;
    Timer *m_timer;
    qsizetype m_typed = 0; // code units typed so far
    bool m_done = false;
};

} // namespace ivra::kit
