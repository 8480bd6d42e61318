#pragma once

#include <home/api/home_services.h>
#include <home/engine/widget_action.h>
#include <home/recent_items.h>
#include <solve/api/solve_services.h>

#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <ui_kit/lists/paged_feed.h>

#include <core/subscription.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace ivra::ui {
class CoachMark;
enum class AppLifecycleState;
} // namespace ivra::ui

namespace ivra::home {

class IvraHomeView;

// The page model: the walkthrough overlay while it runs.
class DashboardModel {
public:
    QPointer<ui::CoachMark> walkthroughController;
    // Set once the walkthrough is decided, before its overlay shows: the plus button carries
    // its key from then on.
    bool walkthroughArmed = false;
};

// The home tab ("dashboard"): the newest items of four live feeds and the saved lessons, the
// streak and the daily goal, the actions of home-screen widget links, the home sheets and the
// one-time walkthrough of the plus button. The feeds listen only while the tab is on stage.
class DashboardWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFeedSize = 6;
    static constexpr int kUserChecks = 20;
    static constexpr int kUserCheckMs = 250;
    static constexpr int kWalkthroughDelayMs = 900;
    static constexpr int kMenuAfterTapMs = 350;

    explicit DashboardWidget(HomeServices services, QWidget *parent = nullptr);
    ~DashboardWidget() override;

    [[nodiscard]] IvraHomeView *view() const { return m_view; }
    [[nodiscard]] const DashboardModel &model() const { return m_model; }
    [[nodiscard]] bool feedsActive() const { return m_active; }
    [[nodiscard]] const std::optional<std::vector<RecentEntry>> &recent() const { return m_recent; }

    void openRecent(int index);
    QCoro::Task<> openAiOptions();
    QCoro::Task<> openGoals();
    QCoro::Task<> openGoalsDialog();
    QCoro::Task<> openProgress();
    void openAccount();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refresh();
    void syncActive();
    QCoro::Task<> loadLessons();
    QCoro::Task<> markVisit();
    void onWidgetAction();
    QCoro::Task<> runWidgetAction(IvraWidgetAction action);
    QCoro::Task<> openCards(std::optional<QString> id);
    QCoro::Task<> sheet(bool scanner);
    [[nodiscard]] solve::SolveServices solveServices() const;
    QCoro::Task<> newCardsDialog();
    QCoro::Task<> firstDisplay();
    void createPageWalkthrough();
    QCoro::Task<> openMenuAfterTap();
    void onLifecycle(ui::AppLifecycleState state);

    HomeServices m_services;
    DashboardModel m_model;
    kit::IvraPagedFeed<backend::IvraProblemsRecord> m_solutionsFeed;
    kit::IvraPagedFeed<backend::QuizzesRecord> m_quizzesFeed;
    kit::IvraPagedFeed<backend::FlashcardsRecord> m_cardsFeed;
    kit::IvraPagedFeed<backend::RecordingRecord> m_recordingsFeed;
    std::optional<std::vector<whiteboard::SessionSummary>> m_lessons;
    std::optional<std::vector<RecentEntry>> m_recent;
    IvraHomeView *m_view;
    std::shared_ptr<whiteboard::WhiteboardApi> m_api;
    bool m_active = false;
    bool m_wasActive = false; // the tab has been on stage before
    bool m_firstFrameSeen = false;
};

} // namespace ivra::home
