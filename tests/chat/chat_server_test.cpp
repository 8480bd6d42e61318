/*
 * Runs the chat page against a local HTTP server and follows one conversation from the first
 * streamed answer to its reopening from history. The page's requests reach the server through an
 * environment variable; the server picks a status from a queue and leaves a 200 reply open, and
 * the test then writes events into it by hand. Because the socket works in real time and the
 * engine on a virtual clock, the steps are joined by polling waits. The stages build on each
 * other: request counts, saved messages and the document carry over from one to the next.
 */
#include "chat_page_fixture.h"

#include <support/isolates.h>
#include <support/local_http_server.h>

#include <chat/engine/chat_texts.h>
#include <chat/engine/conversations.h>
#include <chat/ui/chat_header.h>
#include <chat/ui/chat_parts.h>
#include <chat/ui/history_sheet.h>
#include <ui_kit/kit/rich_text.h>

#include <QPlainTextEdit>

namespace ivra::chat::test {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// The title line is what the saved chat, the history row and the header are later compared with.
const QString kAnswer = QStringLiteral("Content: Solve x + 1 = 3\nTitle: A first equation\nSubject: Algebra\n"
                                       "Detailed Answer: Subtract 1.\nFinal Answer: x = 2");

// The chat against a functions server on 127.0.0.1 that speaks the proxy call's server-sent
// events: each request gets the next status; a 200 streams what the test sends. The one test
// of the wire; the others answer through the fake call.
class ChatServerTest : public ChatPageTest {
protected:
    void SetUp() override
    {
        ChatPageTest::SetUp();
        // The address is set before a test body opens a page, so the first request already goes to
        // the local server.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is removed again before later tests
        // run.
        qunsetenv("IVRA_FUNCTIONS_URL");
        ChatPageTest::TearDown();
    }

    // Builds the page on the app's own context instead of the fixture's fake call, then pushes it
    // and runs a frame so that it can start.
    IvraChatPage *openRealPage()
    {
        page = new IvraChatPage(nullptr,
            IvraChatContext::app(
                base::FFAppState::instance(), firebase::FirebaseApp::instance(), backend::Session::instance(), *clock),
            { *device, *fakes });
        navigator->pushRoute(page, {});
        frame(1000);
        return page;
    }
    // The server streams in real time and keeps its reply open meanwhile: the engine's frames run
    // on virtual time behind real time until done holds.
    bool waitFor(const std::function<bool()> &done)
    {
        return ivra::test::runVirtualAlongRealTime(*clock, done, IvraChatEngine::kFrameMs);
    }
    // The count covers the server's whole life, so callers pass a running total and not the number
    // of new requests.
    bool waitForRequest(qsizetype count)
    {
        return waitFor([&] { return server.requests().size() >= count; });
    }
    static QByteArray event(const QString &delta) { return FakeChatCall::deltaEvent(delta); }
    [[nodiscard]] QString shownAnswer() const
    {
        // Gives an empty string while there is no bubble or no answer in it, so a wait can poll
        // this before the first text arrives.
        const ChatAiBubble *bubble = lastAnswer();
        return bubble && bubble->answer() ? bubble->answer()->text() : QString();
    }

