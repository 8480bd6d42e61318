/*
 * Follows rich text from its marked-up string to its pixels. The first test compares the spans
 * parsed from a string, the next the fonts those spans get in the widget's document. The others
 * check how direction and alignment are chosen, how a line limit cuts the text and gives it back,
 * and that a label painted from a stored picture matches one painted live. Small builders and
 * printers at the top keep the expected values short and failures readable.
 */
#include <ui_kit/kit/rich_spans.h>
#include <ui_kit/kit/rich_text.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/side_by_side.h"

using namespace ivra::kit;

namespace ivra::kit {

// GoogleTest finds PrintTo through the argument's namespace, so this one has to stand in ivra::kit
// beside IvraRichSpan, while the one for FormatRun stays in the unnamed namespace with its type.
void PrintTo(const IvraRichSpan &span, std::ostream *os)
{
    *os << '"' << span.text.toStdString() << '"' << (span.bold ? " bold" : "") << (span.math ? " math" : "");
}

} // namespace ivra::kit

namespace {

IvraRichSpan plain(const QString &text)
{
    return { text, false, false };
}

IvraRichSpan bold(const QString &text)
{
    return { text, true, false };
}

IvraRichSpan math(const QString &text, bool isBold = false)
{
    return { text, isBold, true };
}

// One stretch of document text with the weight and size it is drawn in. The defaulted comparison
// is what lets whole vectors of runs be compared.
struct FormatRun {
    QString text;
    int weight;
    int pixelSize;
    friend bool operator==(const FormatRun &, const FormatRun &) = default;
};

void PrintTo(const FormatRun &run, std::ostream *os)
{
    *os << '"' << run.text.toStdString() << "\" " << run.weight << ' ' << run.pixelSize << "px";
}

// Walks the blocks and, within them, the fragments. Qt keeps neighbouring text of one format in a
// single fragment, so a new entry means a change of format or of block. QFont::pixelSize() is -1
// for a font sized in points, so a match also shows that the size was set in pixels.
std::vector<FormatRun> runs(const QTextDocument &document)
{
    std::vector<FormatRun> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font();
            out.push_back({ fragment.text(), font.weight(), font.pixelSize() });
        }
    }
    return out;
}

IvraRichTextOptions options(bool label, bool selectable, std::optional<Qt::LayoutDirection> direction,
    std::optional<Qt::Alignment> align, std::optional<int> maxLines)
{
    IvraRichTextOptions out;
    out.label = label;
    out.selectable = selectable;
    out.textDirection = direction;
    out.textAlign = align;
    out.maxLines = maxLines;
    return out;
}

// Weight 400 at 16 pixels: the run formats expected further down are worked out from these two
// values.
ivra::i18n::IvraTextStyle baseStyle()
{
    ivra::i18n::IvraTextStyle style;
    style.font.setWeight(QFont::Normal);
    style.fontSize = 16;
    return style;
}

} // namespace

