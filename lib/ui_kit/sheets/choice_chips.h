#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

// Single-choice chips that wrap onto new rows. The owner holds the choice: a tap on another
// chip reports its index, and the owner calls setSelected.
class IvraChoiceChips final : public QWidget {
    Q_OBJECT
public:
    // haptics feels a new choice; nullptr: not felt.
    IvraChoiceChips(QWidget *parent, QStringList labels, QList<uint> icons, int selected,
        std::function<void(int)> onChanged, ui::Haptics *haptics);

    void setSelected(int index);
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] QWidget *chip(int index) const { return m_chips.value(index); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the chips in rows within width; returns the height used.
    int place(int width, bool apply) const;
    void tapped(int index);

    QList<QWidget *> m_chips;
    std::function<void(int)> m_onChanged;
    int m_selected;
};

} // namespace ivra::kit
