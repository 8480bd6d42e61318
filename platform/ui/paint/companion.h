#pragma once

#include <QPointer>
#include <QWidget>

namespace ivra::ui {

// A sibling widget that travels with a target: it lives in the target's parent (moving along
// when the target is reparented), keeps directly above or below it in the stacking order, takes
// no input, follows its geometry and visibility, and goes when the target goes. Painting around
// or over a widget from a sibling needs no graphics effect, so it nests freely.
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
    // Re-reads placeFor and wanted.
    void follow();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restack();

    QPointer<QWidget> m_target;
    Layer m_layer;
};

} // namespace ivra::ui
