#pragma once

#include <ui_kit/kit/pressable.h>

#include <functional>

namespace ivra::whiteboard {

// One saved lesson: its icon, title ("—" when it has none) over a subtitle, and a delete button
// when onDelete is given, else a chevron.
class WbLessonRow final : public kit::IvraPressable {
    Q_OBJECT
public:
    WbLessonRow(QWidget *parent, const QColor &brand, const QString &title, const QString &subtitle,
        std::function<void()> onTap, std::function<void()> onDelete = {});
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QWidget *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brand;
    QString m_title;
    QWidget *m_delete = nullptr;
};

// Children left to right (mirrored in right-to-left), wrapping onto new runs 8 px apart.
class WbWrap final : public QWidget {
public:
    WbWrap(QWidget *parent, int spacing, int runSpacing);
    void addWidget(QWidget *child);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool move) const;

    QList<QWidget *> m_children;
    int m_spacing;
    int m_runSpacing;
};

} // namespace ivra::whiteboard
