/*
 * Covers three helpers: nested requests for background time, the store review prompt with its
 * delay and its 120-day limit, and the error texts per code and language. Coroutines are started
 * with run(), and the review tests then advance the fake clock to get past the delay. The nesting
 * depth, the last error code and the loaded language are static and outlast a test, so each has to
 * be back at rest before the next one starts.
 */
#include <ui_kit/progress/background_time.h>
#include <ui_kit/progress/errors.h>
#include <ui_kit/progress/review.h>

#include <i18n/localizations.h>

#include <ui/device/fake_device.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>

#include "ui/navigation/ui_test_support.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

using ui::test::advance;
using ui::test::settle;

// 24 × 60 × 60 × 1000. The 64-bit type matters: 120 days are 10,368,000,000 ms, more than a 32-bit
// int can hold.
constexpr qint64 kDayMs = 86'400'000;

// Starts the task and lets it go as far as it can, without waiting for its end. Dropping the Task
// object does not cancel the coroutine: a review prompt still waiting for its delay goes on when
// the test advances the clock.
void run(QCoro::Task<> task)
{
    (void)task;
    settle();
}

TEST(BackgroundTimeTest, OnlyTheOutermostPairTalksToTheHost)
{
    ui::ScopedFakeDevice device;
    ui::FakeMethodChannel &channel = device->fakeBackgroundTime();
    ui::MethodChannel *host = &channel;

    run(IvraBackgroundTime::end(host));
    EXPECT_EQ(IvraBackgroundTime::depth(), 0) << "an end without a begin leaves the depth alone";
    EXPECT_TRUE(channel.calls().empty());

    // Two begins and one end leave the depth at 1, so the host has heard a single begin and no end
    // yet. The next end brings it to 0 and is passed on.
    run(IvraBackgroundTime::begin(host));
    run(IvraBackgroundTime::begin(host));
    run(IvraBackgroundTime::end(host));
    EXPECT_EQ(channel.methods(), QStringList { QStringLiteral("begin") });
    run(IvraBackgroundTime::end(host));
    EXPECT_EQ(channel.methods(), (QStringList { QStringLiteral("begin"), QStringLiteral("end") }));
    // The depth is static, so a value left above 0 would make the next test's begin look like an
    // inner one.
    EXPECT_EQ(IvraBackgroundTime::depth(), 0);
}

TEST(BackgroundTimeTest, AFailingHostStillGetsTheEnd)
{
    ui::ScopedFakeDevice device;
    device->fakeBackgroundTime().setFailure(Error { QStringLiteral("missing-plugin"), {}, {} });
    ui::MethodChannel *host = &device->fakeBackgroundTime();
    run(IvraBackgroundTime::begin(host));
    // The depth counts the begins that were asked for, not those the host granted. Otherwise the
    // end below would count as unmatched and never reach the host.
    EXPECT_EQ(IvraBackgroundTime::depth(), 1);
    run(IvraBackgroundTime::end(host));
    EXPECT_EQ(device->fakeBackgroundTime().methods(), (QStringList { QStringLiteral("begin"), QStringLiteral("end") }));
}

class ReviewTest : public ::testing::Test {
protected:
    [[nodiscard]] qint64 nowMs() { return clock->nowMicros() / 1000; }
    // Hands out plain pointers to the fixture's members, so a prompt that is still waiting depends
    // on the fixture staying alive.
    [[nodiscard]] IvraReview::Services services() { return { &prefs, &*clock, &*device }; }
    [[nodiscard]] std::optional<qint64> stored() const
    {
        return prefs.getInt(QString::fromLatin1(IvraReview::kLastAskedKey));
    }

    // Must stay above prefs, whose initialiser asks it for a path.
    QTemporaryDir dir;
    Preferences prefs { dir.filePath(QStringLiteral("prefs.json")) };
    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    QObject owner; // the page of the success
};

TEST_F(ReviewTest, AsksAtMostOnceIn120Days)
{
    struct Case {
        const char *name;
        qint64 daysSinceLast;
        bool prompts;
    };
    // The limit itself is included: exactly 120 days after the last prompt is late enough.
    const Case cases[] = { { "119 days", 119, false }, { "120 days", 120, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counted back from the current fake time in each round, because the round before has
        // already moved the clock by 1500 ms.
        const qint64 last = nowMs() - c.daysSinceLast * kDayMs;
        prefs.setInt(QString::fromLatin1(IvraReview::kLastAskedKey), last);
        // The fake's counter runs on through the cases, so the check below uses the difference.
        const int before = device->fakeStoreReview().requestCount();
        // Read before the clock moves, so that it differs from the time at which the prompt
        // appears and the last check can tell the two apart.
        const qint64 successAt = nowMs();
        run(IvraReview::success(services(), &owner));
        advance(*clock, 1500);
        EXPECT_EQ(device->fakeStoreReview().requestCount() - before, c.prompts ? 1 : 0);
        EXPECT_EQ(stored(), c.prompts ? successAt : last) << "the time of the success is stored, not the prompt's";
    }
}

TEST_F(ReviewTest, LeavingTheAppDuringTheDelayStoresNothingAndTheNextSuccessTriesAgain)
{
    run(IvraReview::success(services(), &owner, 2000));
    advance(*clock, 1000);
    // Halfway through the 2000 ms delay. The state is still Inactive when the delay runs out, and
    // that is what holds the prompt back.
    device->fakeLifecycle().setState(ui::AppLifecycleState::Inactive);
    advance(*clock, 1000);
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 0);
    EXPECT_FALSE(stored());

    device->fakeLifecycle().setState(ui::AppLifecycleState::Resumed);
    run(IvraReview::success(services(), &owner, 2000));
    advance(*clock, 2000);
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 1);
    EXPECT_TRUE(stored());
}

