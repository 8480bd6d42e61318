#pragma once

#include <ui/layout/scaled_host.h>

#include <QPointer>
#include <QSizeF>
#include <QWidget>

namespace ivra::kit {

// Keeps a phone-designed page looking like the phone layout on a tablet window: the page is
// laid out at a virtual size up to 1.45 times smaller and stretched over the whole area, so
// text and touch targets grow by the zoom. Below 700 wide the page is shown as it is.
class IvraScaledPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kReferenceHeight = 760;
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 1.45;
    static constexpr double kNoZoomTolerance = 1.001;

    enum class Mode {
        Child, // the page as it is
        WideBody, // no scaling, only the width correction of IvraWideBody
        Scaled,
    };
    struct Layout {
        Mode mode = Mode::Child;
        double zoom = 1;
        QSizeF virtualSize; // for Scaled
    };

    // Takes ownership of child, which fills this widget.
    IvraScaledPage(QWidget *parent, QWidget *child);

    // 1 below 700 wide; else min(width / 700, height / 760) clamped to 1..1.45.
    [[nodiscard]] static double zoomFor(QSizeF size);
    // The frame for a screen screenWidth wide and constraints of at most constraints (either
    // side may be infinite: unbounded).
    [[nodiscard]] static Layout layoutFor(double screenWidth, QSizeF constraints);

    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] Mode mode() const { return m_mode; }
    // The host scaling the child while in Scaled mode, else null.
    [[nodiscard]] ui::ScaledHost *host() const { return m_host; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply();
    void enterHost(double zoom);
    void leaveHost();

    QPointer<QWidget> m_child;
    QPointer<ui::ScaledHost> m_host;
    Mode m_mode = Mode::Child;
};

} // namespace ivra::kit
