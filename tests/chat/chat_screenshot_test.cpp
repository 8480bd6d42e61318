/*
 * Renders the chat page and its history sheet to PNG files and checks what needs no reference
 * picture: the width, the texts and the sheet's rows. Answers come from the fixture's fake call,
 * and a frame call lets the page settle before a shot. The chat test takes one conversation
 * through six pairs of language and width, while the history test stores five chats in Firestore
 * first and then opens the sheet over them.
 */
#include "chat_page_fixture.h"
#include "support/text_fit.h"

#include <chat/engine/conversations.h>
#include <chat/ui/history_sheet.h>

#include <ui/text/app_fonts.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace ivra::chat::test {
namespace {

class ChatScreenshotTest : public ChatPageTest {
protected:
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    // Leaves the page's picture in the screenshot folder; its texts show whole and apart.
    void shoot(const QString &name)
    {
        const QImage image = page->grab().toImage();
        // The image is measured in device pixels, so this holds when the page spans the window at
        // a pixel ratio of 1.
        EXPECT_EQ(image.width(), window.width());
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
        const QString faults = ivra::test::describeTextFaults(page);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.toStdString();
    }
};

// A topic chat with an answer and its suggested replies, then a question with a file and a
// streaming answer, in both directions and three widths.
TEST_F(ChatScreenshotTest, ChatTextsShowWholeAtEveryWidthInBothDirections)
{
    // Saving an image does not create folders, so the folder must exist first; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 400, 800, 1400 }) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            useLocale(QString::fromLatin1(locale));
            window.resize(width, 820);
            navigator->setGeometry(window.rect());
            // The topic has to be pending before the page opens, or the chat would start without
            // one.
            IvraAskAI::pending = IvraChatTopic::solution(
                QStringLiteral("Content: Solve $x^2 - 5x + 6 = 0$\nTitle: Quadratic equation\nDetailed Answer: Factor "
                               "it.\nFinal Answer: x = 2, 3"));
            openPage();
            fake->sendDelta(QStringLiteral(
                R"j({"type":"TextMessage","data":{"text":"Hi! This is a **quadratic equation**: $x^2 - 5x + 6 = 0$. Factor it as $(x-2)(x-3)$ and read off both roots."},"suggested_responses":["Why factor?","Show another way","Quiz me"]})j"));
            fake->end();
            frame(1000);
            const QString tag = QStringLiteral("%1_%2").arg(QString::fromLatin1(locale)).arg(width);
            shoot(QStringLiteral("chat_chips_") + tag);
            page->engine().attachFile(
                QStringLiteral("homework.pdf"), QStringLiteral("data:application/pdf;base64,AA=="));
            page->view()->input()->setPlainText(QStringLiteral("Can you check my homework too?"));
            page->send();
            // The JSON stops inside the text string and no end() follows, so the second shot
            // catches an answer still in progress.
            fake->sendDelta(QStringLiteral(R"j({"data":{"text":"Let me look at page one)j"));
            frame(1000);
            shoot(QStringLiteral("chat_") + tag);
            // The page leaves before the next round, which changes the language and size and opens
            // a page of its own.
            navigator->pop();
            frame(1000);
        }
    }
}

TEST_F(ChatScreenshotTest, HistorySheetRenders)
{
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    signIn();
    const DocumentReference user = backend::Session::instance().reference()->toReference();
    const char *kinds[] = { "solution", "recording", "quiz", "flashcards", "" };
    int i = 0;
    for (const char *kind : kinds) {
        // Row i was edited i + 1 hours ago, counted in microseconds: one hour for the first, five
        // for the last. That last row has neither a kind nor a title.
        const ValueMap data { { "userRef", user }, { "v", 2 },
            { "title",
                i == 4 ? QString() : QStringLiteral("Saved chat number %1 with a long title that is cut").arg(i) },
            { "kind", kind }, { "timeEdited", Timestamp { clock->nowMicros() - 3'600'000'000LL * (i + 1) } },
            { "messages", ValueList {} } };
        ASSERT_TRUE(await(ivraNewConversationRef(firebase::FirebaseApp::instance().firestore()).set(data)));
        ++i;
    }
    openPage();
    // The task is kept and not awaited, so the test can go on running frames while the sheet is
    // open.
    QCoro::Task<> reopening = page->openHistory();
    frame(1000);
    frame(1000);
    EXPECT_TRUE(window.grab().toImage().save(QStringLiteral(IVRA_SCREENSHOT_DIR "/chat_history.png")));
    auto *sheet = window.findChild<ChatHistorySheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->findChild<QScrollArea *>()->height(), 300) << "the sheet grows with its rows";
    EXPECT_EQ(sheet->shownTitles().size(), 5);
    // The untitled chat is the oldest, so it is expected at the end of the list.
    EXPECT_EQ(sheet->shownTitles().back(), QStringLiteral("Chat")) << "an empty title shows as \"Chat\"";
    navigator->maybePop();
    frame(1000);
}

} // namespace
} // namespace ivra::chat::test
