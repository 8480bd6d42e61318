#pragma once

#include "board_text.h"

#include <ui/paint/path_measure.h>

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

namespace ivra::whiteboard {

// How far ink reaches past its item's bounds: the pen's half width, the text clips' margins (a
// straight rule's bounds have no height).
constexpr double kInkReach = 12;

// One path of a stroke or fade item.
struct StrokePart {
    QPainterPath path;
    QColor color;
    double width = 2.3;
    std::optional<QColor> fill; // the path's area is filled with it
    bool stroke = true; // false: a fill-only part
};

// A timed piece of ink. start and end are fractions of its step's narration; everything the
// painter needs is measured when the item is built, so painting only reads.
class InkItem {
public:
    enum class Kind { stroke, text, fade };

    virtual ~InkItem() = default;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] virtual QRectF bounds() const = 0;
    // Where the pen is at local progress t; nothing where the item has no pen.
    [[nodiscard]] virtual std::optional<QPointF> penAt(double t) const;

    int step = 0;
    double start = 0;
    double end = 1;

protected:
    InkItem(Kind kind, int step)
        : step(step)
        , m_kind(kind)
    {
    }

private:
    Kind m_kind;
};

using InkItemPtr = std::shared_ptr<InkItem>;

// Paths traced like a pen, one part after another; fills fade in over the last 20 %.
class StrokeInk final : public InkItem {
public:
    StrokeInk(int step, std::vector<StrokePart> parts);

    // How much shows at local progress t.
    struct Reveal {
        double fill = 0; // fill alpha factor, 0..1
        double outline = 0; // outline progress, 0..1
        double budget = 0; // traced length to draw while outline < 1
    };
    [[nodiscard]] Reveal revealAt(double t) const;

    [[nodiscard]] const std::vector<StrokePart> &parts() const { return m_parts; }
    // The measure of a stroked part's path; nothing for a fill-only part.
    [[nodiscard]] const std::optional<ui::PathMeasure> &measure(size_t part) const { return m_measures[part]; }
    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] bool hasFill() const { return m_hasFill; }
    [[nodiscard]] QRectF bounds() const override { return m_bounds; }
    [[nodiscard]] std::optional<QPointF> penAt(double t) const override;

private:
    [[nodiscard]] double split() const { return m_hasFill ? 0.8 : 1.0; }

    std::vector<StrokePart> m_parts;
    std::vector<std::optional<ui::PathMeasure>> m_measures;
    double m_length = 0;
    QRectF m_bounds;
    bool m_hasFill = false;
};

// A laid-out text uncovered line by line from its writing side.
class TextInk final : public InkItem {
public:
    TextInk(int step, std::shared_ptr<const BoardText> text, QPointF offset);

    struct Reveal {
        bool whole = false; // paint the text unclipped
        std::vector<QRectF> clips; // otherwise: paint it once inside each of these
    };
    [[nodiscard]] Reveal revealAt(double t) const;

    [[nodiscard]] const BoardText &text() const { return *m_text; }
    [[nodiscard]] QPointF offset() const { return m_offset; }
    [[nodiscard]] double totalWidth() const { return m_total; }
    [[nodiscard]] QRectF bounds() const override { return { m_offset, m_text->size() }; }
    [[nodiscard]] std::optional<QPointF> penAt(double t) const override;

private:
    std::shared_ptr<const BoardText> m_text;
    QPointF m_offset;
    double m_total = 0;
};

struct FadeText {
    std::shared_ptr<const BoardText> text;
    QPointF offset;
};

// Parts and texts that fade in together as one layer; it has no pen.
class FadeInk final : public InkItem {
public:
    FadeInk(int step, std::vector<StrokePart> parts, std::vector<FadeText> texts);

    [[nodiscard]] const std::vector<StrokePart> &parts() const { return m_parts; }
    [[nodiscard]] const std::vector<FadeText> &texts() const { return m_texts; }
    [[nodiscard]] QRectF bounds() const override { return m_bounds; }

private:
    std::vector<StrokePart> m_parts;
    std::vector<FadeText> m_texts;
    QRectF m_bounds;
};

} // namespace ivra::whiteboard
