#pragma once

#include "box_decoration.h"
#include "colors.h"
#include "paint_picture.h"

#include <QPixmap>
#include <QWidget>

namespace ivra::kit {

struct IvraEmblemStyle {
    double borderAlpha = 0.9; // white
    double borderWidth = 2.5;
    double glowAlpha = 0.7; // periwinkle
    double glowBlur = 0.3; // of the size
    double glowSpread = 3;
    double padding = 0.19; // of the size, around the logo

    [[nodiscard]] BoxShadow glow(double size) const
    {
        return { .color = withAlpha(kPeriwinkle, glowAlpha), .blur = glowBlur * size, .spread = glowSpread };
    }
};

inline const QString kIvraLogoAsset = QStringLiteral("assets/images/ivra_splash_logo.png");

class HeldShadows;

// The round app emblem: the logo on a periwinkle-to-navy disc with a white rim and a soft
// periwinkle glow around it, which glows paints (what holds the emblem).
class IvraEmblem final : public QWidget {
    Q_OBJECT
public:
    IvraEmblem(QWidget *parent, HeldShadows &glows, double size = 96);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const IvraEmblemStyle m_st;
    double m_size;
    QPixmap m_logo; // null when the asset is missing; the disc is drawn all the same
    // What it paints never changes, and it lies over the backdrop's moving glyphs: it is drawn
    // once (the logo smoothed down from the full asset then) and copied after.
    PaintPicture m_picture;
};

} // namespace ivra::kit
