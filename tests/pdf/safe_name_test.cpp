/*
 * Pins down how a user's title becomes a file name and how that name is joined to a folder. The
 * two steps are tested apart: safeName repairs whatever it is given, while fileInFolder repairs
 * nothing and answers nullopt for a name that would not lie directly in the folder.
 */
#include <pdf/pdf_share.h>

#include <gtest/gtest.h>

namespace ivra::pdf {
namespace {

TEST(SafeName, MakesAFileNameOfAnyTitle)
{
    // The emoji takes two UTF-16 units. After 59 letters it would fill units 60 and 61 and cross
    // the cut, so it goes whole; after 58 it ends exactly at 60 and stays.
    const QString emoji = QString::fromUtf8("😀");
    // A line break becomes a space, but a tab is dropped, so its neighbours join. Dropping comes
    // before dots are merged: the hidden control in the last dot run must not keep two dots apart.
    const struct {
        const char *name;
        QString title;
        QString file;
    } cases[] = {
        { "plain", QStringLiteral("Biology week 2"), QStringLiteral("Biology week 2 - IvraAI.pdf") },
        { "runs of refused characters become one space", QStringLiteral("a/\\:*?\"<>|b\nc\r\nd"),
            QStringLiteral("a b c d - IvraAI.pdf") },
        { "only refused characters", QStringLiteral("/:?"), QStringLiteral("IvraAI - IvraAI.pdf") },
        { "empty", QString(), QStringLiteral("IvraAI - IvraAI.pdf") },
        { "trimmed", QStringLiteral("  notes  "), QStringLiteral("notes - IvraAI.pdf") },
        { "control characters are dropped",
            QStringLiteral("a\tb\x01"
                           "c\u0085d\u007F"),
            QStringLiteral("abcd - IvraAI.pdf") },
        { "Arabic stays", QStringLiteral("ملخص المحاضرة"), QStringLiteral("ملخص المحاضرة - IvraAI.pdf") },
        { "cut to 60", QString(100, QLatin1Char('x')),
            QString(60, QLatin1Char('x')) + QStringLiteral(" - IvraAI.pdf") },
        { "a character across the cut is left out whole", QString(59, QLatin1Char('x')) + emoji + QStringLiteral("yy"),
            QString(59, QLatin1Char('x')) + QStringLiteral(" - IvraAI.pdf") },
        { "a character before the cut stays", QString(58, QLatin1Char('x')) + emoji + QStringLiteral("yy"),
            QString(58, QLatin1Char('x')) + emoji + QStringLiteral(" - IvraAI.pdf") },
        { "half a pair is dropped", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"),
            QStringLiteral("ab - IvraAI.pdf") },
        { "a lone surrogate does not let separators through",
            QString(QChar(0xD800)) + QStringLiteral("../../../elsewhere/x"),
            QStringLiteral(". . . elsewhere x - IvraAI.pdf") },
        { "dot runs become one dot", QStringLiteral("a..b...c.\u202E.d"), QStringLiteral("a.b.c.d - IvraAI.pdf") },
        { "bidirectional controls are dropped", QStringLiteral("\u202Efdp.exe\u2066x\u2069\u200F"),
            QStringLiteral("fdp.exex - IvraAI.pdf") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(safeName(c.title), c.file) << c.name;
}

TEST(SafeName, FileStaysDirectlyInItsFolder)
{
    const QString folder = QStringLiteral("/tmp/exports");
    EXPECT_EQ(fileInFolder(folder, QStringLiteral("a - IvraAI.pdf")), QStringLiteral("/tmp/exports/a - IvraAI.pdf"));
    // A name that stays below the folder, such as sub/x.pdf, is refused like one that climbs out
    // of it.
    for (const char *name : { "../x.pdf", "a/../../x.pdf", "sub/x.pdf", "/etc/x.pdf", "..", ".", "" })
        EXPECT_EQ(fileInFolder(folder, QString::fromLatin1(name)), std::nullopt) << name;
}

} // namespace
} // namespace ivra::pdf
