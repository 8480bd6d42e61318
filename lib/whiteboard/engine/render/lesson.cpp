/*
 * Turns loosely written lesson JSON into the typed steps and blocks a board is drawn from. A
 * lesson is read from the top down: each step's text is weighed against the lesson's budget, then
 * its blocks are matched by type name against two tables, block kinds before figure kinds, with
 * plain text as the last resort. Odd input shrinks or falls away instead of failing. A live
 * document has its id checked and its steps decoded first, then takes the same path.
 */
#include <whiteboard/api/lesson.h>

#include "lesson_limits.h"

#include <core/number_text.h>

#include <algorithm>
#include <array>

namespace ivra::whiteboard {

namespace {

// Cuts to the cap without leaving half of a surrogate pair behind.
QString capped(QString text)
{
    if (text.size() <= kMaxTextLength)
        return text;
    // With a cap of 4000, a pair whose high half sits at index 3999 would be split, so the cut
    // moves to 3999 and the whole pair goes.
    qsizetype cut = kMaxTextLength;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    text.truncate(cut);
    return text;
}

QString rawText(const Value &value);

// The code units the texts of a step can keep, each counted up to its cap.
qint64 textUnitsIn(const Value &value)
{
    // Only strings are weighed, before trimming; numbers and map keys add nothing. A string of
    // 10000 units counts as 4000.
    if (value.isString())
        return std::min<qint64>(value.toString().size(), kMaxTextLength);
    qint64 units = 0;
    if (value.isList()) {
        for (const Value &member : value.toList())
            units += textUnitsIn(member);
    } else if (value.isMap()) {
        for (const auto &[key, member] : value.toMap())
            units += textUnitsIn(member);
    }
    return units;
}

QString listText(const ValueList &list)
{
    QStringList parts;
    for (const Value &element : list)
        parts << rawText(element);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString mapText(const ValueMap &map)
{
    QStringList parts;
    for (const auto &[key, element] : map)
        parts << key + QStringLiteral(": ") + rawText(element);
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

// A value's text form before trimming; nested nulls print as "null", as in the lesson's own
// language.
QString rawText(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return QStringLiteral("null");
    case Value::Type::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Int:
        return numberText(value.toInt());
    case Value::Type::Double:
        return numberText(value.toDouble());
    case Value::Type::String:
        return value.toString();
    case Value::Type::List:
        return listText(value.toList());
    case Value::Type::Map:
        return mapText(value.toMap());
    default:
        return value.toJsonText();
    }
}

// The first of the keys that is present and not null, even when empty.
Value firstOf(const Value &map, std::initializer_list<const char *> keys)
{
    // An empty string or list under an earlier key hides the later ones: nodes set to an empty
    // list wins over a filled items.
    for (const char *key : keys) {
        const Value found = map[key];
        if (!found.isNull())
            return found;
    }
    return {};
}

QString textAt(const Value &map, const char *key)
{
    return textOf(map[key]);
}

QStringList firstItems(QStringList items, int cap)
{
    // Checked first because resize would also lengthen a short list, padding it with empty
    // strings.
    if (items.size() > cap)
        items.resize(cap);
    return items;
}

std::vector<QStringList> tableRows(const Value &rows)
{
    std::vector<QStringList> out;
    for (const Value &row : rows.toList()) {
        // Counts rows kept, so rows that come out empty use up none of the 60.
        if (int(out.size()) == kMaxTableRows)
            break;
        QStringList cells = firstItems(textListOf(row), kMaxTableColumns);
        if (!cells.isEmpty())
            out.push_back(std::move(cells));
    }
    return out;
}

std::vector<DoodleItem> doodleItems(const Value &items)
{
    std::vector<DoodleItem> out;
    for (const Value &item : items.toList()) {
        if (int(out.size()) == kMaxDoodles)
            break;
        if (item.isMap())
            out.push_back({ textAt(item, "icon"), textAt(item, "label"), parseInkColor(item["color"]) });
        else if (item.isString())
            out.push_back({ capped(item.toString()), {}, InkColor::ink });
    }
    return out;
}

enum class Row {
    Title,
    Heading,
    Bullets,
    Flow,
    Table,
    Doodles,
    Doodle,
    Annotate,
    Correction,
    Equation,
    KeyBox,
    Divider
};

struct TypeRow {
    std::initializer_list<const char *> types;
    Row row;
};

// Tested top to bottom; figure kinds follow in their own table.
const std::array<TypeRow, 12> kBlockTypes { {
    { { "title" }, Row::Title },
    { { "heading", "subtitle" }, Row::Heading },
    { { "bullets", "list" }, Row::Bullets },
    { { "flow", "flowchart", "chain" }, Row::Flow },
    { { "table" }, Row::Table },
    { { "doodles", "icons" }, Row::Doodles },
    { { "doodle", "icon" }, Row::Doodle },
    { { "annotate", "note" }, Row::Annotate },
    { { "correction", "mistake" }, Row::Correction },
    { { "equation", "math", "formula" }, Row::Equation },
    { { "keybox", "key", "box", "highlight" }, Row::KeyBox },
    { { "divider", "space" }, Row::Divider },
} };

// The kind is the one spelling passed on in the FigureBlock, so plot and geometry both arrive as
// graph.
struct FigureRow {
    std::initializer_list<const char *> types;
    const char *kind;
};

const std::array<FigureRow, 11> kFigureTypes { {
    { { "graph", "plot", "geometry" }, "graph" },
    { { "chart", "barchart", "piechart", "linechart" }, "chart" },
    { { "numberline", "number_line", "number-line" }, "numberline" },
    { { "venn" }, "venn" },
    { { "cycle" }, "cycle" },
    { { "timeline" }, "timeline" },
    { { "tree" }, "tree" },
    { { "mindmap", "mind_map", "mind-map" }, "mindmap" },
    { { "atom" }, "atom" },
    { { "code" }, "code" },
    { { "work", "solution" }, "work" },
} };

// The match is exact, so names in the tables must be lower case, as BoardBlock::fromJson lowers
// the type first. The pointer returned leads into the table itself; null means no row has the
// name.
template <typename Entry> const Entry *findType(const auto &table, const QString &type)
{
    for (const Entry &row : table) {
        for (const char *name : row.types) {
            if (type == QLatin1String(name))
                return &row;
        }
    }
    return nullptr;
}

// Yields a block for every row, even when its fields are missing: a title without text still
// becomes a TitleBlock.
BoardBlock knownBlock(Row row, const Value &json)
{
    const InkColor color = parseInkColor(json["color"]);
    switch (row) {
    case Row::Title:
        return { TitleBlock { textAt(json, "text") } };
    case Row::Heading:
        return { HeadingBlock { textAt(json, "text"), color } };
    case Row::Bullets:
        return { BulletsBlock { textListOf(json["items"]), color } };
    case Row::Flow:
        // A direction starting with h, in either case, sets the flag; a missing one leaves it
        // false.
        return { FlowBlock { textListOf(firstOf(json, { "nodes", "items" })),
            textAt(json, "direction").toLower().startsWith(u'h'), color } };
    case Row::Table:
        return { TableBlock { firstItems(textListOf(firstOf(json, { "header", "headers" })), kMaxTableColumns),
            tableRows(json["rows"]) } };
    case Row::Doodles:
        return { DoodlesBlock { doodleItems(json["items"]) } };
    case Row::Doodle:
        return { DoodlesBlock { { DoodleItem { textAt(json, "icon"), textAt(json, "label"), color } } } };
    case Row::Annotate:
        // The colour is read again here because a note falls back to brand, not to the default
        // used for color above.
        return { AnnotateBlock { textAt(json, "icon"), textAt(json, "text"), textAt(json, "sub"),
            parseInkColor(json["color"], InkColor::brand) } };
    case Row::Correction:
        return { CorrectionBlock { textAt(json, "wrong"), textAt(json, "right") } };
    case Row::Equation:
        return { EquationBlock { textAt(json, "text"), color, textOf(firstOf(json, { "tex", "latex" })) } };
    case Row::KeyBox:
        return { KeyBoxBlock { textAt(json, "text") } };
    case Row::Divider:
        break;
    }
    return { DividerBlock {} };
}

} // namespace

// A null on its own gives an empty text, where rawText would print it as a word. Trimming comes
// before the cap, so leading blanks take no room from the 4000 units.
QString textOf(const Value &value)
{
    if (value.isNull())
        return {};
    return capped(rawText(value).trimmed());
}

QStringList textListOf(const Value &value)
{
    if (value.isString()) {
        const QString text = textOf(value);
        return text.isEmpty() ? QStringList() : QStringList { text };
    }
    QStringList out;
    for (const Value &element : value.toList()) {
        // Counts only texts kept: nulls and blanks are dropped without using up the 60.
        if (out.size() == kMaxListItems)
            break;
        const QString text = textOf(element);
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

InkColor parseInkColor(const Value &value, InkColor fallback)
{
    struct Word {
        const char *word;
        InkColor color;
    };
    static constexpr Word kWords[] = {
        { "brand", InkColor::brand },
        { "accent", InkColor::brand },
        { "purple", InkColor::brand },
        { "primary", InkColor::brand },
        { "red", InkColor::red },
        { "error", InkColor::red },
        { "wrong", InkColor::red },
        { "green", InkColor::green },
        { "correct", InkColor::green },
        { "blue", InkColor::blue },
        { "orange", InkColor::orange },
        { "yellow", InkColor::orange },
        { "ink", InkColor::ink },
        { "black", InkColor::ink },
        { "dark", InkColor::ink },
    };
    // A value that is no string still gets a text here; null becomes the word null, which matches
    // no entry and so ends in the fallback.
    const QString word = rawText(value).toLower().trimmed();
    for (const Word &entry : kWords) {
        if (word == QLatin1String(entry.word))
            return entry.color;
    }
    return fallback;
}

std::optional<BoardBlock> BoardBlock::fromJson(const Value &json)
{
    if (!json.isMap())
        return std::nullopt;
    const QString type = textAt(json, "type").toLower();
    if (const auto *row = findType<TypeRow>(kBlockTypes, type))
        return knownBlock(row->row, json);
    if (const auto *row = findType<FigureRow>(kFigureTypes, type))
        return BoardBlock { FigureBlock { QLatin1String(row->kind), json.toMap(), textAt(json, "text") } };
    // A type that neither table knows, or no type at all, still shows as a TextBlock if it has
    // text; without text there is no block.
    const QString text = textAt(json, "text");
    if (text.isEmpty())
        return std::nullopt;
    return BoardBlock { TextBlock {
        text, parseInkColor(json["color"]), textAt(json, "size"), textAt(json, "align").toLower() == u"center" } };
}

LessonStep LessonStep::fromJson(const Value &json)
{
    LessonStep step;
    const Value source = firstOf(json, { "draw", "blocks", "visuals" });
    if (source.isMap()) {
        if (auto block = BoardBlock::fromJson(source))
            step.blocks.push_back(std::move(*block));
    }
    for (const Value &element : source.toList()) {
        if (int(step.blocks.size()) == kMaxBlocksPerStep)
            break;
        if (auto block = BoardBlock::fromJson(element))
            step.blocks.push_back(std::move(*block));
    }
    step.say = textOf(firstOf(json, { "say", "narration", "speech" }));
    return step;
}

Lesson Lesson::fromJson(const Value &json)
{
    Lesson lesson;
    const Value steps = json["steps"];
    qint64 textUnits = 0;
    for (const Value &element : steps.toList()) {
        if (int(lesson.steps.size()) == kMaxSteps)
            break;
        // Weighed before the step is built, so the step that breaks the budget costs no blocks.
        // The first to pass 200000 ends the lesson, even if a later one would have fitted: of
        // steps with 120000, 90000 and 10 units only the first stays.
        textUnits += textUnitsIn(element);
        if (textUnits > kMaxLessonTextUnits)
            break;
        LessonStep step = LessonStep::fromJson(element);
        if (!step.say.isEmpty() || !step.blocks.empty())
            lesson.steps.push_back(std::move(step));
    }
    lesson.title = textAt(json, "title");
    // Assigned only when given, so otherwise the language a new Lesson starts with stays.
    const QString language = textAt(json, "language");
    if (!language.isEmpty())
        lesson.language = language;
    return lesson;
}

std::optional<Lesson> Lesson::fromLiveDocument(const ValueMap &document, const QString &liveId)
{
    const Value id = document.value(QStringLiteral("liveId"));
    // A document for another lesson, or with an id that is no string, is refused whole before its
    // steps are decoded.
    if (!id.isString() || id.toString() != liveId)
        return std::nullopt;
    ValueList steps;
    const Value sent = document.value(QStringLiteral("steps"));
    for (const Value &element : sent.toList()) {
        // Steps may come as values or as strings of JSON. Decoding them first lets fromJson weigh
        // their real texts; a string that does not parse is left out and the steps after it move
        // up.
        if (!element.isString()) {
            steps.push_back(element);
        } else if (auto decoded = Value::parseJson(element.toString())) {
            steps.push_back(std::move(*decoded));
        }
    }
    // Only the three fields fromJson reads are passed on, so a live lesson meets the same caps as
    // one read directly.
    return fromJson(Value(ValueMap {
        { QStringLiteral("title"), document.value(QStringLiteral("title")) },
        { QStringLiteral("language"), document.value(QStringLiteral("language")) },
        { QStringLiteral("steps"), Value(std::move(steps)) },
    }));
}

} // namespace ivra::whiteboard
