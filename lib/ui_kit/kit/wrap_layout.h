#pragma once

#include <QLayout>
#include <QList>

namespace ivra::kit {

// Lays its items out in reading order in rows that wrap to the next line when the width runs
// out, so a row of chips never cuts one off at any width. An item wider than the row is given
// the row's width. Mirrored right to left with its widget.
class IvraWrapLayout final : public QLayout {
public:
    IvraWrapLayout(QWidget *parent, int hSpacing, int vSpacing);
    ~IvraWrapLayout() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    [[nodiscard]] QLayoutItem *takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (or only measures when apply is false); the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
};

} // namespace ivra::kit
