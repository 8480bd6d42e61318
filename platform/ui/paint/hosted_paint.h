#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;
class QWidget;

namespace ivra::ui {

// What an ancestor paints for a widget it holds, in the ancestor's own paint: after its
// background and before its children. The ancestor is the widget's parent or, when the paint does
// not fit there, the nearest one with room above containers that paint no background
// (letsShadowsThrough). A sibling under the way that holds paints from above (holdPaintsFromAbove)
// and has room paints it instead: an opaque background the ancestor's paint would lie under, or a
// room under a floating widget. It follows the widget as it or a widget on the way moves,
// resizes, shows, hides, changes parent or runs, and repaints only what it leaves or takes.
class HostedPaint : public QObject {
    Q_OBJECT
public:
    // A shadow lies under everything of its branch; a picture lies over the shadows, and needs a
    // parent that nothing opaque below the widget hides.
    enum class Kind { shadow, picture };

    HostedPaint(QWidget *widget, Kind kind);
    ~HostedPaint() override;

    [[nodiscard]] QWidget *widget() const { return m_widget; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    // The widget that paints it; none while the widget has no parent or none has room.
    [[nodiscard]] QWidget *host() const { return m_host; }
    // The ancestor whose children order it: the host, or the parent of the background hosting it.
    [[nodiscard]] QWidget *base() const { return m_base; }
    // Where it paints, in the host's coordinates; empty while nothing shows.
    [[nodiscard]] QRect area() const;
    // The base's child that holds the widget (the widget itself when it is the base's child).
    [[nodiscard]] QWidget *branch() const;
    // Paints it on the host's painter, with the looks of the runs on the way.
    void paintOnHost(QPainter &painter) const;
    // Leaves the host at once, repainting the place.
    void leave();

protected:
    // What it covers in the widget's coordinates.
    [[nodiscard]] virtual QRectF reach() const = 0;
    // Paints in the widget's coordinates.
    virtual void paint(QPainter &painter) const = 0;
    // Finds the host again and tells it where it paints now; repainted: what it paints changed.
    // A subclass calls it once it is set up, and whenever what it paints changes.
    void attach(bool repainted = false);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Place {
        QWidget *host = nullptr;
        QWidget *base = nullptr;
    };
    [[nodiscard]] Place findHost() const;
    void watch();
    // From the widget's coordinates to the host's, through the looks of the runs on the way.
    [[nodiscard]] QTransform toHost(double *opacity) const;

    QWidget *m_widget;
    Kind m_kind;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_base;
    std::vector<QPointer<QWidget>> m_chain; // the parents up to the base, the backgrounds under them
};

} // namespace ivra::ui
