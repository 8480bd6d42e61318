#pragma once

#include "figure_fixture.h"

#include <whiteboard/engine/figures/fig_geometry.h>
#include <whiteboard/engine/figures/fig_numbers.h>
#include <whiteboard/engine/figures/figure_helpers.h>
#include <whiteboard/engine/figures/graph.h>

namespace ivra::whiteboard::figures {

// Graphs read and framed on a fresh 1000-wide board whose cursor stands at 40.
class GraphFixture : public FigureFixture {
protected:
    struct Framed {
        BoardLayout layout;
        GFrame frame;
    };

    [[nodiscard]] Framed frame(const char *json, double width = 1000) const
    {
        Framed out { board(width), {} };
        Fig fig { out.layout, 0 };
        out.frame = fgMakeGraphFrame(fig, fgParseGraph(params(json)));
        return out;
    }

    // One item laid out on the graph's frame, as the graph would lay it out first.
    struct LaidItem {
        BoardLayout layout;
        GFrame frame;
        GRes res;
    };
    [[nodiscard]] LaidItem item(const char *graph, const char *itemJson) const
    {
        LaidItem out { board(), {}, {} };
        Fig fig { out.layout, 0 };
        out.frame = fgMakeGraphFrame(fig, fgParseGraph(params(graph)));
        const auto parsed = fgParseGraphItem(params(itemJson), out.frame.desc.deg);
        if (parsed)
            out.res = fgLayoutGraphItem(fig, out.frame, *parsed);
        return out;
    }

    // The whole figure drawn at the top of a fresh board.
    struct Graphed {
        BoardLayout layout;
        std::shared_ptr<GraphFrame> frame; // the board's last graph

        [[nodiscard]] const std::vector<InkItemPtr> &items() const { return layout.items; }
        template <typename T> [[nodiscard]] std::vector<const T *> all() const
        {
            std::vector<const T *> out;
            for (const InkItemPtr &item : layout.items) {
                if (const auto *t = dynamic_cast<const T *>(item.get()))
                    out.push_back(t);
            }
            return out;
        }
    };
    [[nodiscard]] Graphed graph(const char *json, double width = 1000, bool rtl = false) const
    {
        Graphed out { board(width, rtl), {} };
        Fig fig { out.layout, 0 };
        fgGraph(fig, params(json));
        out.frame = out.layout.lastGraph;
        return out;
    }

    [[nodiscard]] static QStringList tickTexts(const FadeInk &fade)
    {
        QStringList out;
        for (const FadeText &t : fade.texts())
            out << t.text->layout().text();
        return out;
    }
};

} // namespace ivra::whiteboard::figures
