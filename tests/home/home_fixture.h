#pragma once

#include <home/engine/home_store.h>
#include <home/engine/home_widgets.h>
#include <home/engine/streak.h>

#include <backend/auth/auth_util.h>
#include <base/app_state.h>
#include <i18n/localizations.h>

#include <ui/device/fake_device.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <core/app_group_storage.h>
#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>

#include <support/fake_services.h>
#include <support/virtual_time.h>

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <time.h>

#include <optional>

namespace ivra::home::test {

// Each call hands its own parameters on by move: GCC 12 destroys temporaries of a co_await
// expression twice. The store, counting each access and, when asked, holding each one open for holdMs of
// virtual time, as a remote store would.
class CountingHomeStore final : public HomeStore {
public:
    CountingHomeStore()
        : HomeStore([]() -> firebase::Firestore & { return firebase::Firestore::instance(); })
    {
    }

    QCoro::Task<Result<firebase::DocumentSnapshot>> readUser(QString uid) override
    {
        ++userReads;
        co_await hold();
        if (failUserReads)
            co_return Error { QStringLiteral("unavailable"), QStringLiteral("offline"), {} };
        co_return co_await HomeStore::readUser(std::move(uid));
    }
    QCoro::Task<Result<void>> updateUser(QString uid, ValueMap fields) override
    {
        ++userUpdates;
        co_await hold();
        co_return co_await HomeStore::updateUser(std::move(uid), std::move(fields));
    }
    QCoro::Task<Result<std::vector<backend::FlashcardsRecord>>> flashcardSets(QString uid) override
    {
        ++setQueries;
        co_await hold();
        if (failSetQueries)
            co_return Error { QStringLiteral("unavailable"), QStringLiteral("offline"), {} };
        co_return co_await HomeStore::flashcardSets(std::move(uid));
    }

    int userReads = 0;
    int userUpdates = 0;
    int setQueries = 0;
    int holdMs = 0;
    bool failUserReads = false;
    bool failSetQueries = false;

private:
    QCoro::Task<> hold()
    {
        if (holdMs > 0)
            co_await delay(holdMs);
    }
};

using ivra::test::collect;

// Local time in a named zone for one scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_old;
};

inline QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// A signed-in world on temporary folders: embedded backend, fake device services, virtual time
// in New York (a zone west of UTC with a daylight-saving change on 8 March 2026).
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IvraStreak::resetDayKey();
        run(IvraHomeWidgets::init(homeServices()));
        settle();
        fakeDevice->fakeHomeWidgets().clearCalls();
    }

    void TearDown() override
    {
        if (services.session().loggedIn())
            services.signOut();
        run(IvraHomeWidgets::clear(&fakeDevice->homeWidgets()));
        IvraHomeWidgets::pendingAction().setValue(std::nullopt);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    }

    template <typename T> static T run(QCoro::Task<T> task) { return ivra::test::await(std::move(task)); }

    // The streak writes through the test's store.
    HomeServices homeServices()
    {
        // Nothing here records a lecture.
        return { services.prefs(), services.state(), store, services.firebase(), {}, services.session(), *fakeDevice,
            *fakeClock, nullptr };
    }

    // Lets queued deliveries (stream events, resumed waiters) run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Signs a new account up; its user document holds fields.
    QString signUp(const QString &email, ValueMap fields = {})
    {
        const QString uid = services.signUpStudent(std::move(fields), email);
        settle();
        return uid;
    }

    void signOut()
    {
        services.signOut();
        settle();
    }

    ValueMap userDocument(const QString &uid)
    {
        const auto read = run(firebase::Firestore::instance().doc(QStringLiteral("users/") + uid).get());
        return read ? read->data : ValueMap();
    }

    // The payload text last saved, parsed.
    Value payload()
    {
        const std::optional<QString> text = fakeDevice->fakeHomeWidgets().saved(QStringLiteral("ivra"));
        if (!text)
            return {};
        return Value::parseJson(*text).value_or(Value());
    }

    ScopedTimeZone timeZone { "America/New_York" };
    ScopedFakeClock fakeClock;
    ui::ScopedFakeDevice fakeDevice;
    LogCapture logLines;
    ivra::test::FakeServices services { { .persistedState = true, .userDocument = true } };
    CountingHomeStore store;
};

} // namespace ivra::home::test
