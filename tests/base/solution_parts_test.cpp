/*
 * Checks how IvraSolutionParts::parse cuts a reply into its five parts by their labels, with one
 * table of replies and the parts expected from each.
 */
#include <base/solution_parts.h>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

using ivra::base::IvraSolutionParts;

namespace {

// All parameters have the same type, so swapped arguments would still compile. The order is the
// one PrintTo uses.
IvraSolutionParts parts(const char16_t *content, const char16_t *title, const char16_t *subject,
    const char16_t *detailed, const char16_t *finalAnswer)
{
    return { QString::fromUtf16(content), QString::fromUtf16(title), QString::fromUtf16(subject),
        QString::fromUtf16(detailed), QString::fromUtf16(finalAnswer) };
}

} // namespace

namespace ivra::base {

// GoogleTest finds this through argument-dependent lookup, so it has to be in the namespace of
// IvraSolutionParts.
void PrintTo(const IvraSolutionParts &p, std::ostream *os)
{
    // The brackets keep empty parts and stray blanks visible in a failure message.
    for (const QString *part : { &p.content(), &p.title(), &p.subject(), &p.detailed(), &p.finalAnswer() })
        *os << '[' << part->toStdString() << ']';
}

} // namespace ivra::base

TEST(SolutionPartsTest, SplitsTheLabelledAnswer)
{
    // A part ends at whichever label follows it in the text. A repeated label ends nothing, so the
    // second Content: stays inside the title. Title and subject keep one line, and the subject
    // skips blank lines to find it; the answers keep all of theirs. Stray signs go at some edges:
    // a closing > after the content, a leading > or - before the answers, but the opening < of the
    // content stays.
    const struct {
        const char *name;
        std::optional<QString> text;
        IvraSolutionParts expected;
    } cases[] = {
        { "all five",
            u"Content: <Solve 2x = 4 >\nTitle: Linear equation\nSubject: Algebra\n"
            u"Detailed Answer:\n  - Step 1: Divide by 2.\n  Step 2: Check.\nFinal Answer: > x = 2\nx is two\n"_qs,
            parts(u"<Solve 2x = 4", u"Linear equation", u"Algebra", u"Step 1: Divide by 2.\n  Step 2: Check.",
                u"x = 2\nx is two") },
        { "no label: the whole reply is the question", u"  What is 2 + 2?\n"_qs,
            parts(u"What is 2 + 2?", u"", u"", u"", u"") },
        { "absent", std::nullopt, parts(u"", u"", u"", u"", u"") },
        { "labels out of order end at the next by position",
            u"Title: Area\nContent: Find the area\nFinal Answer: 12\nSubject: Geometry"_qs,
            parts(u"Find the area", u"Area", u"Geometry", u"", u"12") },
        { "title of two lines keeps the first", u"Title: Line one\nline two\nSubject:\n\nMath\nmore"_qs,
            parts(u"", u"Line one", u"Math", u"", u"") },
        { "labels are case-sensitive and need their colon", u"title: x\nFinal Answer : 3"_qs,
            parts(u"title: x\nFinal Answer : 3", u"", u"", u"", u"") },
        { "first occurrence counts", u"Content: a Title: b Content: c"_qs,
            parts(u"a", u"b Content: c", u"", u"", u"") },
        { "Arabic content", u"Content: ما ناتج ٢ + ٢؟ >\nFinal Answer: ٤"_qs,
            parts(u"ما ناتج ٢ + ٢؟", u"", u"", u"", u"٤") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IvraSolutionParts::parse(c.text), c.expected) << c.name;
}
