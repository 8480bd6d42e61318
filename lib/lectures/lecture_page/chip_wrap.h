#pragma once

#include <QList>
#include <QWidget>

namespace ivra::lectures {

// Lays its visible children out in rows from the reading edge, wrapping when a row is full.
class ChipWrap final : public QWidget {
    Q_OBJECT
public:
    ChipWrap(QWidget *parent, int spacing);

    void add(QWidget *child);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Places the children within width when apply is set; the height used.
    int place(int width, bool apply) const;

    QList<QWidget *> m_children;
    int m_spacing;
};

} // namespace ivra::lectures
