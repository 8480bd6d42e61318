/*
 * Drives the waiting and transition pages through fake time and reads what they show, how far they
 * count and which haptics they play. Tests move the fixture's clock by hand, so a value can be
 * tied to an exact millisecond and long waits cost no real time. The last test is different: it
 * opens a real connection, and virtual time has to follow real time there.
 */
#include <ui_kit/pages/animated_image.h>
#include <ui_kit/pages/loading_page_flashcards_copy_widget.h>
#include <ui_kit/pages/lottie_view.h>
#include <ui_kit/pages/staged_counter.h>
#include <ui_kit/pages/transitionpage_pdf_widget.h>
#include <ui_kit/pages/transitionpage_widget.h>
#include <ui_kit/pages/update_required_page_widget.h>
#include <ui_kit/progress/streaming_text.h>
#include <ui_kit/progress/thinking_screen.h>

#include <i18n/localizations.h>

#include <ui/device/fake_device.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include "support/virtual_time.h"
#include "ui/navigation/ui_test_support.h"

#include <QImage>
#include <QTcpServer>

#include <algorithm>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

using ui::test::advance;
using ui::test::settle;

class PagesTest : public ::testing::Test {
protected:
    // The language is loaded through a static call and outlasts the test, so English goes back in
    // for the next one.
    void TearDown() override { i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en"))); }

    [[nodiscard]] qsizetype haptics(ui::HapticKind kind)
    {
        const auto &calls = device->fakeHaptics().calls();
        return std::count(calls.begin(), calls.end(), kind);
    }

    // Members are destroyed from the last to the first: the window and the pages parented to it go
    // while the device and the clock they use still exist.
    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    ui::test::TestWindow window;
};

TEST_F(PagesTest, StreamingTextKeepsItsPaceAndNeverShowsHalfAPair)
{
    struct Case {
        const char *name;
        QString text;
    };
    const Case cases[] = {
        { "forty plain characters", QString(40, QLatin1Char('a')) },
        { "emoji take two steps", QString::fromUtf16(u"🎯  Get ready") },
        { "pairs back to back", QString::fromUtf16(u"🚀🎯x") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake device lives through all cases; without this the haptics of earlier texts would
        // be added to the count below.
        device->fakeHaptics().clear();
        StreamingTextWidget typing(
            &window, { .width = 390, .height = 140, .text = c.text, .speedMs = 120, .haptics = &device->haptics() });
        // A step is one UTF-16 code unit, not one visible character: 🚀🎯x has 2 + 2 + 1 = 5 units
        // and takes 5 × 120 = 600 ms.
        for (qsizetype step = 1; step <= c.text.size(); ++step) {
            EXPECT_FALSE(typing.isDone());
            advance(*clock, 120);
            const QString shown = typing.shownText();
            EXPECT_TRUE(c.text.startsWith(shown));
            ASSERT_FALSE(!shown.isEmpty() && shown.back().isHighSurrogate()) << "step " << step;
            // The text may lag by one unit while half of a pair is due: at step 1 of 🚀🎯x an empty
            // text is accepted, since 0 >= 1 - 1.
            EXPECT_GE(shown.size(), step - 1);
        }
        EXPECT_TRUE(typing.isDone()) << "done right after the last code unit, at size × 120 ms";
        EXPECT_EQ(typing.shownText(), c.text);
        EXPECT_EQ(haptics(ui::HapticKind::HeavyImpact), c.text.size());
    }
}

TEST_F(PagesTest, StagedCounterClimbsInFourPhasesAndRestsAt99)
{
    StagedCounter counter(nullptr, &device->haptics());
    counter.start();
    // Between these marks a count takes 100, 400, 300 and then 2200 ms on average; the second
    // figure is (14100 - 2100) / (51 - 21). The last mark is far beyond the moment 99 is reached
    // and shows that it holds.
    const std::pair<qint64, int> marks[]
        = { { 2100, 21 }, { 14100, 51 }, { 21300, 75 }, { 74100, 99 }, { 200000, 99 } };
    qint64 now = 0;
    for (const auto &[at, value] : marks) {
        // The marks are absolute times but the clock moves by a difference, so the second round
        // advances 14100 - 2100 = 12000 ms.
        advance(*clock, at - now);
        now = at;
        EXPECT_EQ(counter.value(), value) << "at " << at << " ms";
    }
    EXPECT_FALSE(counter.isRunning());
    EXPECT_EQ(haptics(ui::HapticKind::LightImpact), 4) << "leaving 10, 25, 45 and 60";
}

TEST_F(PagesTest, LoadingCounterStopsWithItsPage)
{
    auto *page = new LoadingPageFlashcardsCopyWidget(&window, &device->haptics());
    page->resize(window.size());
    page->show();
    advance(*clock, 2100);
    EXPECT_EQ(page->percentText(), QStringLiteral("21%"));
    // 21 is past 10 but not yet past 25, so one of the counter's four haptics has been played.
    EXPECT_EQ(haptics(ui::HapticKind::LightImpact), 1);

    delete page;
    // Taken after the deletion, so timers that belong to the window or the device do not count
    // against the page. The 80000 ms that follow would carry a counter still running past its
    // other three haptics.
    const int timersLeft = clock->pendingTimers();
    advance(*clock, 80000);
    EXPECT_EQ(haptics(ui::HapticKind::LightImpact), 1) << "no haptics once the page is gone";
    EXPECT_LE(clock->pendingTimers(), timersLeft);
}

TEST_F(PagesTest, ThinkingWaitPageRunsItsFullLength)
{
    TransitionpageWidget page(&window, &device->haptics());
    page.show();
    advance(*clock, 16000);
    EXPECT_EQ(page.screen()->progressLabel(), QStringLiteral("95%"));
    EXPECT_EQ(page.screen()->currentStep(), 3) << "the last step waits for the answer";
}

TEST_F(PagesTest, PdfHeadlineFallsBackToEnglish)
{
    const QString english = QString::fromUtf16(u"🎯  Get ready to master your concepts & score higher grades!");
    for (const char *language : { "en", "tr", "de" }) {
        SCOPED_TRACE(language);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(language)));
        EXPECT_EQ(TransitionpagePDFWidget::headline(), english);
    }
    // French expects a different text, which shows that the fallback is not simply given to each
    // language.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("fr")));
    EXPECT_EQ(TransitionpagePDFWidget::headline(), QString::fromUtf16(u"🚀  Get ready to master your concepts!"));
}

