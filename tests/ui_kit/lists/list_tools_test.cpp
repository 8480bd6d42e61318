/*
 * Checks a text cache of limited size, a list that builds its elements on first read, and a
 * function that trims and cuts text for previews. The first two tests count calls to the builders
 * they pass in, which shows whether a value was reused and not just whether it is right. The
 * preview test compares results around the cut at 600 units.
 */
#include <ui_kit/lists/lazy_list.h>
#include <ui_kit/lists/preview.h>
#include <ui_kit/lists/text_memo.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ivra::kit;

TEST(TextMemoTest, RecomputesOnNewSignatureAndEvictsOldestComputation)
{
    IvraTextMemo<QString> memo(2);
    int builds = 0;
    // Returns a builder to be run later, so builds rises only when the memo really computes. The
    // value is captured by copy because the parameter is gone by then.
    const auto build = [&](QString value) {
        return [&builds, value] {
            ++builds;
            return value;
        };
    };
    memo.of(u"A"_qs, u"1"_qs, build(u"a1"_qs));
    memo.of(u"B"_qs, u"1"_qs, build(u"b1"_qs));
    EXPECT_EQ(memo.of(u"A"_qs, u"1"_qs, build(u"unused"_qs)), u"a1"_qs);
    EXPECT_EQ(memo.of(u"A"_qs, u"2"_qs, build(u"a2"_qs)), u"a2"_qs);
    memo.of(u"C"_qs, u"1"_qs, build(u"c1"_qs));
    // The four computations are a1, b1, a2 and c1; the repeated read of A under signature 1 added
    // none.
    EXPECT_EQ(builds, 4);

    // B was computed before A's recomputation, so C evicted B and A is still cached.
    EXPECT_EQ(memo.of(u"A"_qs, u"2"_qs, build(u"unused"_qs)), u"a2"_qs);
    EXPECT_EQ(memo.of(u"B"_qs, u"1"_qs, build(u"b again"_qs)), u"b again"_qs);
    EXPECT_EQ(builds, 5);
}

TEST(LazyListTest, BuildsEachElementOnceAndOnlyWhenRead)
{
    int builds = 0;
    IvraLazyList<int> list(3, [&builds](int i) {
        ++builds;
        return i * 10;
    });
    EXPECT_EQ(list.length(), 3);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(list[2], 20);
    EXPECT_EQ(list[2], 20);
    EXPECT_EQ(builds, 1);
    EXPECT_THROW((void)list[3], std::out_of_range);
    EXPECT_THROW((void)list[-1], std::out_of_range);
}

TEST(PreviewTest, CutsAtSixHundredUnitsWithoutSplittingAPair)
{
    // One code point but two UTF-16 units. After 599 letters a cut at 600 would fall between the
    // halves, so the whole pair goes; after 598 letters the text is exactly 600 units long and
    // stays whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        { QString(601, u'a'), QString(600, u'a') },
        { QString(599, u'a') + emoji, QString(599, u'a') },
        { u"  short text \n"_qs, u"short text"_qs },
        { QString(598, u'a') + emoji, QString(598, u'a') + emoji },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ivraPreview(c.text), c.expected) << c.text.size();
}