TEST_F(ReviewTest, OverlappingSuccessesPromptOnceAndUnavailableStoresNothing)
{
    run(IvraReview::success(services(), &owner));
    // Comes while the first success is still waiting for its delay, so nothing is stored yet and
    // the 120-day limit cannot be what stops it.
    run(IvraReview::success(services(), &owner));
    advance(*clock, 1500);
    run(IvraReview::success(services(), &owner)); // stored just now: inside the 120 days
    advance(*clock, 1500);
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 1);

    // Lifts the 120-day limit, so that the store being unavailable is the one reason left for no
    // prompt.
    prefs.remove(QString::fromLatin1(IvraReview::kLastAskedKey));
    device->fakeStoreReview().setAvailable(false);
    run(IvraReview::success(services(), &owner));
    advance(*clock, 1500);
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 1);
    EXPECT_FALSE(stored());
}

TEST_F(ReviewTest, AnOwnerThatGoesDuringTheDelayTakesThePromptWithIt)
{
    auto *page = new QObject;
    run(IvraReview::success(services(), page, 2000));
    advance(*clock, 1000);
    delete page;
    // Moves no time but lets work that is due run; the delay still had 1000 ms to go.
    advance(*clock, 0); // the wait ends at once instead of after the delay
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 0);
    EXPECT_FALSE(stored());
    run(IvraReview::success(services(), &owner, 0)); // and no longer blocks the next success
    advance(*clock, 0);
    EXPECT_EQ(device->fakeStoreReview().requestCount(), 1);
}

TEST_F(ReviewTest, AFailedPromptIsLogged)
{
    // Has to exist before the prompt fails, or the line would be written with nothing capturing
    // it.
    LogCapture logs;
    device->fakeStoreReview().setFailure(Error { QStringLiteral("unavailable"), QStringLiteral("no store"), {} });
    run(IvraReview::success(services(), &owner, 0));
    advance(*clock, 0);
    // The logged line holds the error's code in brackets and then its message.
    EXPECT_TRUE(logs.contains(QStringLiteral("IvraReview: [unavailable] no store")));
}

class ErrorsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
        // A code left here would change the text of a later test that passes none.
        IvraErrors::lastCode.reset();
    }
    QWidget context;
};

TEST_F(ErrorsTest, MessagePerCodeAndLanguage)
{
    struct Case {
        const char *locale;
        std::optional<QString> code;
        std::optional<QString> lastCode;
        QString expected;
    };
    // Without a code the last one steps in, as in the timeout row; with neither, or with a code
    // that has no text such as quota, the general message appears. The language falls back on its
    // own: French gets the English text for too_long.
    const Case cases[] = {
        { "en", QStringLiteral("no_text"), {},
            QStringLiteral("We couldn't read this file. Try a PDF, Word, PowerPoint or image.") },
        { "ar", QStringLiteral("bad_url"), {}, QString::fromUtf16(u"فشل رفع الملف. تأكد من الاتصال وحاول مرة ثانية.") },
        { "ar", QStringLiteral("too_large"), {}, QString::fromUtf16(u"الملف كبير جدا. اختر ملف أصغر من ٢٠٠ ميقا.") },
        { "en", {}, QStringLiteral("timeout"),
            QStringLiteral("This took too long. Please try again or choose a smaller file.") },
        { "fr", QStringLiteral("too_long"), {},
            QStringLiteral("This file is too long. Try a shorter part of it (under 1,000 pages).") },
        { "en", QStringLiteral("quota"), {}, QStringLiteral("Something went wrong. Please try again.") },
        { "ar", {}, {}, QString::fromUtf16(u"صار خطأ، حاول مرة ثانية.") },
        { "hi", QStringLiteral("not_configured"), {},
            QString::fromUtf16(u"इस ऐप के लिए अभी कोई सर्वर सेट नहीं है, इसलिए यह अभी नहीं हो सकता।") },
        { "de", {}, QStringLiteral("not_configured"),
            QStringLiteral("Für diese App ist noch kein Server eingerichtet, daher geht das gerade nicht.") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(c.locale)));
        IvraErrors::lastCode = c.lastCode;
        EXPECT_EQ(IvraErrors::message(&context, c.code), c.expected);
    }
}

TEST_F(ErrorsTest, NoContextMeansEnglish)
{
    // Arabic is loaded first, so the English text below can only come from the missing context.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    EXPECT_EQ(IvraErrors::message(nullptr, QStringLiteral("auth")),
        QStringLiteral("Please sign in again and try once more."));
}

} // namespace
} // namespace ivra::kit
