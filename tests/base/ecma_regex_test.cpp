/*
 * Checks that a pattern in ECMAScript syntax keeps its meaning once ecmaRegex has made a
 * QRegularExpression of it, and that trimSpace strips Unicode whitespace from both ends.
 */
#include <base/ecma_regex.h>

#include <gtest/gtest.h>

using namespace ivra::base;

TEST(EcmaRegexTest, KeepsTheOriginalMeaningOfClassesAndAnchors)
{
    // Several rows sit where PCRE by default would answer otherwise: there $ also matches before a
    // final line break, and [^] does not stand for any character.
    const struct {
        const char16_t *pattern;
        const char16_t *subject;
        const char16_t *match; // nullptr: no match
        bool ignoreCase = false;
    } cases[] = {
        { u"a\\sb", u"a\u00a0b", u"a\u00a0b" },
        { u"a[\\s>]+", u"a \u3000>\u2028", u"a \u3000>\u2028" },
        { u"\\S+", u"\u00a0ab\u00a0", u"ab" },
        { u"a\\sb", u"a\u0085b", nullptr },
        { u"a.b", u"a\rb", nullptr },
        { u"a.b", u"a\u2028b", nullptr },
        { u"a.b", u"a-b", u"a-b" },
        { u"[.]", u"x.", u"." },
        { u"a$", u"a\n", nullptr },
        { u"a$", u"ba", u"a" },
        { u"[^]+", u"x\ny", u"x\ny" },
        { u"\\d+", u"٣4", u"4" },
        { u"[\\]]+", u"a]]", u"]]" },
        { u"step", u"STEP", u"STEP", true },
    };
    for (const auto &c : cases) {
        const QRegularExpression re = ecmaRegex(QString::fromUtf16(c.pattern), c.ignoreCase);
        // An invalid pattern matches nothing, so without this check it would pass the rows that
        // expect no match.
        ASSERT_TRUE(re.isValid()) << re.pattern().toStdString();
        const auto m = re.match(QString::fromUtf16(c.subject));
        if (!c.match)
            EXPECT_FALSE(m.hasMatch()) << QString::fromUtf16(c.pattern).toStdString();
        else
            EXPECT_EQ(m.captured(0), QString::fromUtf16(c.match)) << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST(EcmaRegexTest, TrimRemovesTheWiderWhitespaceSet)
{
    // U+0085 is stripped here although \s does not match it in the table above, so the two
    // whitespace sets are not interchangeable.
    EXPECT_EQ(trimSpace(u"\ufeff\u0085 x y\u00a0\u3000\t"), u"x y"_qs);
    EXPECT_EQ(trimSpace(u"\u200b x"), u"\u200b x"_qs); // zero-width space is no whitespace
    EXPECT_EQ(trimSpace(u" \n "), QString());
}
