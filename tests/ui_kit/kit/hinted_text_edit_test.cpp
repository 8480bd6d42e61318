#include <i18n/text_pick.h>
#include <ui/text/app_fonts.h>
#include <ui_kit/kit/hinted_text_edit.h>

#include <QGuiApplication>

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

} // namespace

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
