#include <i18n/text_pick.h>
#include <ui/text/app_fonts.h>
#include <ui_kit/kit/hinted_text_edit.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "support/side_by_side.h"

using ivra::kit::HintedTextEdit;

namespace {

void setUp(QPlainTextEdit &field, const QRect &place)
{
    field.setFont(ivra::i18n::ivraFont(15.5, 500).font);
    field.setFrameShape(QFrame::NoFrame);
    field.document()->setDocumentMargin(4);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    field.setPalette(palette);
    field.viewport()->setAutoFillBackground(false);
    field.setFocusPolicy(Qt::NoFocus); // no caret in one half only
    field.setGeometry(place);
}

// A field with the hint and one with QPlainTextEdit's placeholder side by side.
struct Fields {
    ivra::test::SideBySide window { { 200, 90 } };
    HintedTextEdit *hinted = new HintedTextEdit(&window);
    QPlainTextEdit *plain = new QPlainTextEdit(&window);

    Fields(const QString &hint, Qt::LayoutDirection direction)
    {
        window.setLayoutDirection(direction);
        setUp(*hinted, window.left());
        setUp(*plain, window.right());
        hinted->setHint(hint);
        plain->setPlaceholderText(hint);
        window.show();
    }
};

class HintedTextEditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ivra::ui::registerAppFonts(); }
};

// The hint shows where and as QPlainTextEdit shows its placeholder: the same pixels, but for a
// level of rounding where text was blended on the transparent picture.
TEST_F(HintedTextEditTest, HintShowsAsThePlaceholder)
{
    const struct {
        const char *name;
        QString hint;
        Qt::LayoutDirection direction;
    } cases[] = {
        { "one line", QStringLiteral("Ask anything…"), Qt::LeftToRight },
        { "wrapped", QStringLiteral("Ask me anything about your lessons, homework or exams"), Qt::LeftToRight },
        { "Arabic, right to left", u"اسألني أي شيء عن دروسك أو واجباتك أو امتحاناتك"_qs, Qt::RightToLeft },
        { "Latin in a right-to-left field", QStringLiteral("Ask anything…"), Qt::RightToLeft },
    };
    for (const auto &c : cases) {
        Fields fields(c.hint, c.direction);
        EXPECT_LE(fields.window.halvesApart(), 1) << c.name;
    }
}

// Typing hides the whole hint at once, clearing brings it back, and a new colour or hint replaces it.
TEST_F(HintedTextEditTest, HintFollowsTheText)
{
    Fields fields(QStringLiteral("Ask me anything about your lessons, homework or exams"), Qt::LeftToRight);
    const struct {
        const char *name;
        std::function<void(QPlainTextEdit &)> act;
    } steps[] = {
        { "typed", [](QPlainTextEdit &field) { field.insertPlainText(QStringLiteral("x")); } },
        { "cleared", [](QPlainTextEdit &field) { field.clear(); } },
        { "text set", [](QPlainTextEdit &field) { field.setPlainText(QStringLiteral("Why?")); } },
        { "emptied", [](QPlainTextEdit &field) { field.setPlainText({}); } },
        { "hint's colour",
            [](QPlainTextEdit &field) {
                QPalette palette = field.palette();
                palette.setColor(QPalette::PlaceholderText, QColor(255, 200, 60));
                field.setPalette(palette);
            } },
    };
    for (const auto &step : steps) {
        step.act(*fields.hinted);
        step.act(*fields.plain);
        EXPECT_LE(fields.window.halvesApart(), 1) << step.name;
    }
    fields.hinted->setHint(QStringLiteral("Quiz me"));
    fields.plain->setPlaceholderText(QStringLiteral("Quiz me"));
    fields.plain->viewport()->update(); // it repaints for a placeholder only when it shows or hides
    EXPECT_LE(fields.window.halvesApart(), 1) << "new hint";
}

