#pragma once

#include "library_items.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ivra::kit {
class IvraScrollArea;
}

namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

class LibrarySection;
class LibraryStats;

// The library tab's presentation: what the page hands it, laid out for narrow and wide screens.
// It reads no data of its own.
class IvraLibraryView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideMin = 760;
    static constexpr int kThreeColumnsMin = 1080;
    static constexpr int kMaxWidth = 1120;

    struct Data {
        std::optional<std::vector<IvraLibrarySolution>> solutions; // none while loading
        std::optional<QStringList> flashcards; // subjects
        std::optional<std::vector<IvraQuizItem>> quizzes;
        // A list still loading whose query goes unanswered says so instead of spinning.
        bool solutionsUnanswered = false;
        bool flashcardsUnanswered = false;
        bool quizzesUnanswered = false;
        QString points;
        int streak = 0;
    };
    struct Actions {
        std::function<void()> onOpenSolutions;
        std::function<void()> onOpenFlashcards;
        std::function<void()> onOpenQuizzes;
    };

    // haptics feels the sections' taps; nullptr: not felt.
    IvraLibraryView(QWidget *parent, Actions actions, ui::Haptics *haptics);

    void setData(Data data);
    [[nodiscard]] const Data &data() const { return m_data; }
    // The solutions card's columns in the current layout; none when it scrolls sideways.
    [[nodiscard]] std::optional<int> solutionColumns() const;
    [[nodiscard]] LibrarySection *flashcardsSection() const { return m_flashcards; }
    [[nodiscard]] LibrarySection *quizzesSection() const { return m_quizzes; }
    [[nodiscard]] LibrarySection *solutionsSection() const { return m_solutions; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Shape { Narrow, Wide, WideThree };
    [[nodiscard]] Shape shapeFor(int width) const;
    void rebuild();
    void fillSections();
    [[nodiscard]] QWidget *buildHeader(QWidget *parent);

    Actions m_actions;
    ui::Haptics *m_haptics;
    Data m_data;
    std::optional<Shape> m_shape;
    QWidget *m_backdrop;
    kit::IvraScrollArea *m_scroll;
    // Made anew with each layout shape.
    LibraryStats *m_stats = nullptr;
    LibrarySection *m_flashcards = nullptr;
    LibrarySection *m_quizzes = nullptr;
    LibrarySection *m_solutions = nullptr;
};

} // namespace ivra::study
