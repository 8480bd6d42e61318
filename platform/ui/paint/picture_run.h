#pragma once

#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QTransform>

#include <vector>

class QPainter;
class QWidget;

namespace ivra::ui {

// How a widget shows during a run: an opacity and a move, scale and turn about its centre.
struct RunLook {
    double opacity = 1;
    QPointF offset;
    double scale = 1;
    double turns = 0;

    [[nodiscard]] bool isRest() const;
    // Both at once: opacities and scales multiply, offsets and turns add.
    [[nodiscard]] RunLook then(const RunLook &other) const;
    [[nodiscard]] QTransform transformAbout(QPointF centre) const;
};

// A fade, entrance, pop or breath of a widget, without a graphics effect: while some source gives
// the widget a look other than rest, the widget paints a picture of itself and its children, taken
// once as it comes in sight, with that look in its own paint event, cut at its rectangle. Its
// children do not paint meanwhile (their updates are off), nothing in it says it is opaque, so what
// lies behind it shows, and the pointer passes it by; it keeps its place, focus and keys. A run
// inside a running widget joins the nearest run around it as it starts: the outer picture leaves
// its widget out, and the outer widget paints the inner picture over its own with each inner look,
// so nothing is taken again per frame. The widget owns its run, so a widget destroyed mid-run takes
// it along.
class PictureRun final : public QObject {
    Q_OBJECT
public:
    // Sets source's look of widget; a rest look drops source, a source destroyed drops itself.
    static void setLook(QWidget *widget, const QObject *source, const RunLook &look);
    // The look widget shows; rest when nothing runs it.
    [[nodiscard]] static RunLook lookOf(const QWidget *widget);
    // Sent to a widget whose look changed, so what its container paints for it follows.
    [[nodiscard]] static QEvent::Type lookChangedEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PictureRun(QWidget *widget);
    ~PictureRun() override;
    [[nodiscard]] static PictureRun *of(const QWidget *widget);
    // The nearest run around widget.
    [[nodiscard]] static PictureRun *around(const QWidget *widget);

    // widgetsStay is false while widgets go: the tree may be half taken down.
    void setSourceLook(const QObject *source, const RunLook &look, bool widgetsStay = true);
    // Joins the nearest run around it, and takes in the runs already playing inside it.
    void join();
    // Leaves the run around it to the runs inside it as it settles or goes; it still knows that run.
    void leave();
    // Takes its picture again and holds the widget unless it rests; the run around it takes its own
    // again when this one started or settled, as its widget is left out of it or is back in.
    void retake(bool aroundTakes);
    // Takes its picture again, or only holds what the widget holds now, once the event loop is back:
    // what the widget is shown or resized with, or a child added or taken, is done by then.
    void later(bool takes);
    [[nodiscard]] bool inSight() const;
    void take();
    // Keeps the children from painting and the widget from taking the pointer; let gives all back.
    void hold();
    void let();
    void seeThrough(QWidget *widget);
    // Its picture with its look, and those of the runs inside it over it, faded with it as one.
    void paintLooked(QPainter &painter) const;
    [[nodiscard]] QPixmap withInner() const;

    struct Source {
        const QObject *object;
        RunLook look;
    };
    struct Opaque {
        QPointer<QWidget> widget;
        bool paintsAll;
        bool fills;
    };
    QWidget *m_widget;
    std::vector<Source> m_sources;
    RunLook m_look;
    QPixmap m_picture;
    QPointer<PictureRun> m_outer;
    std::vector<QPointer<PictureRun>> m_inner;
    std::vector<QPointer<QWidget>> m_quiet; // the children whose updates it turned off
    std::vector<Opaque> m_opaque; // those it kept from saying they are opaque
    bool m_held = false;
    bool m_passedBy = false; // the pointer passed the widget by before
    bool m_later = false;
    bool m_takeLater = false;
    bool m_finished = false;
};

} // namespace ivra::ui
