// Timelines: a vertical spine with one dot per event, dates on one side and texts on the other.
#include "field_readers.h"
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>

#include <algorithm>

namespace ivra::whiteboard::figures {

namespace {

// Counts entries as given, so blank entries among the first ten use up places too.
constexpr int kMaxEvents = 10;

struct Event {
    QString date;
    QString text;
};

// A map gives date and text under separate keys. Anything else is read as one text and cut at its
// first colon: "1969: Moon landing" has its colon at index 4 and gives "1969" and "Moon landing".
// A colon at index 0 or past 23 is taken as part of the sentence, and the date stays empty.
Event eventOf(const Value &entry)
{
    if (entry.isMap())
        return { textOf(fgAny(entry, { "date", "year", "when" })), textOf(fgAny(entry, { "text", "label", "event" })) };
    const QString whole = textOf(entry);
    const qsizetype colon = whole.indexOf(u':');
    if (colon >= 1 && colon <= 23)
        return { whole.left(colon).trimmed(), whole.mid(colon + 1).trimmed() };
    return { {}, whole };
}

// The top that centres a text's first line on y.
double firstLineCentredOn(const BoardText &painter, double y)
{
    const auto &lines = painter.lines();
    const double h = lines.empty() ? painter.height() : lines.front().ascent + lines.front().descent;
    return y - h / 2;
}

} // namespace

// Measures all dates before placing the spine, and all texts before drawing, because the spine's x
// depends on the widest date and its length on the row heights.
void fgTimeline(Fig &fig, const Value &params)
{
    std::vector<Event> events;
    const Value eventList = fgAny(params, { "events", "items" });
    const ValueList &entries = fgList(eventList);
    for (size_t i = 0; i < std::min(entries.size(), size_t(kMaxEvents)); ++i) {
        Event e = eventOf(entries[i]);
        if (!e.date.isEmpty() || !e.text.isEmpty())
            events.push_back(std::move(e));
    }
    const QString caption = textOf(fgAny(params, { "text", "caption" }));
    if (events.empty()) {
        fig.caption(caption, 4);
        return;
    }
    const bool rtl = fig.layout.rtl;
    const double W = fig.layout.width;
    const QColor colour = fgRoleColor(fig, parseInkColor(params["color"], InkColor::brand));

    // Holds one slot per event, null where the date is missing, so dates, texts and dots can share
    // the index of events.
    std::vector<std::shared_ptr<const BoardText>> dates;
    double dateW = 0;
    for (const Event &e : events) {
        if (e.date.isEmpty()) {
            dates.emplace_back();
            continue;
        }
        dates.push_back(fig.tp(e.date, WbFonts::body(e.date, 25, colour, true), 150,
            rtl ? BoardText::Align::left : BoardText::Align::right));
        dateW = std::max(dateW, dates.back()->width());
    }
    // With a widest date of 80 the spine stands at 36 + 80 + 22 = 138 from the starting edge.
    const double lineX = rtl ? W - 36 - dateW - 22 : 36 + dateW + 22;
    const double textMax = std::max(1.0, W - 72 - dateW - 22 - 26);
    std::vector<std::shared_ptr<const BoardText>> texts;
    std::vector<double> tops;
    std::vector<double> dots;
    double top = fig.y() + 6;
    double bottom = top;
    for (size_t i = 0; i < events.size(); ++i) {
        texts.push_back(events[i].text.isEmpty()
                ? nullptr
                : fig.tp(events[i].text, WbFonts::body(events[i].text, 26, Fig::ink()), textMax));
        const double rowH
            = std::max({ 30.0, dates[i] ? dates[i]->height() : 0.0, texts[i] ? texts[i]->height() : 0.0 });
        tops.push_back(top);
        // The dot sits at half the row height but at most 18 down, so it stays by the first line
        // of a long text: a row of 30 gives 15, a row of 100 gives 18.
        dots.push_back(top + std::min(rowH, 36.0) / 2);
        bottom = top + rowH;
        top = bottom + 18;
    }

    // Drawn before the dots so that their fill lies over the line. The early return above
    // guarantees that front() and back() exist.
    const int spine = fig.nextSeed();
    fig.strokeParts(
        { { { fgLine({ lineX, dots.front() - 14 }, { lineX, dots.back() + 14 }, spine, 0.9) }, Fig::ink(0.75), 2.4 } });
    for (size_t i = 0; i < events.size(); ++i) {
        // The two ends of the timeline get solid dots; a single event counts as both.
        const bool filled = i == 0 || i + 1 == events.size();
        fig.strokeParts({ { { fgCircle(lineX, dots[i], 7, 22) }, colour, 2.6, filled ? colour : kFigPaper } });
        if (const auto &date = dates[i])
            fig.text(date, rtl ? lineX + 22 : lineX - 22 - date->width(), firstLineCentredOn(*date, dots[i]));
        if (const auto &text = texts[i])
            fig.text(text, rtl ? lineX - 22 - text->width() : lineX + 22, firstLineCentredOn(*text, dots[i]));
    }
    fig.y() = bottom + 6;
    fig.caption(caption, 4);
}

} // namespace ivra::whiteboard::figures
