#pragma once

#include <ui/layout/media_query_data.h>

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ivra::kit {

// Makes a page laid out in a narrower column (beside the tab shell's rail) see the column's
// width as the screen width; the height stays the screen's.
class IvraWideBody final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kWidthTolerance = 1;

    // Takes ownership of child, which fills this widget.
    IvraWideBody(QWidget *parent, QWidget *child);

    // What the child sees in a column maxWidth wide: absent (the screen as it is) when the
    // width is unbounded or within the tolerance of the screen width.
    [[nodiscard]] static std::optional<ui::MediaQueryData> mediaFor(const ui::MediaQueryData &screen, double maxWidth);

    [[nodiscard]] QWidget *child() const { return m_child; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_child;
};

} // namespace ivra::kit
