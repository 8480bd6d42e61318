#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace ivra::ui {

// A sibling widget that travels with a target: it lives in the target's parent (moving along
// when the target is reparented), keeps directly above or below it in the stacking order, takes
// no input, follows its geometry and visibility, and goes when the target goes. Painting around
// or over a widget from a sibling needs no graphics effect, so it nests freely.
//
// A subclass may host it in an ancestor of the target's parent instead: it then sits beside the
// host's child that holds the target and follows every widget between the target and the host.
class Companion : public QWidget {
    Q_OBJECT
public:
    enum class Layer { Above, Below };

    [[nodiscard]] QWidget *target() const { return m_target; }

protected:
    Companion(QWidget *target, Layer layer);

    // Where the companion goes, in the parent's coordinates, for the target's geometry.
    [[nodiscard]] virtual QRect placeFor(const QRect &targetGeometry) const = 0;
    // Whether it shows while the target shows.
    [[nodiscard]] virtual bool wanted() const { return true; }
    // The widget it lives in: home (the target's parent) or one of home's ancestors.
    [[nodiscard]] virtual QWidget *hostFor(QWidget *home) const { return home; }
    // Re-reads hostFor, placeFor and wanted.
    void follow();
    // Where the target's parent lies in the host.
    [[nodiscard]] QPoint homeOffset() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchUpTo(QWidget *home, QWidget *host);
    [[nodiscard]] QWidget *branch() const;
    void restack();

    QPointer<QWidget> m_target;
    Layer m_layer;
    // The target's parent up to the host: their moves and resizes move the target in the host.
    std::vector<QPointer<QWidget>> m_chain;
};

} // namespace ivra::ui