TEST(RichTextTest, SpansFollowBoldMarksLabelsAndMath)
{
    // U+E000 and U+E001 wrap the math the converter marks for smaller drawing.
    const QString mathText = u"x\uE000ij\uE001 = 1"_qs;
    const struct {
        const char *name;
        QString text;
        // Whether an opening such as "Step 2: " may turn bold without marks. The bold part takes
        // in the colon and the space after it, and the rest is still parsed for marks. The rows
        // show what prevents it: a full stop before the colon, no space after it, 49 characters
        // ahead of it, or marks inside the label.
        bool label;
        std::vector<IvraRichSpan> spans;
    } cases[] = {
        { "plain", u"Just text."_qs, true, { plain(u"Just text."_qs) } },
        { "bold span", u"Find **x** now"_qs, false, { plain(u"Find "_qs), bold(u"x"_qs), plain(u" now"_qs) } },
        { "unmatched mark makes the rest bold", u"a **b c"_qs, false, { plain(u"a "_qs), bold(u"b c"_qs) } },
        { "triple mark counts as double", u"***x*** y"_qs, false, { bold(u"x"_qs), plain(u" y"_qs) } },
        { "step label", u"Step 2: Divide **both** sides"_qs, true,
            { bold(u"Step 2: "_qs), plain(u"Divide "_qs), bold(u"both"_qs), plain(u" sides"_qs) } },
        { "label off", u"Step 2: Divide"_qs, false, { plain(u"Step 2: Divide"_qs) } },
        { "numbered heading", u"3) Given: m = 2"_qs, true, { bold(u"3) Given: "_qs), plain(u"m = 2"_qs) } },
        { "Arabic step label", u"الخطوة 1: نجمع"_qs, true, { bold(u"الخطوة 1: "_qs), plain(u"نجمع"_qs) } },
        { "label with a full stop", u"Note. this: x"_qs, true, { plain(u"Note. this: x"_qs) } },
        { "label longer than 48", QString(49, u'a') + u": x"_qs, true, { plain(QString(49, u'a') + u": x"_qs) } },
        { "label needs a space after", u"Ratio:1"_qs, true, { plain(u"Ratio:1"_qs) } },
        { "label holding marks is left to them", u"**Key:** idea"_qs, true, { bold(u"Key:"_qs), plain(u" idea"_qs) } },
        { "math", mathText, false, { plain(u"x"_qs), math(u"ij"_qs), plain(u" = 1"_qs) } },
        { "bold math", u"**x\uE000ij\uE001 = 1**"_qs, false,
            { bold(u"x"_qs), math(u"ij"_qs, true), bold(u" = 1"_qs) } },
        { "math without its end runs to the end", u"a\uE000bc"_qs, false, { plain(u"a"_qs), math(u"bc"_qs) } },
        { "empty math and pieces are skipped", u"**\uE000\uE001**z"_qs, false, { plain(u"z"_qs) } },
    };
    // Whole lists are compared, so a stray empty span fails as surely as a wrong flag. In the last
    // row the bold marks hold nothing but an empty math pair, and "z" alone must remain.
    for (const auto &c : cases)
        EXPECT_EQ(ivraRichContent(c.text, c.label).spans, c.spans) << c.name;
}

TEST(RichTextTest, DocumentCarriesTheRunFormats)
{
    const QString text = u"Step 1: Find **x** and y\uE000ab\uE001"_qs;
    IvraRichText widget(nullptr, text, baseStyle(), options(true, false, std::nullopt, std::nullopt, std::nullopt));
    // Labels and marked text share weight 800, which is QFont::ExtraBold and not Bold's 700. Math
    // keeps the weight around it and shrinks: 16 × 0.72 = 11.52, expected as 12. That change of
    // size is why "ab" is a run apart from " and y".
    const std::vector<FormatRun> expected = {
        { u"Step 1: "_qs, 800, 16 }, { u"Find "_qs, 400, 16 }, { u"x"_qs, 800, 16 }, { u" and y"_qs, 400, 16 },
        { u"ab"_qs, 400, 12 }, // 16 × 0.72, whole pixels
    };
    EXPECT_EQ(runs(*widget.document()), expected);
}

TEST(RichTextTest, DirectionComesFromTheLettersFirst)
{
    const struct {
        const char *name;
        QString text;
        Qt::LayoutDirection ambient;
        // Used when the text has no letters to decide by: "2 + 2 = 4" goes right to left with this
        // set so, even on a left-to-right screen. Without it the ambient direction decides.
        std::optional<Qt::LayoutDirection> given;
        std::optional<Qt::Alignment> align;
        Qt::LayoutDirection direction;
        // Qt swaps plain AlignLeft and AlignRight in a right-to-left layout. AlignAbsolute stops
        // that, so Arabic really ends up on the right. An alignment fixed by the caller is
        // expected back unchanged.
        Qt::Alignment alignment;
    } cases[] = {
        { "Arabic in an English screen", u"الجواب هو **٤**"_qs, Qt::LeftToRight, std::nullopt, std::nullopt,
            Qt::RightToLeft, Qt::AlignRight | Qt::AlignAbsolute },
        { "English in an Arabic screen", u"The answer is 4"_qs, Qt::RightToLeft, std::nullopt, std::nullopt,
            Qt::LeftToRight, Qt::AlignLeft | Qt::AlignAbsolute },
        { "caller fixes the alignment", u"الجواب"_qs, Qt::LeftToRight, std::nullopt, Qt::AlignHCenter, Qt::RightToLeft,
            Qt::AlignHCenter },
        { "undecided: the given direction", u"2 + 2 = 4"_qs, Qt::LeftToRight, Qt::RightToLeft, std::nullopt,
            Qt::RightToLeft, Qt::AlignRight | Qt::AlignAbsolute },
        { "undecided: the ambient direction", u"2 + 2 = 4"_qs, Qt::RightToLeft, std::nullopt, std::nullopt,
            Qt::RightToLeft, Qt::AlignRight | Qt::AlignAbsolute },
    };
    for (const auto &c : cases) {
        QWidget screen;
        // Set before the child is built, so the ambient direction is already in place when the
        // constructor runs. The screen owns the widget and destroys it at the end of the pass.
        screen.setLayoutDirection(c.ambient);
        auto *widget
            = new IvraRichText(&screen, c.text, baseStyle(), options(false, false, c.given, c.align, std::nullopt));
        EXPECT_EQ(widget->textDirection(), c.direction) << c.name;
        EXPECT_EQ(widget->textAlignment(), c.alignment) << c.name;
        // The getter alone would not show that the direction reached the document, whose block
        // format is what Qt lays the text out by.
        EXPECT_EQ(widget->document()->begin().blockFormat().layoutDirection(), c.direction) << c.name;
    }
}

