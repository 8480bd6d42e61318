#pragma once

#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QTransform>

#include <vector>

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

// A fade, entrance, pop or breath of a widget, without a graphics effect: while some source
// gives the widget a look other than rest, the widget paints a picture of itself and its
// children, grabbed once as the run starts (again when it is shown or resized; while it is
// wholly transparent, not before it comes in sight), with that look, and its children paint
// nothing. The widget paints it in its own paint, so a look that reaches past its rectangle (a
// pop, a rise) is cut at its edges. A widget inside another's run shows in that run's picture,
// so runs nest. At rest the run goes and nothing is held. Input goes to the real places.
class PictureRun final : public QObject {
    Q_OBJECT
public:
    // Sets source's look of widget; a rest look drops source, a source destroyed drops itself.
    static void setLook(QWidget *widget, const QObject *source, const RunLook &look);
    // The look widget shows; rest when nothing runs it.
    [[nodiscard]] static RunLook lookOf(const QWidget *widget);
    // Whether widget's paint shows its picture now, instead of what it paints itself (as it does
    // while its picture is taken).
    [[nodiscard]] static bool paintsPicture(const QWidget *widget);
    // Whether widget fills its rectangle, also while a run has made it see-through for a while.
    [[nodiscard]] static bool isOpaque(const QWidget *widget);
    // Sent to a widget whose look changed, so what its parent paints for it follows.
    [[nodiscard]] static QEvent::Type lookChangedEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PictureRun(QWidget *widget);
    ~PictureRun() override;
    [[nodiscard]] static PictureRun *of(const QWidget *widget);

    // tellRunsAround is false while widgets go: the runs around may be half taken down.
    void setSourceLook(const QObject *source, const RunLook &look, bool tellRunsAround = true);
    void grab();
    void grabLater();
    // Paints area (the widget's coordinates) of the picture again, as it shows now.
    void retake(const QRect &area);
    // Tells the runs around this one that what it shows changed.
    void showInRunsAround();
    // Switches off the children's painting and makes the widget's tree see-through.
    void holdAll();
    void hold(QWidget *child);
    void seeThrough(QWidget *widget);
    // A child that leaves: it and its tree paint as before.
    void let(QWidget *child);
    void release();
    void finish(bool tellRunsAround);

    struct Source {
        const QObject *object;
        RunLook look;
    };
    QWidget *m_widget;
    std::vector<Source> m_sources;
    RunLook m_look;
    QPixmap m_picture;
    bool m_grabQueued = false;
    bool m_grabbing = false;
    bool m_finished = false;
    // Children whose updates the run switched off, and the widgets it made see-through.
    std::vector<QPointer<QWidget>> m_held;
    std::vector<QPointer<QWidget>> m_cleared;
};

} // namespace ivra::ui
