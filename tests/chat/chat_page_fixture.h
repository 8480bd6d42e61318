#pragma once

#include "chat/fake_chat_call.h"
#include "i18n/use_locale.h"
#include "support/fake_services.h"
#include "support/virtual_time.h"
#include "ui/navigation/ui_test_support.h"

#include <chat/api/ask_ai.h>
#include <chat/engine/conversations.h>
#include <chat/ui/chat_bubbles.h>
#include <chat/ui/chat_composer.h>
#include <chat/ui/chat_page.h>
#include <chat/ui/chat_view.h>

#include <backend/auth/auth_util.h>
#include <base/app_state.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <core/clock.h>
#include <core/preferences.h>

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::chat::test {

using ivra::test::await;

inline void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    ui::test::settle();
}

// A phone-sized window with a navigator and messenger, fake devices and media, virtual time and
// an embedded cloud project in a temporary folder.
class ChatPageTest : public LocaleTest {
protected:
    void SetUp() override
    {
        IvraAskAI::pending.reset();
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {}); // the page the chat is opened from
    }
    void TearDown() override
    {
        delete navigator;
        IvraAskAI::pending.reset();
        LocaleTest::TearDown();
    }

    void signIn(const QString &email = QStringLiteral("lina@example.com"))
    {
        ASSERT_FALSE(fakeServices.signUpStudent({}, email).isEmpty());
    }

    // Opens a chat page on the fake call and lets it start.
    IvraChatPage *openPage()
    {
        page = new IvraChatPage(nullptr, FakeChatCall::appContext(fake), { *device, *fakes });
        navigator->pushRoute(page, {});
        frame(1000);
        return page;
    }
    void frame(int ms = IvraChatEngine::kFrameMs)
    {
        ui::test::settle();
        ui::test::advance(*clock, ms);
    }
    // Runs the loop and virtual time a frame at a time until done holds.
    bool waitFor(const std::function<bool()> &done)
    {
        return ivra::test::runVirtual(*clock, done, kWaitLimitMs, IvraChatEngine::kFrameMs);
    }
    static constexpr qint64 kWaitLimitMs = 60'000;
    // The student's saved conversations, read straight from the store.
    std::vector<firebase::DocumentSnapshot> savedChats()
    {
        const auto page = await(ivraConversationPage(&firebase::FirebaseApp::instance().firestore(),
            backend::Session::instance().reference()->toReference(), std::nullopt));
        return page ? page->docs : std::vector<firebase::DocumentSnapshot>();
    }

    [[nodiscard]] QList<ChatBubbleRow *> rows() const { return page->view()->rows(); }
    [[nodiscard]] ChatAiBubble *lastAnswer() const { return dynamic_cast<ChatAiBubble *>(rows().back()); }

    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    ivra::test::FakeServices fakeServices;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    std::shared_ptr<FakeChatCall> fake = std::make_shared<FakeChatCall>();
    IvraChatPage *page = nullptr;
};

} // namespace ivra::chat::test