TEST(RichTextTest, MaxLinesCutsWithAnEllipsisAtTheWidth)
{
    const QString text = u"**Newton:** the quick brown fox jumps over the lazy dog again and again and again"_qs;
    IvraRichText widget(nullptr, text, baseStyle(), options(false, true, std::nullopt, std::nullopt, 2));
    widget.resize(160, 200);
    // Qt holds back a hidden widget's resize event until it is shown, so this delivers the 160
    // pixel width before the lines are counted.
    widget.show();
    const QTextDocument *document = widget.document();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    EXPECT_EQ(lines, 2);
    const QString shown = document->toPlainText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(u"Newton: the"_qs)) << shown.toStdString();

    // Wide enough for one line, so the full text must return without the ellipsis. The widget
    // therefore has to cut from the original text and not from what it last showed.
    widget.resize(4000, 200);
    EXPECT_EQ(widget.document()->toPlainText(),
        u"Newton: the quick brown fox jumps over the lazy dog again and again and again"_qs);
}

// A rich text nobody selects in paints from a picture of its label's paint; a selectable one is
// painted by QLabel every time. Side by side, through each change that must take the picture
// again, both show the same pixels, but for a level of rounding where text was blended on the
// transparent picture (a stale picture would differ by far more).
TEST(RichTextTest, PictureShowsWhatTheLabelPaintsThroughChanges)
{
    ivra::test::SideBySide window({ 220, 160 });
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(palette);
    const QString first = u"Factor it as **(x-2)(x-3)** and read off both roots: x = 2 and x = 3."_qs;
    auto *still = new IvraRichText(&window, first, baseStyle());
    auto *live = new IvraRichText(&window, first, baseStyle(), options(false, true, {}, {}, {}));
    // Moves just the right edge, so both labels keep their half's top left corner and height. In a
    // half 220 wide, place(150) shifts that edge by 150 - 220 = -70.
    const auto place = [&](int width) {
        still->setGeometry(window.left().adjusted(0, 0, width - window.left().width(), 0));
        live->setGeometry(window.right().adjusted(0, 0, width - window.right().width(), 0));
    };
    place(220);
    window.show();

    struct Step {
        const char *name;
        std::function<void()> act;
    };
    // The steps build on one another: the labels stay at 150 wide after "narrower", and the Arabic
    // text arrives in a window already set right to left. Changing their order changes what is
    // compared.
    const Step steps[] = {
        { "first paint", [] {} },
        { "new text",
            [&] {
                for (IvraRichText *text : { still, live })
                    text->setText(u"Now **both** roots are found."_qs);
            } },
        { "narrower", [&] { place(150); } },
        { "right to left", [&] { window.setLayoutDirection(Qt::RightToLeft); } },
        { "Arabic text",
            [&] {
                for (IvraRichText *text : { still, live })
                    text->setText(u"الجذران هما **٢** و **٣**"_qs);
            } },
        { "palette",
            [&] {
                palette.setColor(QPalette::WindowText, QColor(255, 200, 60));
                // The new colour is set on the window alone and reaches the labels by inheritance,
                // so the stored picture must also be renewed for a change made outside its widget.
                window.setPalette(palette);
            } },
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_LE(window.halvesApart(), 1) << step.name;
    }
}
