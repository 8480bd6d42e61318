#pragma once

#include "home_fixture.h"

#include <home/saved_lessons.h>
#include <home/ui/dashboard_widget.h>
#include <home/ui/home_view.h>
#include <lectures/engine/recording/lecture_chunk_store.h>
#include <lectures/engine/recording/lecture_recording_service.h>

#include <shell/router/app_router.h>

#include <media/audio_media.h>
#include <media/fake_media.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/coach_mark.h>

#include "ui/navigation/ui_test_support.h"

#include <QPointer>

namespace ivra::home::test {

// The home tab as the first page of a router whose other routes are stand-ins named after
// themselves, in a window of the given width; lessons come from the test.
class DashboardTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        setHomeWhiteboardApiFactory([this] { return std::make_unique<LessonsApi>(this); });
    }
    void TearDown() override
    {
        delete router;
        ui::test::settle();
        setHomeWhiteboardApiFactory({});
        HomeTest::TearDown();
    }

    // The whiteboard's server as the home tab asks it: the lesson list the test holds.
    class LessonsApi final : public whiteboard::WhiteboardApi {
    public:
        explicit LessonsApi(DashboardTest *test)
            : m_test(test)
        {
        }
        QCoro::Task<whiteboard::ApiResult<std::vector<whiteboard::SessionSummary>>> sessions(const QObject *) override
        {
            // A copy: co_return of a member would move it away from the next home tab.
            whiteboard::ApiResult<std::vector<whiteboard::SessionSummary>> answer = m_test->lessons;
            co_return answer;
        }

    private:
        DashboardTest *m_test;
    };

    static ui::RouteDefinition standIn(const char *name, const char *path)
    {
        return { .name = QString::fromLatin1(name),
            .path = QString::fromLatin1(path),
            .builder = [name](const ui::RouteState &) {
                auto *page = new QWidget;
                page->setObjectName(QString::fromLatin1(name));
                return page;
            } };
    }

    // The home tab records with a recording service made on first use, on the fake microphone, and
    // picks with the installed media, as in the app.
    HomeServices dashboardServices()
    {
        HomeServices home = homeServices();
        home.recorder = [this]() -> lectures::LectureRecordingService & {
            if (!recorder)
                recorder = std::make_unique<lectures::LectureRecordingService>(nullptr,
                    lectures::LectureRecordingContext::app(chunks, services.session(), media::audioMedia(),
                        fakeDevice->fakeLifecycle(), *fakeClock, services.path(QStringLiteral("spool"))));
            return *recorder;
        };
        home.media = &media::media();
        return home;
    }

    // Opens the home tab; it settles past its first frame.
    DashboardWidget *open(int width = 400, int height = 860)
    {
        window.resize(width, height);
        router = new ui::Router(
            { .routes = {
                  { .name = QStringLiteral("_initialize"),
                      .path = QStringLiteral("/"),
                      .builder =
                          [this](const ui::RouteState &) -> QWidget * {
                              page = new DashboardWidget(dashboardServices());
                              return page.data();
                          } },
                  standIn("soltiionpage2Copy", "/soltiionpage2Copy"),
                  standIn("quiz1Backend", "/quiz1Backend"),
                  standIn("FlashcardBackend", "/flashcardBackend"),
                  standIn("summaryAudioDraft", "/lecture_transcript"),
                  standIn("Accountsetting", "/accountsetting"),
              } },
            &window);
        shell::registerAppRouter(router);
        router->setGeometry(window.rect());
        router->show();
        advance(50);
        return page;
    }

    // Small steps let animations and waiters run as they would; minutes of waiting take long ones.
    void advance(int ms, int stepMs = 50)
    {
        for (int step = 0; step < ms; step += stepMs) {
            settle();
            ui::test::advance(*fakeClock, std::min(stepMs, ms - step));
        }
        settle();
    }

    [[nodiscard]] QString topRoute() const
    {
        const auto &state = router->navigator()->currentRoute()->options().state;
        return state ? state->name : QString();
    }
    template <typename T> [[nodiscard]] T *shown() const { return window.findChild<T *>(); }
    [[nodiscard]] ui::CoachMark *walkthrough() const { return window.findChild<ui::CoachMark *>(); }

    whiteboard::ApiResult<std::vector<whiteboard::SessionSummary>> lessons = std::vector<whiteboard::SessionSummary> {};
    media::ScopedFakeMedia fakeMedia; // the recording sheet and the scanner find no real devices
    lectures::LectureChunkStore chunks { &services.firebase() };
    std::unique_ptr<lectures::LectureRecordingService> recorder;
    ui::test::TestWindow window;
    ui::Router *router = nullptr;
    QPointer<DashboardWidget> page;
};

} // namespace ivra::home::test
