#pragma once

#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRegion>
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

class Snapshot;

// A fade, entrance, pop or breath of a widget, without a graphics effect: while some source
// gives the widget a look other than rest, a snapshot of the widget and its children, taken once
// as it comes in sight, stands in its place with that look, and the widget itself shows nothing
// (it keeps its place, focus and keys; the pointer passes it by). The snapshot is a widget beside
// it with its rectangle, so a look that reaches past the rectangle (a pop, a rise) is cut there.
// Runs nest: a running widget's snapshot leaves out the runs inside it and paints their snapshots
// over it with their looks and its own, so nothing is taken again per frame; it is taken again
// once as one inside starts or settles. At rest the snapshot goes and nothing is held. The widget
// owns its run, so a widget destroyed mid-run takes it along.
class PictureRun final : public QObject {
    Q_OBJECT
public:
    // Sets source's look of widget; a rest look drops source, a source destroyed drops itself.
    static void setLook(QWidget *widget, const QObject *source, const RunLook &look);
    // The look widget shows; rest when nothing runs it.
    [[nodiscard]] static RunLook lookOf(const QWidget *widget);
    // Sent to a widget whose look changed, so what its parent paints for it follows.
    [[nodiscard]] static QEvent::Type lookChangedEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Snapshot;

    explicit PictureRun(QWidget *widget);
    ~PictureRun() override;
    [[nodiscard]] static PictureRun *of(const QWidget *widget);

    // tellRunsAround is false while widgets go: the runs around may be half taken down.
    void setSourceLook(const QObject *source, const RunLook &look, bool tellRunsAround = true);
    // Puts the snapshot on the widget's place, under it among its siblings.
    void place();
    // Takes the snapshot when the widget can show one; it waits while out of sight or unsized.
    void take();
    void takePicture();
    void takeLater();
    // The nearest run around this one, which shows it while they both run.
    [[nodiscard]] PictureRun *around() const;
    // Has the run around take its snapshot again, as this one starts or settles.
    void retakeAround() const;
    void showLook() const;
    // The snapshot with the runs inside it, in the widget's coordinates; one its widget could not
    // take before (its updates were off) is taken first.
    void paintSnapshot(QPainter &painter);
    // picture in the widget's rectangle with its look, placed by place (from the widget's
    // coordinates to the painter's).
    void paintLooked(QPainter &painter, const QPixmap &picture, const QTransform &place, double opacity) const;
    void finish(bool tellRunsAround);

    struct Source {
        const QObject *object;
        RunLook look;
    };
    QWidget *m_widget;
    QPointer<Snapshot> m_snapshot;
    QPixmap m_picture;
    std::vector<Source> m_sources;
    RunLook m_look;
    QRegion m_ownMask;
    bool m_takeQueued = false;
    bool m_finished = false;
};

} // namespace ivra::ui
