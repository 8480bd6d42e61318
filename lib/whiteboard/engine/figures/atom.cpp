// Atoms in the shell model: a nucleus with its symbol and counts, up to six electron shells.
#include "field_readers.h"
#include "fig_geometry.h"
#include "fig_numbers.h"
#include "figure_helpers.h"
#include "figure_kinds.h"
#include "number_parse.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::whiteboard::figures {

namespace {

constexpr int kMaxShells = 6;
constexpr int kMaxElectrons = 32;

// Reads one shell's electron count, rounded and held to 0..32: 2.6 gives 3, -1 gives 0 and 40
// gives 32. The finite check comes first because clamp lets NaN through, and converting NaN to int
// is undefined.
int electronsOf(const Value &entry)
{
    const auto v = parseNumber(entry);
    if (!v || !std::isfinite(*v))
        return 0;
    return int(std::clamp(std::round(*v), 0.0, double(kMaxElectrons)));
}

} // namespace

// Draws from the centre outwards: nucleus, then each shell's ring, electrons and count. Without
// shells only the caption is drawn.
void fgAtom(Fig &fig, const Value &params)
{
    std::vector<int> shells;
    const Value shellList = fgAny(params, { "shells", "electrons" });
    for (const Value &entry : fgList(shellList)) {
        if (int(shells.size()) == kMaxShells)
            break;
        // An unreadable entry still takes its place as an empty shell, so the shells after it keep
        // their position.
        shells.push_back(electronsOf(entry));
    }
    const QString symbol = textOf(params["symbol"]);
    const auto protons = fgFiniteNum(params["protons"]);
    const auto neutrons = fgFiniteNum(params["neutrons"]);
    const QString caption = textOf(fgAny(params, { "text", "name" }));
    if (shells.empty()) {
        fig.caption(caption, 4);
        return;
    }
    const int n = int(shells.size());
    // Five or six shells are set closer together to limit the height.
    const double g = n > 4 ? 24 : 32;
    const double outer = g * n + 52;
    const double cx = fig.layout.width / 2;
    const double cy = fig.y() + outer + 6;
    // The radius of shell i. With three shells g is 32 and the radii are 71.2, 103.2 and 135.2,
    // all clear of the nucleus's 38.
    const auto ring = [g](int i) { return g * (i + 1) + 52 - 0.4 * g; };

    const int nucleus = fig.nextSeed();
    fig.strokeParts({ { { fgEllipse(nucleus, cx, cy, 38, 38, 0.9) }, kFigRed, 2.6, fgAlpha(kFigRed, 0.14) } });
    if (!symbol.isEmpty()) {
        const auto painter = fig.tp(symbol, WbFonts::body(symbol, 29, Fig::ink(), true));
        // The symbol moves up by 7 when a line of counts has to fit below it. Neutrons are shown
        // only beside protons, and neither without a symbol.
        fig.text(painter, cx - painter->width() / 2, cy - painter->height() / 2 - (protons ? 7 : 0));
        if (protons) {
            QString counts = figFmtNum(*protons) + u'p';
            if (neutrons)
                counts += u' ' + figFmtNum(*neutrons) + u'n';
            const auto label = fig.tp(counts, WbFonts::body(counts, 15, Fig::ink(0.8)));
            fig.text(label, cx - label->width() / 2, cy + 5);
        }
    }
    for (int i = 0; i < n; ++i) {
        const double r = ring(i);
        const int seed = fig.nextSeed();
        fig.strokeParts({ { { fgEllipse(seed, cx, cy, r, r, 0.8) }, Fig::ink(0.55), 1.7 } });
        const int count = shells[size_t(i)];
        if (count > 0) {
            const QColor colour = i == n - 1 ? kFigOrange : kFigBlue;
            std::vector<FigPart> electrons;
            for (int k = 0; k < count; ++k) {
                // Spaces the electrons evenly from the top of the ring, turning each further shell
                // by 0.4 radians so that they do not line up.
                const double a = 2 * std::numbers::pi * k / count - std::numbers::pi / 2 + 0.4 * i;
                electrons.push_back(
                    { { fgCircle(cx + r * std::cos(a), cy + r * std::sin(a), 5.5, 14) }, colour, 2, colour });
            }
            fig.strokeParts(electrons);
        }
        // The label sits in the gap between the electrons on either side of angle 0.42.
        double b = 0.42;
        if (count > 0) {
            const double start = 0.4 * i - std::numbers::pi / 2;
            const double step = 2 * std::numbers::pi / count;
            // Finds the gap that holds angle 0.42 and takes its middle. With two electrons on the
            // first shell, at -90 and 90 degrees, the label goes to 0 degrees; an empty shell
            // keeps 0.42.
            b = start + (std::floor((0.42 - start) / step) + 0.5) * step;
        }
        const QString text = QString::number(count);
        // Digits only: the Latin face whatever the board's language.
        const auto label = fig.tp(text, WbFonts::body(text, 18, Fig::ink(0.7)));
        fig.text(
            label, cx + (r + 11) * std::cos(b) - label->width() / 2, cy + (r + 11) * std::sin(b) - label->height() / 2);
    }
    // The outermost radius is outer - 0.4 * g, so this leaves 6 below the last ring before the
    // caption.
    fig.y() = cy + outer - 0.4 * g + 6;
    fig.caption(caption, 4);
}

} // namespace ivra::whiteboard::figures