// QPlainTextEdit draws its placeholder in its painter's direction: the application's on screen and
// in a grab, none (the letters' own) when the field is rendered into an image, as the text and
// shadow checks do. The hint follows each way, whichever came first.
TEST_F(HintedTextEditTest, HintFollowsThePaintersDirection)
{
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    Fields fields(QStringLiteral("Ask IvraAI anything…"), Qt::RightToLeft);
    EXPECT_LE(fields.window.halvesApart(), 1) << "on screen";
    QImage rendered(fields.window.size(), QImage::Format_ARGB32_Premultiplied);
    fields.window.render(&rendered);
    EXPECT_LE(ivra::test::levelsApart(rendered.copy(fields.window.left()), rendered.copy(fields.window.right())), 1)
        << "rendered";
    fields.window.update();
    EXPECT_LE(fields.window.halvesApart(), 1) << "on screen again";
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// Each paragraph rests on its own start edge, an empty one or one of digits and signs on the
// field's: QPlainTextEdit puts them all on the left. Checked where each line is drawn and where
// the caret waits in an empty paragraph.
TEST_F(HintedTextEditTest, ParagraphsRestOnTheirStartEdge)
{
    const QString arabic = u"اسألني أي شيء عن دروسك أو واجباتك أو امتحاناتك"_qs;
    const struct {
        const char *name;
        Qt::LayoutDirection direction;
        QString text;
        QList<Qt::Edge> edges; // one a paragraph
    } cases[] = {
        { "empty, right to left", Qt::RightToLeft, {}, { Qt::RightEdge } },
        { "empty, left to right", Qt::LeftToRight, {}, { Qt::LeftEdge } },
        { "Arabic equation", Qt::RightToLeft, u"س + 3 = 11"_qs, { Qt::RightEdge } },
        { "digits and signs, right to left", Qt::RightToLeft, QStringLiteral("2 + 3 = 5"), { Qt::RightEdge } },
        { "digits and signs, left to right", Qt::LeftToRight, QStringLiteral("2 + 3 = 5"), { Qt::LeftEdge } },
        { "wrapped Arabic", Qt::RightToLeft, arabic, { Qt::RightEdge } },
        { "Arabic in a left-to-right field", Qt::LeftToRight, arabic, { Qt::RightEdge } },
        { "mixed paragraphs", Qt::RightToLeft, u"س + 3 = 11\nx + 3 = 11\n\nما قيمة س؟"_qs,
            { Qt::RightEdge, Qt::LeftEdge, Qt::RightEdge, Qt::RightEdge } },
        { "English", Qt::LeftToRight, QStringLiteral("A car speeds up from 0 to 20 m/s in 5 s.\n\nFind it."),
            { Qt::LeftEdge, Qt::LeftEdge, Qt::LeftEdge } },
    };
    for (const auto &c : cases) {
        QWidget window;
        window.setLayoutDirection(c.direction);
        HintedTextEdit field(&window);
        setUp(field, { 0, 0, 200, 90 });
        field.setPlainText(c.text);
        window.show();
        QApplication::processEvents();

        const double margin = field.document()->documentMargin();
        const double right = field.viewport()->width() - margin;
        ASSERT_EQ(field.document()->blockCount(), c.edges.size()) << c.name;
        for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
            const Qt::Edge edge = c.edges.at(block.blockNumber());
            const QString where = QStringLiteral("%1, paragraph %2").arg(c.name).arg(block.blockNumber());
            const double edgeX = edge == Qt::RightEdge ? right : margin;
            if (block.text().isEmpty()) {
                EXPECT_NEAR(field.cursorRect(QTextCursor(block)).center().x(), edgeX, 2)
                    << qPrintable(where) << ", caret";
            }
            const QTextLayout &layout = *block.layout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QRectF line = layout.lineAt(i).naturalTextRect();
                EXPECT_NEAR(edge == Qt::RightEdge ? line.right() : line.left(), edgeX, 1)
                    << qPrintable(where) << ", line " << i;
            }
        }
        if (c.text == arabic) {
            EXPECT_GT(field.document()->begin().layout()->lineCount(), 1) << c.name << ": the case wraps";
        }
    }
}

// Latin text is drawn as QPlainTextEdit draws it, in either direction.
TEST_F(HintedTextEditTest, LatinTextDrawsAsQPlainTextEdit)
{
    const QString text = QStringLiteral("A car speeds up from 0 to 20 m/s in 5 s.\n\tFind its acceleration.");
    for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        Fields fields({}, direction);
        fields.hinted->setPlainText(text);
        fields.plain->setPlainText(text);
        EXPECT_LE(fields.window.halvesApart(), 1) << (direction == Qt::LeftToRight ? "left to right" : "right to left");
    }
}

// Tab leaves the box for the next control, and Shift+Tab for the one before, writing nothing.
TEST_F(HintedTextEditTest, TabMovesOnInsteadOfTyping)
{
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("Before"), &window);
    auto *field = new HintedTextEdit(&window);
    auto *after = new QPushButton(QStringLiteral("After"), &window);
    window.show();
    QApplication::setActiveWindow(&window);
    for (const auto &[modifiers, next] :
        { std::pair { Qt::NoModifier, after }, std::pair { Qt::ShiftModifier, before } }) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab, modifiers);
        EXPECT_TRUE(next->hasFocus()) << next->text().toStdString();
        EXPECT_TRUE(field->toPlainText().isEmpty());
    }
}

} // namespace
