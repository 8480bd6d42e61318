#pragma once

#include "widget_hold.h"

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
// once as it comes in sight, with that look in its own paint event, cut at its rectangle. The run
// holds the widget meanwhile (WidgetHold): its children do not paint and the pointer passes it by;
// it keeps its place, focus and keys. Runs nest: the outermost one paints the pictures of the runs
// inside it over its own, each with its look, so nothing is taken again per frame; its own is taken
// again as one inside starts or settles. At rest the widget paints itself again and nothing is
// held. The widget owns its run, so a widget destroyed mid-run takes it along.
class PictureRun final : public QObject {
    Q_OBJECT
public:
    // Sets source's look of widget; a rest look drops source, a source destroyed drops itself.
    static void setLook(QWidget *widget, const QObject *source, const RunLook &look);
    // The look widget shows; rest when nothing runs it.
    [[nodiscard]] static RunLook lookOf(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PictureRun(QWidget *widget);
    [[nodiscard]] static PictureRun *of(const QWidget *widget);
    // The nearest run around this one.
    [[nodiscard]] PictureRun *around() const;

    // widgetsStay is false while widgets go: the tree may be half taken down.
    void setSourceLook(const QObject *source, const RunLook &look, bool widgetsStay = true);
    // Holds the widget and takes its picture: the runs inside it are shown by it from then on, or it
    // is shown by the outermost run around it.
    void start();
    // Takes again the picture of fresh, itself or one it shows, and those that have none yet.
    void retake(const PictureRun *fresh);
    // Its picture taken again, by the run that paints it.
    void retakeOwn();
    void take();
    void paint();
    // picture in the widget's rectangle with its look, placed by place (from the widget's
    // coordinates to the painter's).
    void paintLooked(QPainter &painter, const QPixmap &picture, const QTransform &place, double opacity) const;
    // From the widget's coordinates to its holder's, through the looks of the runs between.
    [[nodiscard]] QTransform placeInHolder(double *opacity) const;
    void finish(bool widgetsStay);

    struct Source {
        const QObject *object;
        RunLook look;
    };
    QWidget *m_widget;
    std::vector<Source> m_sources;
    RunLook m_look;
    QPixmap m_picture;
    QPointer<PictureRun> m_holder; // the outermost run around it, which paints its picture
    QPointer<PictureRun> m_around; // the nearest run around it, up to its holder
    std::vector<QPointer<PictureRun>> m_shown; // the runs inside it, deepest first, while it is outermost
    WidgetHold m_hold;
    bool m_takeQueued = false;
    bool m_finished = false;
};

} // namespace ivra::ui
