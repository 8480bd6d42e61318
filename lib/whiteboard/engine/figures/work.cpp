// Worked solutions: formula lines aligned on their relation signs, with notes beside them.
#include "work.h"

#include "fig.h"
#include "fig_geometry.h"
#include "math_layout.h"

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_fonts.h>
#include <whiteboard/engine/render/wb_script.h>

#include <QRegularExpression>

#include <algorithm>

namespace ivra::whiteboard {

using figures::fgLine;
using figures::fgWobble;

namespace {

constexpr qsizetype kMaxWorkLines = 6;

// One laid-out line in three parts, so that the relation signs of all lines can share a column;
// rel is empty for a line without a relation.
struct WorkLine {
    MBox left;
    std::optional<MBox> rel;
    MBox right;
    double gap = 0;
    QString note;
};

// The order of the keys is their priority. Only null counts as absent, so an empty text under an
// earlier key still hides the later ones.
Value firstPresent(const ValueMap &params, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const Value v = params.value(QLatin1String(key));
        if (!v.isNull())
            return v;
    }
    return {};
}

Value firstPresent(const Value &value, std::initializer_list<const char *> keys)
{
    return value.isMap() ? firstPresent(value.toMap(), keys) : Value();
}

// Each entry gives a formula and a note; entries of other types are skipped.
void readLines(const ValueMap &params, QStringList &formulas, QStringList &notes)
{
    const Value lines = firstPresent(params, { "lines", "steps" });
    const ValueList &entries = lines.toList();
    // Each branch adds to both lists, so that a formula and its note share an index. Skipped
    // entries still count towards the limit.
    for (qsizetype i = 0; i < std::min(qsizetype(entries.size()), kMaxWorkLines); ++i) {
        const Value &entry = entries[size_t(i)];
        if (entry.isString()) {
            formulas << entry.toString();
            notes << QString();
        } else if (entry.isList()) {
            const ValueList &pair = entry.toList();
            formulas << (pair.empty() ? QString() : textOf(pair[0]));
            notes << (pair.size() > 1 ? textOf(pair[1]) : QString());
        } else if (entry.isMap()) {
            formulas << textOf(firstPresent(entry, { "tex", "eq", "text" }));
            notes << textOf(firstPresent(entry, { "why", "note", "reason" }));
        }
    }
}

// Dropping all white space lets "x = 2" and "x=2" count as the same line when fgWork looks for
// repeated work.
QString lineKey(QString formula)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return formula.remove(space);
}

} // namespace

// Cuts at the first relation or arrow among the direct children of the row, so "a = b = c" becomes
// "a", "=" and "b = c"; signs inside nested nodes are not looked at. Without one, the middle is
// null and the whole row goes to the right part.
std::array<MNodePtr, 3> fgSplitAtRelation(const MNodePtr &row)
{
    const auto &children = row->children;
    const auto relation = std::find_if(children.begin(), children.end(), [](const MNodePtr &child) {
        return (child->kind == MNode::Kind::sym && child->cls == MClass::rel) || child->kind == MNode::Kind::arrow;
    });
    if (relation == children.end())
        return { MNode::row(), nullptr, row };
    return { MNode::row(std::vector<MNodePtr>(children.begin(), relation)), MNode::row({ *relation }),
        MNode::row(std::vector<MNodePtr>(relation + 1, children.end())) };
}

