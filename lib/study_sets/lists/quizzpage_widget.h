#pragma once

#include "study_sets_view.h"

#include <backend/records/flashcards_record.h>
#include <backend/records/quizzes_record.h>
#include <study_sets/study_services.h>
#include <ui_kit/lists/paged_feed.h>

#include <QWidget>

#include <optional>

namespace ivra::shell {
class FFParameters;
}

namespace ivra::ui {
class Haptics;
}
namespace ivra::media {
class FilePicker;
}

namespace ivra::study {

// "quizzpage": every quiz and flashcard set of the student, newest first, in two tabs that load
// page by page. A tap opens the set in its player, a long press renames or deletes it, the
// add buttons open the generation options. The lists listen only while the page is shown.
class QuizzpageWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 30;
    static constexpr int kMaximum = 240;

    // The signed-in student's sets are listed from the services' store.
    explicit QuizzpageWidget(
        const StudyServices &services, QWidget *parent = nullptr, std::optional<QString> tab = std::nullopt);
    ~QuizzpageWidget() override;

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services);

    [[nodiscard]] IvraStudySetsView *view() const { return m_view; }
    [[nodiscard]] int tab() const { return m_tab; }
    [[nodiscard]] bool feedsActive() const { return m_active; }

    void openQuiz(int index);
    void openCards(int index);
    void editQuiz(int index);
    void editCards(int index);
    void newSet(bool quiz);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncActive();
    void refresh();
    QCoro::Task<> openSheet(QWidget *content);

    ui::Haptics *m_haptics;
    const Clock &m_clock; // ages the rows' dates
    media::FilePicker &m_files;
    int m_tab;
    kit::IvraPagedFeed<backend::QuizzesRecord> m_quizzes;
    kit::IvraPagedFeed<backend::FlashcardsRecord> m_cards;
    bool m_active = false;
    IvraStudySetsView *m_view;
};

} // namespace ivra::study
