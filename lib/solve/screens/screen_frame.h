#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace ivra::kit {
class HeldShadows;
class IvraRoundIcon;
class ShadowHolder;
} // namespace ivra::kit

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The frame the solving screens share: the backdrop, a header with the leading round button,
// a small amber label over the title and an optional trailing widget, then a scrolling list of
// cards that enter one after another. The list paints the light cards' shadows, which reach past
// the gaps between them, under all the cards.
class SolveScreenFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 760;
    static constexpr int kItemDelayMs = 70; // × the item's index
    static constexpr int kFadeMs = 700;
    static constexpr int kRiseMs = 840;
    static constexpr double kRise = 16;

    // haptics feels the leading button's tap; nullptr: not felt.
    SolveScreenFrame(QWidget *parent, uint leadingIcon, std::function<void()> onLeading, const QString &label,
        const QString &title, ui::Haptics *haptics);

    // Replaces the header's trailing widget (taken over; nullptr: none).
    void setTrailing(QWidget *trailing);
    // Replaces the list's items (taken over). Only the first list enters with the animation;
    // later lists (a translation shown or closed) appear at once.
    void setItems(const QList<QWidget *> &items);
    [[nodiscard]] QList<QWidget *> items() const;

    [[nodiscard]] kit::IvraRoundIcon *leadingButton() const { return m_leading; }
    // What paints, under all the items, what they cast: the light cards' shadows, a button's glow.
    [[nodiscard]] kit::HeldShadows &shadows() const;
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_backdrop;
    QWidget *m_content;
    kit::IvraRoundIcon *m_leading;
    QString m_title;
    QHBoxLayout *m_header;
    QWidget *m_trailing = nullptr;
    kit::ShadowHolder *m_list;
    QVBoxLayout *m_listColumn;
    QList<QWidget *> m_items;
    bool m_entered = false;
};

} // namespace ivra::solve
