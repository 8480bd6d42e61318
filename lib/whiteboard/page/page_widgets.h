#pragma once

#include <whiteboard/engine/render/wb_fonts.h>

#include <ui_kit/kit/pressable.h>

#include <core/clock.h>

#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLayout;

namespace ivra::ui {
class AnimationController;
}

namespace ivra::whiteboard {

// A label in one of the whiteboard's text styles; plain text, one line unless wrap.
[[nodiscard]] QLabel *wbLabel(const QString &text, const WbTextStyle &style, QWidget *parent, bool wrap = false);
// The interface style of the whiteboard screens (Tajawal) at a size, colour and weight.
[[nodiscard]] WbTextStyle wbUi(double size, const QColor &color, int weight = 500);

// Margins given from the start and end of the reading direction: layouts keep left and right as
// they are, so a right-to-left owner gets them swapped.
void wbSetMargins(QLayout *layout, const QWidget *owner, int start, int top, int end, int bottom);

// A 40 × 40 round icon button: near-black and filled when active, else white with a thin border.
class WbRoundIcon final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbRoundIcon(QWidget *parent, uint icon, const QString &name);
    void setActive(bool active);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    bool m_active = false;
};

// A compact icon button of the playback pill: dark text at 70 %, 25 % while disabled.
class WbPillIcon final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbPillIcon(QWidget *parent, uint icon, const QString &name);
    void setIcon(uint icon);
    [[nodiscard]] uint icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
};

// A plain icon button: the glyph in one colour centred in a square box, faded while disabled.
class WbIconButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbIconButton(QWidget *parent, uint icon, int iconSize, const QColor &color, int box, const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    int m_iconSize;
    QColor m_color;
};

// Three bouncing dots over a message that changes every 3.2 s.
class WbThinkingDots final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDotCycleMs = 1100;
    static constexpr int kMessageMs = 3200;

    WbThinkingDots(QWidget *parent, bool compact);
    void setColors(const QColor &dots, const QColor &text);
    // A different list starts over at its first message.
    void setMessages(const QStringList &messages);
    [[nodiscard]] QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void nextMessage();

    bool m_compact;
    QColor m_dots;
    QColor m_text;
    QStringList m_messages;
    int m_index = 0;
    ui::AnimationController *m_bounce;
    ui::AnimationController *m_switch; // 0 → 1 as a new message slides in
    Timer m_rotate;
};

// The app's logo, rounded; with a shadow it keeps 16 px around for the brand glow below it.
class WbLogo final : public QWidget {
public:
    WbLogo(QWidget *parent, const QColor &brand, int size, double radius, bool shadow);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brand;
    int m_size;
    double m_radius;
    bool m_shadow;
    QImage m_image;
};

// The paper's faint dots, 22 px apart.
void paintDotGrid(QPainter &painter, const QSizeF &size, const QColor &color);

} // namespace ivra::whiteboard
