#pragma once

#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <study_sets/study_services.h>
#include <ui_kit/lists/paged_feed.h>

#include <core/subscription.h>

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

class IvraLibraryView;

// The library tab ("quizzpage2"): the newest sets and solutions of the signed-in student in
// three small live windows, and the points and streak of the user document. The windows listen
// only while the tab is on stage.
class Quizzpage2Widget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlashcardsLimit = 5;
    static constexpr int kQuizzesLimit = 6;
    static constexpr int kSolutionsLimit = 6;

    // The signed-in student's sets and solutions are listed from the services' store; the taps
    // are felt with its device.
    explicit Quizzpage2Widget(const StudyServices &services, QWidget *parent = nullptr);
    ~Quizzpage2Widget() override;

    [[nodiscard]] IvraLibraryView *view() const { return m_view; }
    // Whether the three windows are listening.
    [[nodiscard]] bool feedsActive() const { return m_active; }

    void openLibrary();
    void openFlashcards();
    void openSolutions();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncActive();
    void refresh();

    backend::Session &m_session;
    kit::IvraPagedFeed<backend::IvraProblemsRecord> m_solutions;
    kit::IvraPagedFeed<backend::FlashcardsRecord> m_flashcards;
    kit::IvraPagedFeed<backend::QuizzesRecord> m_quizzes;
    bool m_active = false;
    IvraLibraryView *m_view;
};

} // namespace ivra::study
