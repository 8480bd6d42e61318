#pragma once

#include <QColor>
#include <QRectF>

namespace ivra::pdf {

// Page geometry in pixels of the page bitmap: two pixels per PDF point, so A4 at 144 dpi.
struct PdfPage {
    static constexpr int kWidth = 1190;
    static constexpr int kHeight = 1684;
    static constexpr double kContentLeft = 70;
    static constexpr double kContentTop = 80;
    static constexpr double kContentWidth = 1050;
    static constexpr double kContentHeight = 1494; // what a page holds
    static constexpr double kKeepWithNextLimit = 140;
    // What may show of the content, in content coordinates: a little over every edge.
    static constexpr QRectF kContentClip { -35, -10, 1120, 1514 };
    static constexpr double kFooterRuleY = 1598;
    static constexpr double kFooterCentreY = 1644;
};

// The pages' colours, by role.
struct PdfColors {
    static inline const QColor kTitle { 0x1A, 0x23, 0x7E };
    static inline const QColor kAccent { 0x39, 0x49, 0xAB };
    static inline const QColor kRuleStart { 0x5C, 0x6B, 0xC0 };
    static inline const QColor kSecondary { 0x7A, 0x80, 0x8C };
    static inline const QColor kBody { 0x22, 0x24, 0x2A };
    static inline const QColor kCorrect { 0x2F, 0x9E, 0x62 };
    static inline const QColor kCard { 0xF6, 0xF7, 0xFC };
    static inline const QColor kPage { Qt::white };

    // c at the given opacity.
    [[nodiscard]] static QColor alpha(QColor c, double opacity)
    {
        c.setAlphaF(float(opacity));
        return c;
    }
};

} // namespace ivra::pdf
