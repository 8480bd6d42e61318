/*
 * Declares a status pill and the style values it is drawn with. The badge refers to its style
 * instead of copying it, so the style object must outlive the badge.
 */
#pragma once

#include <QColor>
#include <QWidget>
#include <ui_kit/kit/colors.h>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::lectures {

struct RecBadgeStyle {
    int blinkMs = 1400; // each way
    double dotMinAlpha = 0.25;
    double dotSize = 8;
    double height = 28;
    double paddingX = 12;
    double gap = 7;
    double textSize = 12.5;
    int textWeight = 800;
    double letterSpacing = 1.2;
    QColor recColor = kit::kDanger;
    double recFillAlpha = 0.18;
    double pausedFillAlpha = 0.12; // white
};

// Being inline, this is one object shared by all files that include the header, and it lives until
// the program ends, long enough for a badge to refer to.
inline const RecBadgeStyle kRecBadgeStyle;

// The pill under the orb: "REC" with a breathing dot while listening, "PAUSED" while paused or
// interrupted, nothing otherwise.
class RecBadge final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { None, Recording, Paused };

    RecBadge(QWidget *parent, const RecBadgeStyle &st);
    // Refuses a temporary style at compile time, because the stored reference would dangle as soon
    // as the temporary was gone.
    RecBadge(QWidget *parent, RecBadgeStyle &&st) = delete;

    void setKind(Kind kind, const QString &label);
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString &label() const { return m_label; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const RecBadgeStyle &m_st;
    Kind m_kind = Kind::None;
    QString m_label;
    ui::AnimationController *m_blink;
};

} // namespace ivra::lectures
