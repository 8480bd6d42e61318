/*
 * Checks that logging obeys Qt's category filter rules and that long texts are shortened without
 * breaking a character.
 */
#include <core/log.h>

#include <gtest/gtest.h>

using namespace ivra;

namespace {
inline Q_LOGGING_CATEGORY(lcFirst, "ivra.first") inline Q_LOGGING_CATEGORY(lcSecond, "ivra.second")
} // namespace

TEST(Log, ARuleSilencesOneSubsystemAndLeavesTheOthers)
{
    LogCapture capture;
    QLoggingCategory::setFilterRules(QStringLiteral("ivra.first.info=false"));
    log(lcFirst(), QStringLiteral("unheard"));
    log(lcSecond(), QStringLiteral("heard"));
    // Filter rules hold for the whole process, so they are cleared here, which also lets the first
    // category speak again.
    QLoggingCategory::setFilterRules(QString());
    log(lcFirst(), QStringLiteral("heard again"));
    EXPECT_EQ(capture.lines(), (QStringList { "heard", "heard again" }));
}

TEST(Log, AnExcerptIsCutBetweenCharactersAndSaysTheFullLength)
{
    // The length counts UTF-16 units: four letters plus two for the emoji make 6.
    EXPECT_EQ(logExcerpt(QStringLiteral("short"), 10), "short");
    // The cut would split the surrogate pair of 😀: it falls before it.
    EXPECT_EQ(logExcerpt(QStringLiteral("ab😀cd"), 3), QStringLiteral("ab… (6 characters)"));
}
