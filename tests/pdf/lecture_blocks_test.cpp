/*
 * Checks how lecture text is cut into headings, bullets and paragraphs, and how long paragraphs
 * are split further. Blocks are turned into short strings first, so a whole document compares as
 * one string list and a failure prints readably. The tests of pieces() call the splitter directly
 * with small maximums, where the expected cuts can be counted by hand.
 */
#include <pdf/api/share_pdf.h>
#include <pdf/engine/lecture_blocks.h>

#include <gtest/gtest.h>

namespace ivra::pdf {
namespace {

// A block as one line: kind, what sets it apart, and its text.
QString describe(const DocBlock &block)
{
    // A failed cast gives null and falls through to the next kind. For a heading the number is the
    // space above it, as in "H18 Second".
    if (const auto *h = dynamic_cast<const HeadingDoc *>(&block))
        return QStringLiteral("H%1 %2").arg(h->top()).arg(h->text());
    if (const auto *b = dynamic_cast<const BulletDoc *>(&block))
        return QStringLiteral("B%1 %2").arg(b->marker(), b->text());
    // The number is the gap below the paragraph, which tells the inner pieces of a split paragraph
    // from its end.
    if (const auto *t = dynamic_cast<const TextDoc *>(&block))
        return QStringLiteral("T%1 %2").arg(t->gap).arg(t->text());
    // Any other kind of block becomes a visible mismatch instead of being dropped from the list.
    return QStringLiteral("?");
}

// Keeps the order of the blocks, so a case also fails when blocks are swapped, missing or extra.
QStringList described(const QString &body, bool transcript)
{
    QStringList out;
    for (const auto &block : lectureTextBlocks(body, transcript))
        out << describe(*block);
    return out;
}

TEST(LectureTextBlocks, ReadsHeadingsBulletsAndParagraphs)
{
    const struct {
        const char *name;
        QString body;
        bool transcript;
        // The expected blocks as describe() writes them. H0 is a heading that opens the document,
        // H18 one that comes after other blocks, and T22 a paragraph that was not split.
        QStringList blocks;
    } cases[] = {
        { "a short line ending in a colon heads what follows", QStringLiteral("Key ideas:\nCells divide."), false,
            { "H0 Key ideas", "T22 Cells divide." } },
        { "not in a transcript", QStringLiteral("Key ideas:\nCells divide."), true,
            { "T22 Key ideas:", "T22 Cells divide." } },
        { "not before an empty line", QStringLiteral("Key ideas:\n\nCells divide."), false,
            { "T22 Key ideas:", "T22 Cells divide." } },
        { "nine words without a full stop head", QStringLiteral("one two three four five six seven eight nine\nx."),
            false, { "H0 one two three four five six seven eight nine", "T22 x." } },
        { "ten words stay a paragraph", QStringLiteral("one two three four five six seven eight nine ten\nx."), false,
            { "T22 one two three four five six seven eight nine ten", "T22 x." } },
        { "a full-width colon goes too", QStringLiteral("重點：\n內容。"), false, { "H0 重點", "T22 內容。" } },
        { "an Arabic comma ends a sentence", QStringLiteral("مقدمة،\nنص"), false, { "T22 مقدمة،", "T22 نص" } },
        { "hash marks head in both modes, later headings with space above",
            QStringLiteral("## Cells:\nText here.\n# Second"), true, { "H0 Cells", "T22 Text here.", "H18 Second" } },
        { "bullets of every mark", QStringLiteral("- one\n• two\n* three\n· four\n▪ five\n● six\n– seven"), true,
            { "B• one", "B• two", "B• three", "B• four", "B• five", "B• six", "B• seven" } },
        { "numbered lines keep their digits", QStringLiteral("2) text\n10. more\n١٢- نص\n3:done"), true,
            { "B2. text", "B10. more", "B١٢. نص", "T22 3:done" } },
        { "bold marks and carriage returns go", QStringLiteral("**Bold** and __under__\r\n  spaced  "), true,
            { "T22 Bold and under", "T22 spaced" } },
    };
    // Prints the case name on failure, as all rows share this one check.
    for (const auto &c : cases)
        EXPECT_EQ(described(c.body, c.transcript), c.blocks) << c.name;
}

TEST(LectureTextBlocks, CutsLongParagraphsIntoPieces)
{
    // Exactly 100 units with the full stop, so lengths are easy to add up: six sentences and their
    // five spaces make 605, seven make 706. The expected cut after six therefore puts the limit
    // between those two, and fourteen sentences fall into 6, 6 and 2.
    QString sentence = QString(99, QLatin1Char('a')) + QLatin1Char('.');
    QStringList fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen << sentence;
    const QStringList blocks = described(fourteen.join(QLatin1Char(' ')), false);
    // Must hold before the pieces are indexed below.
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0], QStringLiteral("T14 ") + fourteen.mid(0, 6).join(QLatin1Char(' ')));
    EXPECT_EQ(blocks[1], QStringLiteral("T14 ") + fourteen.mid(6, 6).join(QLatin1Char(' ')));
    // The last piece carries the full paragraph gap of 22, while the ones before it have 14, so
    // the pieces read as one paragraph.
    EXPECT_EQ(blocks[2], QStringLiteral("T22 ") + fourteen.mid(12, 2).join(QLatin1Char(' ')));
}

