#pragma once

#include <i18n/text_style.h>
#include <ui_kit/kit/laid_out_label.h>
#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/pressable.h>

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QNetworkReply;

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::chat {

// An icon of the app's icon table, size × size; arrows point the reading way.
class ChatIcon final : public QWidget {
public:
    ChatIcon(QWidget *parent, uint icon, int size, QColor color);
    void setIcon(uint icon);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QColor m_color;
};

// One line of text in a style, cut with an ellipsis to the width it gets.
class ChatLine final : public kit::LaidOutLabel {
public:
    ChatLine(QWidget *parent, QString text, const i18n::IvraTextStyle &style);
    [[nodiscard]] const QString &fullText() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_text;
    i18n::IvraTextStyle m_style;
};

// The tutor's round picture: the logo on an indigo gradient with a glow, which glows paints (what
// holds the avatar, with room around it).
class ChatAvatar final : public QWidget {
public:
    ChatAvatar(QWidget *parent, int size, kit::HeldShadows &glows);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    // The disc rests as a picture: smoothing the logo down from its 512 pixels on every paint
    // cost most of the avatar's paint, and the backdrop's glyphs repaint it at every frame.
    kit::PaintPicture m_picture;
};

// How a ChatButton looks: a rounded fill and border (kRound: a stadium).
struct ChatButtonStyle {
    QColor fill;
    QColor border;
    double radius = 0;
    QMargins padding;
    int spacing = 6;
    kit::IvraPressStyle press;
};

// A tappable row of icons and labels on a rounded fill: chips, retry, copy, history rows.
// haptics feels the style's haptic on a tap; nullptr: not felt.
class ChatButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    ChatButton(QWidget *parent, const ChatButtonStyle &st, const QString &name, ui::Haptics *haptics,
        std::function<void()> onTap);
    [[nodiscard]] QHBoxLayout *row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ChatButtonStyle &m_st;
    QHBoxLayout *m_row;
};

// An attached file's name with a PDF or document icon, and a remove button when onRemove is set,
// whose tap haptics feels.
class ChatFileChip final : public QWidget {
    Q_OBJECT
public:
    ChatFileChip(
        QWidget *parent, const QString &fileName, std::function<void()> onRemove = {}, ui::Haptics *haptics = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A photo by its download URL, cropped to fill with rounded corners; a broken-image icon when it
// cannot be loaded.
class ChatPhoto final : public QWidget {
public:
    ChatPhoto(QWidget *parent, const QString &url, QSize size, double radius);
    [[nodiscard]] bool isBroken() const { return m_broken; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load(const QString &url);

    QImage m_image;
    double m_radius;
    bool m_broken = false;
};

// The working indicator: three pulsing amber dots and a status line that breathes.
class ChatWorking final : public QWidget {
public:
    ChatWorking(QWidget *parent, const QString &status);
    [[nodiscard]] QString status() const { return m_label->text(); }
    void setStatus(const QString &status);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ui::AnimationController *m_dots;
    ui::AnimationController *m_pulse;
    QLabel *m_label;
};

} // namespace ivra::chat
