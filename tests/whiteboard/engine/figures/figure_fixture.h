/*
 * Gives figure tests two ways to draw from JSON and one result type to inspect. draw() calls a
 * figure function directly on a new board, while lay() wraps the fields in a block and sends it
 * through the board layout with the figure engine. Both return a Drawn, whose helpers filter the
 * ink items by type. Each call starts from its own board, so no state passes between drawings.
 */
#pragma once

#include "whiteboard/engine/render/board_fixture.h"

#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/engine/figures/figure_kinds.h>

namespace ivra::whiteboard {

// Figures drawn on a fresh board, straight through their function or through the board
// layout (which takes a figure back when it does not fit).
class FigureFixture : public BoardFixture {
protected:
    using FigureFunction = void (*)(Fig &, const Value &);

    // The pointers its helpers return are borrowed from items, so keep the Drawn alive while using
    // them.
    struct Drawn {
        std::vector<InkItemPtr> items;
        double y0 = 40;
        double y = 40; // the cursor after the figure
        int seed = 7;

        [[nodiscard]] std::vector<const StrokeInk *> strokes() const { return all<StrokeInk>(); }
        [[nodiscard]] std::vector<const TextInk *> texts() const { return all<TextInk>(); }
        [[nodiscard]] std::vector<const FadeInk *> fades() const { return all<FadeInk>(); }
        [[nodiscard]] QStringList words() const
        {
            QStringList out;
            for (const TextInk *t : texts())
                out << t->text().layout().text();
            return out;
        }
        // Returns the first text item that matches the whole word exactly, or null when there is
        // none.
        [[nodiscard]] const TextInk *text(const QString &word) const
        {
            for (const TextInk *t : texts()) {
                if (t->text().layout().text() == word)
                    return t;
            }
            return nullptr;
        }
        template <typename T> [[nodiscard]] std::vector<const T *> all() const
        {
            std::vector<const T *> out;
            for (const InkItemPtr &item : items) {
                if (const auto *t = dynamic_cast<const T *>(item.get()))
                    out.push_back(t);
            }
            return out;
        }
    };

    // The text must be valid JSON, as the parse result is dereferenced directly.
    static Value params(const char *json) { return *Value::parseJson(QString::fromUtf8(json)); }

    [[nodiscard]] Drawn draw(FigureFunction function, const Value &figure, double width = 1000, bool rtl = false) const
    {
        BoardLayout layout = board(width, rtl);
        // The figure writes its items, cursor and seed into layout through fig, so they are read
        // from layout after the call.
        Fig fig { layout, 0 };
        function(fig, figure);
        return { layout.items, 40, layout.y, layout.seed };
    }
    [[nodiscard]] Drawn draw(FigureFunction function, const char *json, double width = 1000, bool rtl = false) const
    {
        return draw(function, params(json), width, rtl);
    }

    // Through the board: a figure block of the kind, as a lesson step holds it.
    [[nodiscard]] Drawn lay(const QString &kind, const char *json, double width = 1000, bool rtl = false) const
    {
        const Value fields = params(json);
        Laid laid = BoardFixture::lay(BoardBlock { FigureBlock { kind, fields.toMap(), textOf(fields["text"]) } },
            width, rtl, figures::figureEngine());
        // The seed is not passed on here and keeps its default of 7; only draw() reports the one
        // the layout ended with.
        return { laid.items, laid.y0, laid.y };
    }

    static QPointF centreOf(const InkItem &item) { return item.bounds().center(); }
};

} // namespace ivra::whiteboard
