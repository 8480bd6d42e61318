/*
 * Keeps the steps of a board as one flat list, with lessons as index ranges over it, and turns
 * them into laid-out ink. Lessons enter whole, or open empty and grow at the end; either way the
 * new steps can go straight into the existing layout. A new width, a cut or an emptied board
 * changes only the data, and the old ink stays until relayout builds a fresh layout from the
 * ranges. Measurements come from that layout and are zero or empty while there is none.
 */
#include "board_content.h"

#include "board_export.h"
#include "graphemes.h"

#include <whiteboard/engine/render/ink_painter.h>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {

constexpr double kNarrowBoard = 640;
constexpr double kWideBoard = 1000;
constexpr double kWideFromWidth = 600;

bool isRightToLeft(const QString &language)
{
    return language.toLower().startsWith(QLatin1String("ar"));
}

// Gives the board's inner width. A view 390 wide gets 640 units and a scale of about 0.61; one 800
// wide gets 1000 units and a scale of 0.8.
double boardUnits(double width)
{
    return width < kWideFromWidth ? kNarrowBoard : kWideBoard;
}

} // namespace

BoardContent::BoardContent(WbPalette palette, FigureEngine figures)
    : m_palette(std::move(palette))
    , m_figures(std::move(figures))
{
}

bool BoardContent::setWidth(double width)
{
    // A board is never laid out at a width it cannot measure (NaN slips through comparisons).
    if (!std::isfinite(width) || width <= 0 || std::abs(width - m_width) < 0.5)
        return false;
    m_width = width;
    m_scale = width / boardUnits(width);
    return true;
}

const LessonRange *BoardContent::lessonOf(int step) const
{
    for (const RangePtr &range : m_lessons)
        if (range->start <= step && step < range->end)
            return range.get();
    return nullptr;
}

// ---- building -----------------------------------------------------------------------------

void BoardContent::addLesson(const Lesson &lesson, const QString &question, bool layoutNow)
{
    const int start = stepCount();
    m_steps.insert(m_steps.end(), lesson.steps.begin(), lesson.steps.end());
    m_lessons.push_back(std::make_shared<LessonRange>(LessonRange { start, stepCount(), lesson, question }));
    rememberTurn(*m_lessons.back());
    if (layoutNow && m_layout)
        layOut(*m_layout, *m_lessons.back(), m_lessons.size() > 1);
}

RangePtr BoardContent::openLesson(const Lesson &lesson, const QString &question)
{
    const int count = stepCount();
    auto range = std::make_shared<LessonRange>(LessonRange { count, count, lesson, question });
    m_lessons.push_back(range);
    // With the range still empty this only sets the direction and, after an earlier lesson, adds
    // the separator, so growLesson has nothing to add but steps.
    if (m_layout)
        layOut(*m_layout, *range, m_lessons.size() > 1);
    return range;
}

void BoardContent::growLesson(LessonRange &range, const Lesson &lesson)
{
    range.lesson = lesson;
    // The range must be the last on the board, since steps are appended at the end of the list. A
    // range of [4, 6) given a lesson of 5 steps takes its steps 2 to 4 and becomes [4, 9).
    for (auto k = size_t(range.end - range.start); k < lesson.steps.size(); ++k) {
        m_steps.push_back(lesson.steps[k]);
        range.end = stepCount();
        if (m_layout)
            m_layout->addStep(range.end - 1, m_steps.back());
    }
}

bool BoardContent::holds(const RangePtr &range) const
{
    // Compares the pointer, not the contents, so a range that was cut off or cleared no longer
    // counts although its owner still has it.
    return std::find(m_lessons.begin(), m_lessons.end(), range) != m_lessons.end() && range->start < range->end
        && range->end <= stepCount();
}

void BoardContent::rememberTurn(const LessonRange &range)
{
    QStringList narrations;
    for (int i = range.start; i < range.end; ++i)
        narrations << m_steps[size_t(i)].say;
    m_turns.push_back(
        LessonTurn { range.question, range.lesson.title, firstGraphemes(narrations.join(u' '), kSpokenGraphemes) });
}

