#pragma once

#include "home_glass.h"

#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/pressable.h>

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

namespace ivra {
class Clock;
class Timer;
} // namespace ivra
namespace ivra::ui {
class AnimationController;
}

namespace ivra::home {

// A glass tile that takes a tap (light haptic) and, when given, a long press (medium haptic).
class HomeTile final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr double kRadius = 24;
    static constexpr int kLongPressMs = 500;

    // haptics feels the tap and the long press; nullptr: neither is felt.
    HomeTile(QWidget *parent, const QString &name, ui::Haptics *haptics, std::function<void()> onTap,
        std::function<void()> onLongPress);

    // What the boxes on it cast (the day dots' glows): painted over its glass, under them.
    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

protected:
    [[nodiscard]] bool acceptsTaps() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void longPressed();

    std::function<void()> m_onLongPress;
    Timer *m_longPress;
    kit::HeldShadows *m_shadows;
    Glass m_glass { kRadius };
};

// A text (an emoji) that swells and shrinks for ever between two scales.
class HomePulse final : public QWidget {
    Q_OBJECT
public:
    HomePulse(QWidget *parent, QString text, double size, double from, double to, int halfPeriodMs);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double scale() const;

    QString m_text;
    double m_size;
    double m_from;
    double m_to;
    ui::AnimationController *m_pulse;
    QImage m_picture; // the text at scale 1
};

// The goal ring: a faint full track and a mint-to-cyan arc from the top, clockwise.
class HomeRing final : public QWidget {
    Q_OBJECT
public:
    HomeRing(QWidget *parent, int size);
    // Animates from 0 to progress over 1.1 s.
    void setProgress(double progress);
    [[nodiscard]] double target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();

    double m_target = -1;
    ui::AnimationController *m_run;
    // At rest it lies under the backdrop's passing glyphs: kept, with the font its text had.
    kit::PaintPicture m_picture;
    QFont m_pictureFont;
};

// The seven day dots, today last, with their weekday letters under them. The lit dots glow past
// it: what holds it paints that part (HeldShadows::cast).
class HomeDots final : public QWidget, public kit::Casting {
    Q_OBJECT
public:
    // clock says which weekday is today.
    HomeDots(QWidget *parent, const Clock &clock);
    void setLit(int lit);
    [[nodiscard]] int lit() const { return m_lit; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QRect castArea() const override { return glowArea(); }
    void paintCast(QPainter &p, const QRegion &region) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();
    // All it paints, the glows at their full reach included.
    [[nodiscard]] QRect glowArea() const;
    // Copies region from the picture of all it paints, taken first when there is none.
    void paintFromPicture(QPainter &p, const QRegion &region);

    const Clock &m_clock;
    int m_lit = 1;
    std::vector<ui::AnimationController *> m_glow; // per dot, 0 unlit .. 1 lit
    // What the letters come from; they change with no word to the dots.
    struct Letters {
        QString language;
        int weekday = 0; // today's
        bool rtl = false;
        bool operator==(const Letters &) const = default;
    };
    // At rest it lies under the backdrop's passing glyphs: kept, with its letters' sources.
    kit::PaintPicture m_picture;
    Letters m_pictureLetters;
};

} // namespace ivra::home
