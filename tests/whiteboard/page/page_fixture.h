#pragma once

#include "i18n/use_locale.h"
#include "support/fake_services.h"
#include "ui/navigation/ui_test_support.h"
#include "whiteboard/player/controller_fixture.h"

#include <whiteboard/page/ask/ask_pill.h>
#include <whiteboard/page/board_view.h>
#include <whiteboard/page/page_overlays.h>
#include <whiteboard/page/page_widgets.h>
#include <whiteboard/page/start/start_view.h>
#include <whiteboard/page/voice/recording_pill.h>
#include <whiteboard/page/whiteboard_page.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <backend/auth/auth_util.h>
#include <base/app_state.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <QLineEdit>

#include <gtest/gtest.h>

#include <core/preferences.h>

namespace ivra::whiteboard::test {

inline void tap(QWidget *widget)
{
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    ui::test::settle();
}

// A whiteboard page in a phone-sized window with a navigator and messenger, on the fake server,
// fake media and devices, virtual time and an embedded cloud project in a temporary folder.
class WhiteboardPageTest : public LocaleTest {
protected:
    static constexpr qint64 kAudioMs = 3000;

    void SetUp() override
    {
        WhiteboardPage::openRequest().clear();
        media->setAudioDuration(kAudioMs);
        navigator = ui::test::showNavigator(window);
    }
    void TearDown() override
    {
        closePage();
        delete navigator;
        for (const auto &call : api.lessonCalls)
            if (!call->gate->isOpen())
                call->answer = WhiteboardApiException { QStringLiteral("cancelled"), {}, {} }, call->gate->open();
        if (api.suggestGate)
            api.suggestGate->open();
        ui::test::settle();
        run(LessonPlayback::kReviewDelayMs);
        WhiteboardPage::openRequest().clear();
        LocaleTest::TearDown();
    }

    // On the fake server, or on the given client.
    WhiteboardPage *openPage(int width = 400, int height = 800, WhiteboardApi *client = nullptr)
    {
        window.resize(width, height);
        navigator->setGeometry(window.rect());
        page = new WhiteboardPage(nullptr, client ? *client : api, fakeServices.prefs(), devices(),
            &fakeServices.firebase(), fakeServices.session(), QColor(0x6C, 0x4C, 0xF5), [this] { return major; });
        navigator->pushRoute(page, {});
        frame(1000);
        return page;
    }
    void closePage()
    {
        if (!page)
            return;
        delete page.data();
        ui::test::settle();
    }

    void run(qint64 ms) { ui::test::advance(*clock, ms); }
    // Runs the loop and virtual time, waiting for real work in flight, until done holds.
    bool runUntil(const std::function<bool()> &done, qint64 virtualLimitMs = 10'000, qint64 stepMs = 16)
    {
        return ivra::test::runVirtual(*clock, done, virtualLimitMs, stepMs);
    }
    void frame(qint64 ms = 16)
    {
        ui::test::settle();
        run(ms);
    }
    WhiteboardController &c() { return page->controller(); }
    // One of the page's parts, found by its object name.
    template <typename T = QWidget> [[nodiscard]] T *part(const char *name) const
    {
        T *found = page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    void type(const QString &text)
    {
        part<WbAskPill>("wb-ask-pill")->field()->setText(text);
        ui::test::settle();
    }
    // Asks through the ask bar and answers with a lesson of these narrations.
    void askAndAnswer(const QString &question, const QStringList &narrations, const QString &title = {})
    {
        type(question);
        tap(part<WbAskPill>("wb-ask-pill")->sendButton());
        api.answerLesson(api.lessonCalls.size() - 1, lessonOf(title.isEmpty() ? question : title, narrations));
        frame();
    }
    void signIn() { ASSERT_FALSE(fakeServices.signUpStudent({}, QStringLiteral("lina@example.com")).isEmpty()); }

    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }
    [[nodiscard]] WbToast *toast() const { return qobject_cast<WbToast *>(messenger.currentSnackBar()); }
    template <typename T> [[nodiscard]] T *overlay(const QString &name = {}) const
    {
        for (T *found : window.findChildren<T *>(name))
            if (found->isVisible())
                return found;
        return nullptr;
    }

    // The fakes installed here, as the page is given them.
    [[nodiscard]] WbDevices devices() { return { *device, *clock, *media }; }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia media;
    LogCapture log;
    ivra::test::FakeServices fakeServices;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    FakeWhiteboardApi api;
    std::optional<QString> major;
    QPointer<WhiteboardPage> page;
};

} // namespace ivra::whiteboard::test
