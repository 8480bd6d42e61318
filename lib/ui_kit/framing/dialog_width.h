#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ivra::kit {

// Centres a sheet's content at a readable width on wide windows; the content keeps its own
// height. Below 700 wide the content fills this widget as it is.
class IvraDialogWidth final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDialogWidth = 520;
    static constexpr double kMargin = 32;

    // Takes ownership of child.
    IvraDialogWidth(QWidget *parent, QWidget *child);

    // The content's width on a screen this wide; absent below 700.
    [[nodiscard]] static std::optional<double> widthFor(double screenWidth);

    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int childHeight(int width) const;
    void apply();

    QPointer<QWidget> m_child;
};

} // namespace ivra::kit