// Reduces pieces to their sizes, so a failure shows a few numbers instead of many hundred equal
// characters.
QList<qsizetype> lengths(const QStringList &texts)
{
    QList<qsizetype> out;
    for (const QString &text : texts)
        out << text.size();
    return out;
}

TEST(Pieces, SplitsAtSentencesAndCutsWhatIsTooLong)
{
    const QString word = QString(20, QLatin1Char('w'));
    const struct {
        const char *name;
        QString text;
        // The limit in UTF-16 units, joining spaces included. In the packing case two 5-unit
        // sentences and a space make 11, which fits 12, while a third would make 17. In the CJK
        // case the sentences have 8, 4 and 4 units: 8 + 4 passes 10, so the first stands alone and
        // the other two join to 8.
        qsizetype max;
        QStringList pieces;
    } cases[] = {
        { "short text stays whole", QStringLiteral("One. Two."), 20, { "One. Two." } },
        { "sentences pack while they fit", QStringLiteral("Aaaa. Bbbb? Cccc! Dddd."), 12,
            { "Aaaa. Bbbb?", "Cccc! Dddd." } },
        { "Arabic question mark and danda end sentences", QStringLiteral("سؤال؟ جواب. नमस्ते। ठीक"), 12,
            { "سؤال؟ جواب.", "नमस्ते। ठीक" } },
        { "CJK marks end sentences without a space and join without one",
            QStringLiteral("日本語の文です。二つ目！三つ目？"), 10, { "日本語の文です。", "二つ目！三つ目？" } },
        { "a long sentence is cut at its last space", word + QLatin1Char(' ') + word + QLatin1Char(' ') + word, 45,
            { word + QLatin1Char(' ') + word, word } },
        { "a word with no space early enough is cut hard", QString(25, QLatin1Char('x')) + QStringLiteral(" yy"), 20,
            { QString(20, QLatin1Char('x')), QStringLiteral("xxxxx yy") } },
    };
    // Compares the pieces themselves, so a space left over at a cut would fail the case.
    for (const auto &c : cases)
        EXPECT_EQ(pieces(c.text, c.max), c.pieces) << c.name;
}

TEST(Pieces, CutsUnmarkedJapaneseAtHalfTheMaximum)
{
    // Cuts of 325, half of 650, go on while the rest is too long: 1400, 1075, 750, then 425, which
    // fits and stays whole. The parentheses keep the commas of the list from being read as macro
    // arguments.
    EXPECT_EQ(lengths(pieces(QString(1400, QChar(0x3042)), 650)), (QList<qsizetype> { 325, 325, 325, 425 }));
}

TEST(Pieces, NeverSplitsASurrogatePair)
{
    // Emoji at odd offsets, so that the hard cut at 10 falls inside one.
    const QString text = QStringLiteral("x") + QString::fromUtf8("😀").repeated(12);
    // The text has 25 units, so it must be cut. A pair torn apart would leave its low half at the
    // front of one piece or its high half at the back of another. Pieces must not be empty, as
    // front() and back() need a character.
    for (const QString &piece : pieces(text, 10)) {
        EXPECT_FALSE(piece.front().isLowSurrogate()) << piece.toStdString();
        EXPECT_FALSE(piece.back().isHighSurrogate()) << piece.toStdString();
    }
}

} // namespace
} // namespace ivra::pdf
