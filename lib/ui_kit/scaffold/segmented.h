#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

class SegmentButton;

// A row of equally wide segments with the selected one in white. The switch holds no choice
// of its own: tapping another segment reports its index and the screen calls setSelected.
class IvraSegmented final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimMs = 440;

    // haptics feels a new choice; nullptr: not felt.
    IvraSegmented(
        QWidget *parent, QStringList labels, int selected, std::function<void(int)> onChanged, ui::Haptics *haptics);

    void setSelected(int index);
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] QWidget *segment(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tapped(int index);

    QList<SegmentButton *> m_segments;
    std::function<void(int)> m_onChanged;
    int m_selected;
};

} // namespace ivra::kit