// With lessons at [0, 5) and [5, 9), a count of 6 leaves [0, 5) and [5, 6), and a count of 5
// removes the second lesson. The turns stay as they are.
void BoardContent::keepSteps(int count)
{
    m_steps.resize(size_t(count));
    std::erase_if(m_lessons, [count](const RangePtr &range) { return range->start >= count; });
    if (!m_lessons.empty())
        m_lessons.back()->end = count;
}

void BoardContent::empty()
{
    m_steps.clear();
    m_lessons.clear();
    m_turns.clear();
}

// ---- layout -------------------------------------------------------------------------------

void BoardContent::layOut(BoardLayout &layout, const LessonRange &range, bool withSeparator) const
{
    layout.rtl = isRightToLeft(range.lesson.language);
    if (withSeparator)
        layout.addSeparator(range.start);
    for (int i = range.start; i < range.end; ++i)
        layout.addStep(i, m_steps[size_t(i)]);
}

bool BoardContent::relayout(int currentStep, std::chrono::milliseconds stepDuration)
{
    if (m_width <= 0)
        return false;
    auto layout = std::make_unique<BoardLayout>(boardUnits(m_width), isRightToLeft(m_locale), m_palette, m_figures);
    for (size_t k = 0; k < m_lessons.size(); ++k)
        layOut(*layout, *m_lessons[k], k > 0);
    m_layout = std::move(layout);
    // The tiles hold finished ink of the old layout, so they go with it.
    m_tiles.clear();
    // A fresh layout has no timing for the current step, so it is scheduled again; a zero duration
    // means there is none to restore.
    if (currentStep >= 0 && stepDuration > std::chrono::milliseconds(0))
        m_layout->schedule(currentStep, stepDuration);
    bumpRepaint();
    return true;
}

void BoardContent::bumpRepaint()
{
    ++m_repaintCount;
    m_repaint->notifyListeners();
}

// ---- parts and measurements ---------------------------------------------------------------

QString BoardContent::partTitle(const LessonRange &range) const
{
    const QString title = range.lesson.title.trimmed();
    if (!title.isEmpty())
        return title;
    // Without a lesson title the first title or heading block that is not blank names the part,
    // and failing that the question does.
    for (int i = range.start; i < range.end && i < stepCount(); ++i) {
        for (const BoardBlock &block : m_steps[size_t(i)].blocks) {
            QString text;
            if (const auto *t = std::get_if<TitleBlock>(&block.block))
                text = t->text;
            else if (const auto *h = std::get_if<HeadingBlock>(&block.block))
                text = h->text;
            if (!text.trimmed().isEmpty())
                return text;
        }
    }
    return range.question.trimmed();
}

std::vector<BoardPart> BoardContent::parts() const
{
    std::vector<BoardPart> out;
    for (const RangePtr &range : m_lessons)
        out.push_back(BoardPart { partTitle(*range), range->question.trimmed(), range->end - range->start });
    return out;
}

double BoardContent::partTop(int part) const
{
    if (!m_layout || part <= 0 || part >= int(m_lessons.size()))
        return 0;
    // A part starts at the bottom of the step before it, converted to screen units; if that step
    // has no recorded bottom the answer is 0.
    const auto it = m_layout->bottoms.find(m_lessons[size_t(part)]->start - 1);
    return (it == m_layout->bottoms.end() ? 0 : it->second) * m_scale;
}

QList<QRectF> BoardContent::itemBounds() const
{
    QList<QRectF> out;
    if (m_layout)
        for (const InkItemPtr &item : m_layout->items)
            out << item->bounds();
    return out;
}

double BoardContent::logicalHeight() const
{
    return m_layout ? m_layout->heightUpTo(stepCount() - 1) : 0;
}

double BoardContent::heightUpTo(int step) const
{
    return m_layout ? m_layout->heightUpTo(step) * m_scale : 0;
}

QString BoardContent::title() const
{
    if (m_lessons.empty() || m_lessons.front()->lesson.title.isEmpty())
        return QStringLiteral("IvraAI");
    return m_lessons.front()->lesson.title;
}

void BoardContent::paintAllInk(QPainter &painter) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    if (m_layout)
        whiteboard::paintAllInk(painter, *m_layout);
}

std::shared_ptr<const pdf::PdfBoard> BoardContent::exportBoard() const
{
    return boardSnapshot(m_layout.get(), logicalHeight());
}

} // namespace ivra::whiteboard
