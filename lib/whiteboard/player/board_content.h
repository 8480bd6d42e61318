#pragma once

#include <whiteboard/api/whiteboard_api.h>
#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/board_tiles.h>

#include <core/change_notifier.h>

#include <QList>
#include <QRectF>

#include <chrono>
#include <memory>
#include <vector>

class QPainter;

namespace ivra::pdf {
class PdfBoard;
}

namespace ivra::whiteboard {

// One lesson of the board as the replay sheet lists it.
struct BoardPart {
    QString title;
    QString question;
    int stepCount = 0;
};

// One lesson on the board: its steps are [start, end) of the board's steps.
struct LessonRange {
    int start = 0;
    int end = 0;
    Lesson lesson;
    QString question; // shown for it
};
using RangePtr = std::shared_ptr<LessonRange>;

// What one board holds: every step of every lesson of the session in order, the lessons they
// belong to, the question history and the ink laid out for them. The ranges cover the steps
// without gaps. Whoever changes it tells the listeners; repaint() fires whenever the ink
// changes.
class BoardContent {
public:
    static constexpr int kSpokenGraphemes = 1200;

    BoardContent(WbPalette palette, FigureEngine figures);

    // The view's width in logical pixels; the board is 640 units wide below 600, else 1000.
    // False when nothing changed (under half a pixel, or not a usable width).
    bool setWidth(double width);
    void setLocale(const QString &locale) { m_locale = locale; }
    [[nodiscard]] const QString &locale() const { return m_locale; }
    [[nodiscard]] double width() const { return m_width; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const WbPalette &palette() const { return m_palette; }

    [[nodiscard]] const std::vector<LessonStep> &steps() const { return m_steps; }
    [[nodiscard]] int stepCount() const { return int(m_steps.size()); }
    [[nodiscard]] const std::vector<RangePtr> &lessons() const { return m_lessons; }
    [[nodiscard]] const std::vector<LessonTurn> &turns() const { return m_turns; }
    [[nodiscard]] bool hasContent() const { return !m_steps.empty(); }
    [[nodiscard]] const LessonRange *lessonOf(int step) const;

    // Appends a whole lesson and remembers its turn; laid out now unless the board is about to
    // be laid out whole.
    void addLesson(const Lesson &lesson, const QString &question, bool layoutNow = true);
    // A lesson whose steps arrive one by one: opened empty, then grown.
    [[nodiscard]] RangePtr openLesson(const Lesson &lesson, const QString &question);
    // Appends the steps of lesson past those the range holds; steps taken are never replaced.
    void growLesson(LessonRange &range, const Lesson &lesson);
    // Whether the range still lies on the board with steps.
    [[nodiscard]] bool holds(const RangePtr &range) const;
    // Appends the range's question, title and narration to the history.
    void rememberTurn(const LessonRange &range);
    // Keeps the first count steps and the lessons that start among them.
    void keepSteps(int count);
    // Forgets every step, lesson and turn.
    void empty();

    // Lays the whole board out again, the current step keeping its timing. False without a width.
    bool relayout(int currentStep, std::chrono::milliseconds stepDuration);
    [[nodiscard]] const BoardLayout *layout() const { return m_layout.get(); }
    [[nodiscard]] BoardLayout *layout() { return m_layout.get(); }
    [[nodiscard]] BoardTiles &tiles() const { return m_tiles; }

    [[nodiscard]] ChangeNotifier &repaint() const { return *m_repaint; }
    [[nodiscard]] qint64 repaintCount() const { return m_repaintCount; }
    void bumpRepaint();

    // ---- parts and measurements
    [[nodiscard]] std::vector<BoardPart> parts() const;
    [[nodiscard]] double partTop(int part) const; // screen units
    [[nodiscard]] QList<QRectF> itemBounds() const; // board units
    [[nodiscard]] double logicalHeight() const; // board units
    [[nodiscard]] double heightUpTo(int step) const; // screen units
    [[nodiscard]] QString title() const;
    // Every item of the board fully drawn, in board units: what the PDF export draws.
    void paintAllInk(QPainter &painter) const;
    // The board as it is now, for the PDF export: stays valid after the board is gone.
    [[nodiscard]] std::shared_ptr<const pdf::PdfBoard> exportBoard() const;

private:
    void layOut(BoardLayout &layout, const LessonRange &range, bool withSeparator) const;
    [[nodiscard]] QString partTitle(const LessonRange &range) const;

    WbPalette m_palette;
    FigureEngine m_figures;
    QString m_locale = QStringLiteral("ar");
    double m_width = 0;
    double m_scale = 1.0;
    std::vector<LessonStep> m_steps;
    std::vector<RangePtr> m_lessons;
    std::vector<LessonTurn> m_turns;
    std::unique_ptr<BoardLayout> m_layout;
    mutable BoardTiles m_tiles; // painting state: the finished ink of m_layout
    std::unique_ptr<ChangeNotifier> m_repaint = std::make_unique<ChangeNotifier>();
    qint64 m_repaintCount = 0;
};

} // namespace ivra::whiteboard
