/*
 * Holds the sizes, colours, fonts and timing of the tab rail and bottom bar as default member
 * values, so a default-built style is the complete look and the widgets compute their geometry
 * from it.
 */
#pragma once

#include <ui_kit/kit/colors.h>

#include <ui/animation/curves.h>

#include <QColor>
#include <QString>

namespace ivra::app::nav {

// Screens at least this wide get the rail, and the wide rail from kWideRailMinWidth.
inline constexpr int kRailMinScreenWidth = 700;
inline constexpr int kWideRailMinScreenWidth = 1000;
inline constexpr int kRailWidth = 200;
inline constexpr int kWideRailWidth = 240;

inline constexpr QColor kPageBackground = kit::kDeepNavy;
inline constexpr QColor kSelectedIconColor = kit::kGold;
inline const QColor kEdgeColor = kit::withAlpha(Qt::white, 0.10);

struct RailStyle {
    QColor gradientTop = kit::kNavy;
    QColor gradientBottom = kit::kDeepNavy;
    double horizontalPadding = 14;
    double topSpace = 20;
    QString logoAsset = QStringLiteral("assets/images/28D48B39-A8A0-4B45-97E1-5E49EDF10E43_2.jpg");
    double logoSize = 40;
    double logoRadius = 12;
    double logoGap = 10;
    QString titleText = QStringLiteral("IvraAI");
    QString titleFamily = QStringLiteral("Outfit");
    double titleSize = 22;
    int titleWeight = 800;
    double headerGap = 28;
    // Space above and below an entry's box, outside the tappable area; entryVerticalInset is the
    // room inside it.
    double entryVerticalPadding = 4;
    // Also the radius of the focus ring around an entry.
    double entryRadius = 14;
    QColor entrySelectedFill = kit::withAlpha(Qt::white, 0.14);
    double entryHorizontalInset = 14;
    double entryVerticalInset = 13;
    double iconSize = 24;
    QColor iconColor = kit::withAlpha(Qt::white, 0.60);
    double iconGap = 12;
    QString labelFamily = QStringLiteral("Readex Pro");
    double labelSize = 15.5;
    int labelSelectedWeight = 700;
    int labelWeight = 500;
    QColor labelColor = kit::withAlpha(Qt::white, 0.72);
};

struct BottomBarStyle {
    double bottomPadding = 20;
    double iconSize = 32;
    double buttonPadding = 15;
    QColor iconColor = kit::withAlpha(Qt::white, 0.55);
    int changeMs = 500;
    // Both control points lie low, so the colour changes slowly at first and makes most of its way
    // late in the 500 ms.
    ui::Curve changeCurve = ui::Curve::cubic(0.55, 0.055, 0.675, 0.19);
};

} // namespace ivra::app::nav
