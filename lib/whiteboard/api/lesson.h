#pragma once

#include <core/value.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace ivra::whiteboard {

// Colour roles of the lesson's ink; WbPalette::of turns them into colours.
enum class InkColor { ink, brand, red, green, blue, orange };

struct TitleBlock {
    QString text;
};

struct HeadingBlock {
    QString text;
    InkColor color = InkColor::ink;
};

struct TextBlock {
    QString text;
    InkColor color = InkColor::ink;
    QString size; // "s" and "l" mean something; kept as written
    bool center = false;
};

struct BulletsBlock {
    QStringList items;
    InkColor color = InkColor::ink;
};

struct FlowBlock {
    QStringList nodes;
    bool horizontal = false;
    InkColor color = InkColor::ink;
};

struct TableBlock {
    QStringList header;
    std::vector<QStringList> rows;
};

struct DoodleItem {
    QString icon;
    QString label;
    InkColor color = InkColor::ink;
};

struct DoodlesBlock {
    std::vector<DoodleItem> items;
};

struct AnnotateBlock {
    QString icon;
    QString text;
    QString sub;
    InkColor color = InkColor::brand;
};

struct CorrectionBlock {
    QString wrong;
    QString right;
};

struct EquationBlock {
    QString text;
    InkColor color = InkColor::ink;
    QString tex;
};

struct KeyBoxBlock {
    QString text;
};

struct DividerBlock { };

struct FigureBlock {
    QString kind; // graph, chart, numberline, venn, cycle, timeline, tree, mindmap, atom, code, work
    ValueMap fields; // the block's whole map, "type" as written
    QString text; // caption
};

// One drawable block of a step.
struct BoardBlock {
    std::variant<TitleBlock, HeadingBlock, TextBlock, BulletsBlock, FlowBlock, TableBlock, DoodlesBlock, AnnotateBlock,
        CorrectionBlock, EquationBlock, KeyBoxBlock, DividerBlock, FigureBlock>
        block;

    // Nothing for a value that is not a map, or a text block without text.
    [[nodiscard]] static std::optional<BoardBlock> fromJson(const Value &json);
};

struct LessonStep {
    QString say;
    std::vector<BoardBlock> blocks;

    [[nodiscard]] static LessonStep fromJson(const Value &json);
};

struct Lesson {
    QString title;
    QString language = QStringLiteral("ar");
    std::vector<LessonStep> steps;

    [[nodiscard]] static Lesson fromJson(const Value &json);
    // The live-lesson document the server fills while it answers, its steps as JSON texts (or
    // objects); none when the document belongs to another request than liveId.
    [[nodiscard]] static std::optional<Lesson> fromLiveDocument(const ValueMap &document, const QString &liveId);
};

[[nodiscard]] InkColor parseInkColor(const Value &value, InkColor fallback = InkColor::ink);

// The lenient scalar reader the lesson and the figure blocks share: null is "", numbers keep
// their JSON form (42, 3.0), lists and maps their bracketed text form; trimmed, and cut to
// kMaxTextLength.
[[nodiscard]] QString textOf(const Value &value);
// A list's non-empty texts (up to kMaxListItems), or a text as a one-item list.
[[nodiscard]] QStringList textListOf(const Value &value);

} // namespace ivra::whiteboard
