/*
 * Pins the onboarding's texts and the pure arithmetic behind its scenes to fixed results, without
 * opening a page. The text tests reach the table in two ways: by passing a locale to a lookup, or
 * by setting the current locale with useLocale and reading it back through _tr. That locale
 * outlives the call that sets it, so the tests that change it end by putting English back. The
 * scene tests feed progress, drag or day values to scene_math and compare the points and strings
 * it returns. The last test checks that the recorded voice lines exist as files.
 */
#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/flow/scene_math.h>

#include "i18n/use_locale.h"

#include <gtest/gtest.h>

#include <QTextLayout>

#include <cmath>

using namespace ivra::onboarding;

namespace {

TEST(OnboardingTextsTest, TheTableSpeaksEightLanguagesAndEnglishForAnyOtherLocale)
{
    // Adding or removing a row of the table means changing this count too.
    EXPECT_EQ(kOnboardingTexts.rows().size(), 146u);
    // Text and voice fall back separately: zh_Hans has no text of its own and reads English, yet
    // keeps the Chinese voice, while ar_SA gets English for both.
    const struct {
        QString locale;
        QString text;
        QString voice;
    } cases[] = {
        { "en", "Continue", "en" },
        { "ar", "متابعة", "ar" },
        { "zh_Hant", "繼續", "zh" },
        { "zh_Hans", "Continue", "zh" },
        { "tr", "Devam", "tr" },
        { "de", "Weiter", "de" },
        { "ar_SA", "Continue", "en" },
        { "pt", "Continue", "en" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(onboardingText(c.locale, QStringLiteral("cont")), c.text) << c.locale.toStdString();
        EXPECT_EQ(voiceLangFor(c.locale), c.voice) << c.locale.toStdString();
    }
    // An unknown key comes back as itself, so a missing text shows on screen instead of an empty
    // label.
    EXPECT_EQ(onboardingText(QStringLiteral("ar"), QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
}

TEST(OnboardingTextsTest, PlaceholdersAreFilledInOrderAndAMissingOneStaysVisible)
{
    useLocale(QStringLiteral("en"));
    EXPECT_EQ(_tr(QStringLiteral("name_hi")), QStringLiteral("Nice to meet you, {name}!"));
    EXPECT_EQ(_tr(QStringLiteral("name_hi"), { { QStringLiteral("name"), QStringLiteral("Ali") } }),
        u"Nice to meet you, \u2068Ali\u2069!"_qs);
    // The values go in one after the other: x puts "{y}" into the text, then y fills it there.
    // Each filling adds its own pair of direction isolates, hence two pairs around Law.
    EXPECT_EQ(_tr(QStringLiteral("plan_i0"),
                  { { QStringLiteral("x"), QStringLiteral("{y}") }, { QStringLiteral("y"), QStringLiteral("Law") } }),
        u"Tuned for \u2068\u2068Law\u2069\u2069"_qs);
    useLocale(QStringLiteral("ar"));
    EXPECT_TRUE(_isAr());
    EXPECT_EQ(_voiceLang(), QStringLiteral("ar"));
    useLocale(QStringLiteral("en"));
}

// Where a character's leading edge stands when the line is laid out in the direction its own
// letters give, as a label lays it out.
double xOf(const QString &line, QStringView piece)
{
    // The index counts the invisible isolates too, so piece is looked up in the very string that
    // is laid out. The width of 10000 keeps the sentence on the one line measured.
    QTextLayout layout(line, QFont());
    QTextOption option;
    option.setTextDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(10000);
    layout.endLayout();
    return first.cursorToX(int(line.indexOf(piece)));
}

TEST(OnboardingTextsTest, ALatinNameInAnArabicSentenceStaysInItsPlace)
{
    useLocale(QStringLiteral("ar"));
    const Placeholders layla { { QStringLiteral("name"), QStringLiteral("Layla") } };
    // "{name}، ماذا تدرس؟" reads from the right: the name first, then the comma.
    const QString level = _tr(QStringLiteral("level_t"), layla);
    // The name is the first word here; only the isolates around it keep its Latin letters from
    // setting the direction of the line.
    EXPECT_TRUE(level.isRightToLeft()) << "the name does not turn the line left to right";
    EXPECT_GT(xOf(level, u"Layla"), xOf(level, u"،"));
    // "تشرفنا يا {name}!": the exclamation mark ends the sentence at its left.
    const QString hi = _tr(QStringLiteral("name_hi"), layla);
    EXPECT_LT(xOf(hi, u"!"), xOf(hi, u"Layla"));
    EXPECT_LT(xOf(hi, u"Layla"), xOf(hi, u"يا"));
    useLocale(QStringLiteral("en"));
}

TEST(SceneMathTest, TheMemoryChartPutsOneDayAndTheCurvesWhereTheyBelong)
{
    EXPECT_NEAR(scene_math::memoryX(1), 160.6, 0.05);
    const auto red = scene_math::forgettingCurve();
    ASSERT_EQ(red.size(), 161u);
    EXPECT_DOUBLE_EQ(red.front().y(), scene_math::memoryY(100));
    EXPECT_NEAR(red.back().y(), 212.4, 0.01);
    EXPECT_NEAR(red.back().x(), 336, 1e-9);
    const auto green = scene_math::reviewedCurve();
    // Five segments of 41 points, so segment k starts at index 41k: 0, 41, 82, 123, 164.
    ASSERT_EQ(green.size(), 5u * 41u);
    // Each segment starts at 100 % on its review day and decays more slowly than the one before.
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(green[size_t(k * 41)].y(), 78, 1e-9) << k;
        EXPECT_NEAR(green[size_t(k * 41)].x(), scene_math::memoryX(scene_math::kReviewDays[k]), 1e-9) << k;
    }
    // y grows downwards, so a smaller y than the red curve's end means more is still remembered.
    EXPECT_LT(green.back().y(), 212.4);
}

TEST(SceneMathTest, ASwipeDecidesPastNinetyOrAFastFling)
{
    // Both limits are exclusive: a drag of 90 or a speed of 800 decides nothing. Past either one,
    // the sign of drag + 0.05 × velocity gives the answer, so a fling can overturn a short drag.
    const struct {
        double drag;
        double velocity;
        std::optional<bool> yes;
    } cases[] = {
        { 90, 0, std::nullopt }, { 91, 0, true }, { -91, 0, false }, { -90, 800, std::nullopt },
        { -20, 900, true }, // flung right: -20 + 45 > 0
        { 20, -900, false }, { -60, 1000, false }, // -60 + 50 < 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(scene_math::deckDecision(c.drag, c.velocity), c.yes) << c.drag << " " << c.velocity;
}

TEST(SceneMathTest, ThePlanTicksItsItemsAndChangesItsLineOnTime)
{
    const double ticks[] = { 0.16, 0.36, 0.56, 0.76 };
    for (int i = 0; i < 4; ++i) {
        // At its exact moment an item is still open; it is ticked just after.
        EXPECT_FALSE(scene_math::planItemDone(i, ticks[i])) << i;
        EXPECT_TRUE(scene_math::planItemDone(i, ticks[i] + 1e-6)) << i;
    }
    EXPECT_EQ(scene_math::planLineIndex(0), 0);
    EXPECT_EQ(scene_math::planLineIndex(0.33), 0);
    EXPECT_EQ(scene_math::planLineIndex(0.34), 1);
    EXPECT_EQ(scene_math::planLineIndex(0.9), 2);
    // The end stays on the last line, where floor(1 × 3) would give 3, one past it.
    EXPECT_EQ(scene_math::planLineIndex(1), 2);
}

TEST(SceneMathTest, TheRecordingClockRunsFrom1234To1241)
{
    EXPECT_EQ(scene_math::recordingTime(0), QStringLiteral("12:34"));
    // Half of the seven steps is 3.5, shown as four; cutting it down would read 12:37.
    EXPECT_EQ(scene_math::recordingTime(0.5), QStringLiteral("12:38"));
    EXPECT_EQ(scene_math::recordingTime(0.999), QStringLiteral("12:41"));
}

} // namespace

#include <onboarding/flow/onboarding_steps.h>

#include <QFile>

namespace {

TEST(OnboardingVoiceLinesTest, EveryStepHasALineInEveryVoiceLanguage)
{
    EXPECT_EQ(voiceAsset(QStringLiteral("ar"), stepName(Step::name)), QStringLiteral("assets/audios/onb_name_ar.mp3"));
    for (int i = 0; i < kStepCount; ++i) {
        for (const char *lang : kVoiceLangs) {
            const QString asset = voiceAsset(QString::fromLatin1(lang), stepName(Step(i)));
            // mid(7) drops the leading "assets/", since IVRA_ASSET_DIR stands for that folder.
            EXPECT_TRUE(QFile::exists(QStringLiteral(IVRA_ASSET_DIR "/") + asset.mid(7))) << asset.toStdString();
        }
    }
}

} // namespace