    // Statuses for the coming requests, first in, first out; an empty list means 200. It is
    // declared before the server because the server's handler reads it, so it is built earlier and
    // destroyed later.
    QList<int> statuses;
    // A failing status is answered in full at once. A 200 sends just the headers and leaves the
    // body open for sendBody, endBody or dropConnection in the test.
    LocalHttpServer server { [this](LocalHttpExchange &exchange) {
        const int status = statuses.isEmpty() ? 200 : statuses.takeFirst();
        if (status != 200)
            exchange.respond(status, {}, "no");
        else
            exchange.beginBody(200, { { "Content-Type", "text/event-stream" } });
    } };
};

TEST_F(ChatServerTest, StreamsFailsRetriesSavesAndReopens)
{
    signIn();
    IvraAskAI::pending = IvraChatTopic::solution(kAnswer);
    openRealPage();
    ASSERT_TRUE(waitForRequest(1));
    // The quotes are escaped in the raw body because the messages travel as JSON text inside a
    // JSON string.
    EXPECT_TRUE(server.requests()[0].body.contains(R"(\"role\":\"system\")"));

    // A structured reply in small pieces: the visible text grows event by event.
    const QString reply = QStringLiteral(
        R"j({"type":"TextMessage","data":{"type":"TextMessage","text":"Hi Lina! Step 1: subtract 1."},"suggested_responses":["Why subtract?","Another one","Quiz me"]})j");
    // Nine characters an event, and one event ending right after "Step 1:".
    QList<qsizetype> cuts;
    for (qsizetype i = 9; i < reply.size(); i += 9)
        cuts << i;
    // "Step 1:" starts at 68 and is seven characters long, so the extra cut is 75, between the
    // regular cuts 72 and 81. The reply's full length closes the list, as the loop stops short of
    // it.
    cuts << reply.indexOf(QStringLiteral("Step 1:")) + 7 << reply.size();
    std::sort(cuts.begin(), cuts.end());
    QStringList shown;
    qsizetype sent = 0;
    for (const qsizetype cut : cuts) {
        server.lastExchange()->sendBody(event(reply.mid(sent, cut - sent)));
        sent = cut;
        // The expected text comes from reading the whole prefix sent so far. At cut 72 it ends in
        // "Step", and at 75 in "Step 1:". While the prefix holds no text yet, there is nothing to
        // wait for.
        const QString expected = ivraChatRead(reply.left(cut)).text;
        if (!expected.isEmpty()) {
            EXPECT_TRUE(waitFor([&] { return shownAnswer() == expected; })) << expected.toStdString();
            // Cuts inside the suggestions leave the text as it was, so a repeated value is not
            // counted as growth.
            if (shown.isEmpty() || shown.back() != expected)
                shown << expected;
        }
    }
    EXPECT_GE(shown.size(), 3) << "the text grew while it streamed";
    EXPECT_TRUE(shown.contains(QStringLiteral("Hi Lina! Step 1:"))) << "it does not freeze at \"Step 1:\"";
    server.lastExchange()->sendBody("data: [DONE]\n\n");
    server.lastExchange()->endBody();
    ASSERT_TRUE(waitFor([&] { return !page->engine().busy(); }));
    EXPECT_EQ(page->view()->shownSuggestions(),
        (QStringList { QStringLiteral("Why subtract?"), QStringLiteral("Another one"), QStringLiteral("Quiz me") }));

    // Saved as the answer completed.
    ASSERT_TRUE(waitFor([&] { return savedChats().size() == 1; }));
    const ValueMap saved = savedChats()[0].data;
    EXPECT_EQ(saved.keys(),
        (QStringList {
            "userRef", "v", "title", "kind", "topicTitle", "topicMaterial", "timeCreated", "timeEdited", "messages" }));
    EXPECT_EQ(saved.value("v"), Value(2));
    EXPECT_EQ(saved.value("title").toString(), QStringLiteral("A first equation"));
    EXPECT_EQ(saved.value("kind").toString(), QStringLiteral("solution"));
    const Value messages = saved.value("messages");
    // Two messages: the hidden opening and the tutor's answer, which is stored as plain text and
    // not as the JSON it came in.
    ASSERT_EQ(messages.toList().size(), 2u);
    EXPECT_EQ(messages.toList()[0]["h"], Value(true)) << "the hidden opening is stored";
    EXPECT_EQ(messages.toList()[1]["t"].toString(), QStringLiteral("Hi Lina! Step 1: subtract 1."));

    // A non-2xx status: the failed bubble with retry.
    statuses << 500;
    // The 500 is queued before sending, since the handler takes a status as the request arrives.
    // The retry then finds the queue empty and gets a 200.
    page->view()->input()->setPlainText(QStringLiteral("And x + 2 = 5?"));
    page->send();
    ASSERT_TRUE(waitFor([&] { return lastAnswer()->retryButton() != nullptr; }));
    EXPECT_TRUE(page->engine().messages().back()->failed);

    // Retried: the stream breaks after some text, which is kept.
    tap(lastAnswer()->retryButton());
    // The third request is the retry, after the opening and the failed question.
    ASSERT_TRUE(waitForRequest(3));
    ASSERT_TRUE(waitFor([&] { return server.lastExchange() && server.lastExchange()->isOpen(); }));
    // The event ends inside the JSON string, and the connection then drops without a [DONE]. The
    // text read so far stays as an ordinary answer, not a failed one.
    server.lastExchange()->sendBody(event(QStringLiteral(R"j({"data":{"text":"Subtract 2 from)j")));
    ASSERT_TRUE(waitFor([&] { return shownAnswer() == QStringLiteral("Subtract 2 from"); }));
    server.lastExchange()->dropConnection();
    ASSERT_TRUE(waitFor([&] { return !page->engine().busy(); }));
    EXPECT_FALSE(page->engine().messages().back()->failed);
    EXPECT_EQ(shownAnswer(), QStringLiteral("Subtract 2 from"));
    // Four messages are the opening, the first answer, the question and the partial answer: the
    // retry took the place of the failed answer instead of adding a fifth.
    ASSERT_TRUE(waitFor([&] {
        const auto chats = savedChats();
        return chats.size() == 1 && chats[0].data.value("messages").toList().size() == 4;
    })) << "the same document, saved again";

    // A new chat, then the saved one reopened from the history sheet.
    page->newChat();
    // The new chat sends the fourth request without any typing. Its reply is left open on purpose,
    // so that reopening has something to abandon.
    ASSERT_TRUE(waitForRequest(4));
    EXPECT_FALSE(page->engine().document()) << "a new chat becomes a new document";
    QCoro::Task<> reopening = page->openHistory();
    ChatHistorySheet *sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = window.findChild<ChatHistorySheet *>();
        return sheet && sheet->rows().size() == 1;
    }));
    EXPECT_EQ(sheet->shownTitles(), QStringList { QStringLiteral("A first equation") });
    auto *row = sheet->findChild<ChatButton *>(QStringLiteral("history-row"));
    ASSERT_TRUE(row);
    tap(row);
    // A new chat has no document yet, so a document appearing shows that the saved chat has been
    // loaded.
    ASSERT_TRUE(waitFor([&] { return page->engine().document().has_value(); }));
    EXPECT_TRUE(waitFor([&] { return !server.lastExchange()->isOpen(); }))
        << "reopening abandons the new chat's answer and its request";
    ASSERT_EQ(rows().size(), 3) << "the opening stays hidden";
    EXPECT_EQ(shownAnswer(), QStringLiteral("Subtract 2 from"));
    EXPECT_EQ(ivra::test::plain(page->view()->header()->topicText()),
        _x(QStringLiteral("about"), { { QStringLiteral("x"), QStringLiteral("A first equation") } }));
    // The reopened chat keeps its document's id, so it stays tied to the one that was saved.
    EXPECT_EQ(page->engine().document()->id(), savedChats()[0].id());
}

} // namespace
} // namespace ivra::chat::test
