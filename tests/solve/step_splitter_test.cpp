/*
 * Holds two tables of inputs and expected results: one for splitting a solution text into display
 * steps, one for telling a heading from a step. A loop runs each table and prints the row's name
 * or input on a mismatch, so a new case needs just a new row.
 */
#include <solve/step_splitter.h>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

using namespace ivra::solve;

TEST(StepSplitterTest, SplitsIntoDisplaySteps)
{
    // Step words keep their marker ("Step 2: Divide."), while item numbers and bullets are dropped
    // ("2) a = 2" becomes "a = 2"). A line ending in a colon joins a following plain line if it
    // has at most 27 characters; with 28 it stays alone, as it does before an item. A joined line
    // is not joined again: "A:", "B:", "C" gives "A: B:" and "C".
    const struct {
        const char *name;
        QString text;
        QStringList steps;
    } cases[] = {
        { "blank", u" \r\n\t "_qs, {} },
        { "two steps on one line", u"Step 1: Add. Step 2: Divide."_qs, { u"Step 1: Add."_qs, u"Step 2: Divide."_qs } },
        { "step markers are case-sensitive", u"step 1: a step 2: b"_qs, { u"step 1: a step 2: b"_qs } },
        { "step needs its punctuation", u"Go to Step 3 now"_qs, { u"Go to Step 3 now"_qs } },
        { "Arabic step word", u"الخطوة 1: نجمع الخطوة 2: نقسم"_qs, { u"الخطوة 1: نجمع"_qs, u"الخطوة 2: نقسم"_qs } },
        { "lead-in before an item stays alone", u"We know:\n1. F = ma\n2) a = 2"_qs,
            { u"We know:"_qs, u"F = ma"_qs, u"a = 2"_qs } },
        { "item after a sentence end starts a line", u"Done. 2) Next step\r\nEnd! - last"_qs,
            { u"Done."_qs, u"Next step"_qs, u"End!"_qs, u"last"_qs } },
        { "number after plain words stays", u"Take values 1) and 2) only"_qs, { u"Take values 1) and 2) only"_qs } },
        { "Arabic-Indic item numbers", u"مثال:\n١. س\n٢) ص"_qs, { u"مثال:"_qs, u"س"_qs, u"ص"_qs } },
        { "bullets", u"Facts: - a; • b\n* c"_qs, { u"Facts:"_qs, u"a;"_qs, u"b"_qs, u"c"_qs } },
        { "short lead-in joins a plain line", u"Given:\n\n\nx = 3\ny = 4"_qs, { u"Given: x = 3"_qs, u"y = 4"_qs } },
        { "lead-in consumes a lead-in", u"A:\nB:\nC"_qs, { u"A: B:"_qs, u"C"_qs } },
        { "lead-in at the end", u"x = 1\nThus:"_qs, { u"x = 1"_qs, u"Thus:"_qs } },
        { "long lead-in stays", u"This lead-in is 28 chars ok:\nx"_qs,
            { u"This lead-in is 28 chars ok:"_qs, u"x"_qs } },
        { "27 characters join", u"This lead-in is 27 chars o:\nx"_qs, { u"This lead-in is 27 chars o: x"_qs } },
        { "marker-only line is dropped", u"-  \na"_qs, { u"-"_qs, u"a"_qs } },
        // Regular expressions match nothing in such text; the lines must still come apart.
        { "lone surrogate", u"x = 1\n\ny = 2 "_qs + QChar(0xD83D), { u"x = 1"_qs, u"y = 2 "_qs + QChar(0xD83D) } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ivraSplitSteps(c.text), c.steps) << c.name;
}

TEST(StepSplitterTest, HeadingsAreShortColonLines)
{
    // A heading ends in a colon, ASCII or full-width, and bold marks around it do not matter. The
    // length limit includes the colon: 59 letters plus the colon pass, 60 letters plus the colon
    // do not. "Step 1:" is refused in any letter case, while "Steps:" passes; "x = 2:" shows that
    // a closing colon alone is not enough.
    const struct {
        QString step;
        bool heading;
    } cases[] = {
        { u"Given:"_qs, true },
        { u"**Solution:**"_qs, true },
        { u"Steps:"_qs, true },
        { u"الحل："_qs, true },
        { QString(59, u'a') + u':', true },
        { QString(60, u'a') + u':', false },
        { u"Step 1:"_qs, false },
        { u"STEP 2:"_qs, false },
        { u"step3:"_qs, false },
        { u"الخطوة الأولى:"_qs, false },
        { u"x = 2:"_qs, false },
        { u"Given: x"_qs, false },
        { u""_qs, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ivraIsStepHeading(c.step), c.heading) << c.step.toStdString();
}