// Lays out all formulas to find shared column widths, fits the notes into the room left over, then
// draws line by line. It reads and updates workKeys and workStep on the board, so the result
// depends on the work drawn before.
void fgWork(Fig &fig, const ValueMap &params)
{
    BoardLayout &board = fig.layout;
    QStringList formulas;
    QStringList notes;
    readLines(params, formulas, notes);
    const QString caption = textOf(firstPresent(params, { "text", "caption" }));

    QStringList keys;
    for (const QString &f : formulas)
        keys << lineKey(f);
    // When the last work was at most one step ago and its lines open this longer list, only the
    // new lines are drawn: after "x+1=3", the list "x+1=3", "x=2" draws just "x=2". A list of the
    // same length is drawn in full.
    if (!board.workKeys.isEmpty() && keys.size() > board.workKeys.size() && fig.step - board.workStep <= 1
        && keys.mid(0, board.workKeys.size()) == board.workKeys) {
        formulas.remove(0, board.workKeys.size());
        notes.remove(0, board.workKeys.size());
    }
    // Stores the full list, not the shortened one, so that the next step can be compared from the
    // first line on.
    board.workKeys = keys;
    board.workStep = fig.step;
    if (formulas.isEmpty()) {
        fig.caption(caption, 4);
        return;
    }

    const QColor color = board.palette.of(parseInkColor(params.value(QStringLiteral("color"))));
    MathLayout math(fig);
    const bool hasNotes = std::any_of(notes.begin(), notes.end(), [](const QString &n) { return !n.isEmpty(); });
    const double inner = fig.inner();
    // Notes claim 36 percent of the width, at most 210: an inner width of 500 reserves 180 and
    // leaves 500 - 206 = 294 for the formulas.
    const double reserved = hasNotes ? std::min(210.0, 0.36 * inner) : 0;
    const double available = hasNotes ? inner - (reserved + 26) : inner;

    std::vector<std::array<MNodePtr, 3>> parts;
    for (const QString &f : formulas)
        parts.push_back(fgSplitAtRelation(fgMathParse(f)));

    double s = 34;
    std::vector<WorkLine> lines;
    double L = 0, R = 0, W = 0, T = 0;
    // Shrinks the type until the columns fit, down to size 20. With T = 800 and 600 available, 34
    // becomes 34 * 0.75 * 0.98, about 25. The layout is measured again after each change, as
    // widths need not shrink in exact proportion.
    for (int pass = 0; pass < 4; ++pass) {
        const double g = 0.26 * 1.08 * s;
        lines.clear();
        L = R = W = 0;
        bool anyRel = false;
        for (size_t i = 0; i < parts.size(); ++i) {
            WorkLine l { math.layout(parts[i][0], s), std::nullopt, {}, g, notes[qsizetype(i)] };
            if (parts[i][1])
                l.rel = math.layout(parts[i][1], s);
            l.right = math.layout(parts[i][2], s);
            // L, R and W are the widest left part, relation with its gaps, and right part over all
            // lines; their sum is the width of the formula block.
            L = std::max(L, l.left.w);
            if (l.rel) {
                R = std::max(R, l.rel->w + 2 * g);
                anyRel = true;
            }
            W = std::max(W, l.right.w);
            lines.push_back(std::move(l));
        }
        if (!anyRel)
            R = 0;
        T = L + R + W;
        if (T <= available || s <= 20)
            break;
        s = std::max(20.0, s * available / T * 0.98);
    }

    std::vector<std::shared_ptr<const BoardText>> painters(lines.size());
    double noteColumn = 0;
    if (hasNotes) {
        // Now that the formulas have their real width, the notes may use all the room left,
        // between 80 and 300, rather than just the reserved share.
        const double N = std::max(80.0, std::min(300.0, inner - T - 26));
        for (size_t i = 0; i < lines.size(); ++i) {
            const QString &note = lines[i].note;
            if (note.isEmpty())
                continue;
            const auto style = WbFonts::hand(note, hasArabic(note) ? 25 : 21, board.palette.brand);
            // As wide as its longest line, against the formulas' side of the board whatever
            // the note's own script.
            painters[i] = fig.tp(note, style, N, board.rtl ? BoardText::Align::right : BoardText::Align::left);
            noteColumn = std::max(noteColumn, painters[i]->width());
        }
    }

    const double B = T + (hasNotes ? noteColumn + 26 : 0);
    // Centres formulas and notes as one block; a block wider than the inner width starts at the
    // margin.
    const double x0 = (board.width - std::min(B, inner)) / 2;
    // On right-to-left boards the notes stand to the left, so the formulas move over by the note
    // column and its gap.
    const double xs = board.rtl && hasNotes ? x0 + noteColumn + 26 : x0;
    // Left parts end at xr and right parts start at xw, with the relations centred between, which
    // lines up the signs.
    const double xr = xs + L;
    const double xw = xr + R;
    const double lineGap = 0.42 * s;
    double cy = board.y + 2;
    // The bottom of the last note drawn, kept apart from cy because a note can reach lower than
    // its formula.
    double nb = board.y - 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const WorkLine &l = lines[i];
        double asc = std::max(l.left.asc, l.right.asc);
        double desc = std::max(l.left.desc, l.right.desc);
        if (l.rel) {
            asc = std::max(asc, l.rel->asc);
            desc = std::max(desc, l.rel->desc);
        }
        double b = cy + asc;
        double t = 0;
        const auto &painter = painters[i];
        if (painter) {
            const auto &noteLines = painter->lines();
            const double h
                = noteLines.empty() ? painter->height() : noteLines.front().ascent + noteLines.front().descent;
            const double n = std::max<double>(1, double(noteLines.size()));
            // Sets a one-line note on the formula's baseline and moves a longer one up by half a
            // line per extra line: three lines of 20 start 12.4 + 20 = 32.4 above it.
            t = b - 0.62 * h - (n - 1) * h / 2;
            // A note that would touch the previous one moves down together with its formula. The
            // shift of b needs the old t, so it comes first.
            if (t < nb + 2) {
                b += nb + 2 - t;
                t = nb + 2;
            }
        }
        math.emit(l.left, xr - l.left.w, b, color);
        if (l.rel)
            math.emit(*l.rel, xr + (R - l.rel->w) / 2, b, color);
        math.emit(l.right, xw, b, color);
        if (painter) {
            const double x = board.rtl ? xs - 26 - painter->width() : xs + T + 26;
            fig.text(painter, x, t);
            nb = t + painter->height();
        }
        cy = b + desc + lineGap;
    }
    // Removes the gap added after the last line, then continues below whichever ends lower, the
    // last formula or the last note.
    board.y = std::max(cy - lineGap + 4, nb + 2);
    fig.caption(caption, 4);
}

} // namespace ivra::whiteboard