TEST_F(PagesTest, OwnAssetsLoad)
{
    AnimatedImage picture(&window, QStringLiteral("assets/images/ezgif-5-ac2ef04ba8.gif"), QSizeF(270, 143));
    // A still picture would have one frame, so this also shows that the file was read as an
    // animation.
    EXPECT_GT(picture.frameCount(), 1);
    for (const char *name :
        { "Animation_-_1735565503012-2.json", "Animation_-_1740305871099.json", "Animation_-_1740282970589.json" }) {
        SCOPED_TRACE(name);
        LottieView view(&window, QSizeF(200, 200));
        // Ends the whole test on a failed load, so the names after it are not tried.
        ASSERT_TRUE(view.loadAsset(QStringLiteral("assets/lottie/") + QLatin1String(name)));
        view.resize(200, 200);
        view.show();
        advance(*clock, 500);
        const QImage frame = view.grab().toImage();
        // One pixel that is not fully transparent is enough; the flag in both loop conditions
        // stops the scan there.
        bool drawn = false;
        for (int y = 0; y < frame.height() && !drawn; ++y) {
            for (int x = 0; x < frame.width() && !drawn; ++x)
                drawn = qAlpha(frame.pixel(x, y)) > 0;
        }
        EXPECT_TRUE(drawn) << "the animation paints something";
    }
}

TEST_F(PagesTest, UnreachableAnimationKeepsTheFallback)
{
    // A port that was just free: the connection is refused at once.
    QTcpServer probe;
    // No port is given, so the system picks a free one.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    LottieView view(&window, QSizeF(240, 240), icons::round::kTipsAndUpdates);
    bool finished = false;
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the end of this statement, long before
    // the reply.
    [](LottieView *v, QUrl url, bool *done) -> QCoro::Task<> {
        co_await v->loadUrl(std::move(url));
        *done = true;
    }(&view, QUrl(QStringLiteral("http://127.0.0.1:%1/update.json").arg(port)), &finished);
    // A real socket, whose reply the shared waits cannot see (the view owns its manager): virtual
    // time keeps behind real time until the refusal comes.
    ASSERT_TRUE(ivra::test::runVirtualBehindRealTime(*clock, [&finished] { return finished; }));
    EXPECT_FALSE(view.isLoaded());
}

} // namespace
} // namespace ivra::kit
