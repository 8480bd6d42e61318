#pragma once

#include "i18n/use_locale.h"
#include "ui/navigation/ui_test_support.h"

#include <support/fake_services.h>
#include <support/local_http_server.h>
#include <support/qt_printers.h>

#include <backend/auth/auth_util.h>
#include <base/app_state.h>
#include <solve/api/translation.h>
#include <solve/translation/solution_translation.h>
#include <study_sets/study_services.h>

#include <media/media.h>
#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <core/stream.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::study::test {

// Lets queued work run: a refresh after a tap, then the showing of what it built.
inline void settleAll()
{
    for (int i = 0; i < 3; ++i)
        ui::test::settle();
}

inline void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settleAll();
}

// The texts the labels under root show in full (a one-line label keeps its full text as its tip).
inline QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root->window()))
            texts << (label->toolTip().isEmpty() ? label->text() : label->toolTip());
    return texts;
}

// The prompt a callable request carried, from its {"data": {"prompt": …}} body.
inline QString promptOf(const ivra::test::LocalHttpRequest &request)
{
    return QJsonDocument::fromJson(request.body)
        .object()[QStringLiteral("data")]
        .toObject()[QStringLiteral("prompt")]
        .toString();
}

// Answers a callable with a JSON result (any JSON text).
inline void respondWith(ivra::test::LocalHttpExchange &exchange, const QByteArray &resultJson, int status = 200)
{
    exchange.respond(status, { { "Content-Type", "application/json" } },
        status == 200 ? QByteArray(R"({"result":)") + resultJson + '}' : resultJson);
}

// A phone-sized window with a navigator and a messenger, fake devices, virtual time and an
// embedded cloud project in a temporary folder, with its account streams listened to.
class StudyTest : public LocaleTest {
protected:
    void SetUp() override
    {
        qunsetenv("IVRA_FUNCTIONS_URL");
        navigator = ui::test::showNavigator(window);
    }
    void TearDown() override
    {
        delete navigator;
        // What waited for its page (a review's delay) ends at the next turn.
        settleAll();
        qunsetenv("IVRA_FUNCTIONS_URL");
        LocaleTest::TearDown();
    }

    static void useServer(const ivra::test::LocalHttpServer &server)
    {
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }

    // A task that never ends fails here rather than hanging the suite.
    template <typename T> static T await(QCoro::Task<T> task) { return ivra::test::finishWithoutTime(std::move(task)); }

    // Signs a new account up; its user document holds fields.
    QString signUp(ValueMap fields) { return fakeServices.signUpStudent(std::move(fields)); }

    ValueMap userDocument(const QString &uid)
    {
        const auto read = await(firebase::Firestore::instance().doc(QStringLiteral("users/") + uid).get());
        return read ? read->data : ValueMap();
    }

    // Shows a page on the navigator and lets its entrance finish.
    template <typename Page> Page *host(Page *page)
    {
        navigator->pushRoute(page, {});
        ui::test::advance(*clock, 2000);
        return page;
    }

    // Replaces the pages shown with a blank one, as going to another route does.
    void closePage()
    {
        navigator->replaceAll(new QWidget, {});
        ui::test::advance(*clock, 1000);
    }

    // Picks a language in the open translation sheet.
    void pick(const QString &language)
    {
        ui::test::advance(*clock, 400);
        auto *sheet = window.findChild<solve::IvraTranslationSheet *>();
        ASSERT_TRUE(sheet);
        tap(sheet->chips().value(solve::translationLanguages().indexOf(language)));
        ui::test::advance(*clock, 400);
    }

    // The text of the snack bar on screen, empty when none.
    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    ivra::test::FakeServices fakeServices { { .userDocument = true } };
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    base::FFAppState state; // the players' and pages': the language translated into
    [[nodiscard]] StudyServices services()
    {
        return { fakeServices.prefs(), state, fakeServices.firebase(), fakeServices.session(), *device, *clock,
            media::media() };
    }
};

} // namespace ivra::study::test
