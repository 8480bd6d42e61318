/*
 * Runs the page with the real service client over HTTP against a small server inside the test,
 * following one question from the ask field through playback to the saved history. The server
 * keeps the lessons it hands out and answers later session requests from them, so what is reopened
 * is what was asked. Replies travel over real sockets while playback runs on virtual time, so the
 * test waits for conditions with runUntil() instead of a fixed time.
 */
#include "page_fixture.h"

#include <support/local_http_server.h>

#include <whiteboard/page/history/history_sheet.h>
#include <whiteboard/page/start/lesson_row.h>

namespace ivra::whiteboard::test {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// The page on the real service client against a functions server on 127.0.0.1 that answers the
// whiteboard's callables like the project's stand-in server: a lesson about the question, no
// speech (so steps play on their estimate), the sessions asked in, four ideas.
class PageServerTest : public WhiteboardPageTest {
protected:
    void SetUp() override
    {
        WhiteboardPageTest::SetUp();
        real.emplace(&firebase::FirebaseApp::instance());
        // Set before a page is opened, so that its first request already goes to the local server.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }
    void TearDown() override
    {
        // The page is closed first, while the variable still points at the local server.
        WhiteboardPageTest::TearDown();
        qunsetenv("IVRA_FUNCTIONS_URL");
    }

    [[nodiscard]] QStringList calls() const
    {
        // Keeps the last path segment: "/ivraai-local/us-central1/whiteboardTts" becomes
        // "whiteboardTts".
        QStringList names;
        for (const auto &request : server.requests())
            names << QString::fromUtf8(request.path.mid(request.path.lastIndexOf('/') + 1));
        return names;
    }
    static ValueMap dataOf(const ivra::test::LocalHttpRequest &request)
    {
        // Callable functions wrap their arguments in "data"; a body that is not JSON gives an
        // empty map.
        const auto body = Value::parseJson(request.body);
        return body ? (*body)["data"].toMap() : ValueMap {};
    }
    ValueMap answer(const QString &name, const ValueMap &data)
    {
        if (name == QStringLiteral("whiteboardLesson")) {
            const QString question = data.value(QStringLiteral("question")).toString();
            ValueList steps;
            for (const char *say : { "Let us look at it.", "Now we solve it.", "Finally we check it." })
                steps.emplace_back(ValueMap { { "say", QString::fromLatin1(say) },
                    { "draw", ValueList { ValueMap { { "type", "text" }, { "text", QString::fromLatin1(say) } } } } });
            const ValueMap lesson { { "title", question }, { "language", "en" }, { "steps", steps } };
            m_saved.emplace_back(ValueMap { { "question", question }, { "lesson", lesson } });
            // The client sends the session id; the latest one is kept and later listed as the
            // single saved session.
            m_session = data.value(QStringLiteral("sessionId")).toString();
            return { { "ok", true }, { "lesson", lesson } };
        }
        if (name == QStringLiteral("whiteboardSessions")) {
            const QString action = data.value(QStringLiteral("action")).toString();
            if (action == QStringLiteral("get"))
                return { { "ok", true }, { "session", ValueMap { { "turns", m_saved } } } };
            if (action == QStringLiteral("delete"))
                return { { "ok", true } };
            // Any other action is taken as a request for the list, which stays empty until a
            // lesson has been asked.
            ValueList rows;
            if (!m_session.isEmpty())
                rows.emplace_back(ValueMap { { "id", m_session }, { "title", "Saved" },
                    { "turnCount", qint64(m_saved.size()) }, { "updatedAt", clock->nowMicros() / 1000 } });
            return { { "ok", true }, { "sessions", rows } };
        }
        if (name == QStringLiteral("whiteboardSuggest"))
            return { { "ok", true }, { "suggestions", ValueList { "One?", "Two?", "Three?", "Four?" } } };
        // Speech requests end up here, and the refusal is what makes the steps play without a
        // voice.
        return { { "ok", false }, { "error", "tts_unavailable" } };
    }

    ValueList m_saved;
    QString m_session;
    // Declared after the members its handler uses, so it is destroyed before them.
    LocalHttpServer server { [this](LocalHttpExchange &exchange) {
        const auto &request = server.requests().back();
        const QString name = QString::fromUtf8(request.path.mid(request.path.lastIndexOf('/') + 1));
        const ValueMap result = answer(name, dataOf(request));
        // Callable functions return their answer under "result".
        exchange.respond(200, { { "Content-Type", "application/json" } },
            "{\"result\":" + Value(result).toJsonText().toUtf8() + "}");
    } };
    std::optional<WhiteboardApi> real; // on the test's app, once it is open
};

TEST_F(PageServerTest, AQuestionIsAnsweredPlayedAndSavedOnTheServer)
{
    signIn();
    openPage(400, 800, &*real);
    ASSERT_TRUE(runUntil([&] { return page->ideas().has_value(); }));
    EXPECT_EQ(page->ideas()->size(), 4);
    type(QStringLiteral("Solve 2x + 3 = 11"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    ASSERT_TRUE(runUntil([&] { return c().status() == BoardStatus::playing; }));
    EXPECT_EQ(c().board().steps().size(), 3u);
    EXPECT_TRUE(part<WbBoardView>("wb-board")->isVisible());
    // Without audio the steps last as long as their estimates, hence the high limit and the coarse
    // 100 ms steps.
    ASSERT_TRUE(runUntil([&] { return c().status() == BoardStatus::finished; }, 120'000, 100));
    EXPECT_TRUE(part("wb-share")->isVisible());
    EXPECT_TRUE(calls().contains(QStringLiteral("whiteboardTts"))) << "every step asked for speech";
    EXPECT_TRUE(c().playback().voiceFailed().happened) << "the steps played silently on their estimate";

    // A new board, then the saved one reopened from the history.
    tap(part("wb-new-board"));
    // The list is fetched over HTTP, so it has to arrive before the history is worth opening.
    ASSERT_TRUE(runUntil([&] { return !c().session().recent().empty(); }));
    QCoro::Task<> history = page->openHistory();
    // An open sheet may still be loading; the tap below needs a row.
    ASSERT_TRUE(runUntil([&] {
        auto *sheet = overlay<WbHistorySheet>();
        return sheet && !sheet->shownTitles().isEmpty();
    }));
    tap(overlay<WbHistorySheet>()->findChildren<WbLessonRow *>().first());
    ASSERT_TRUE(runUntil([&] { return history.isReady(); }));
    EXPECT_EQ(c().board().steps().size(), 3u);
    // A reopened lesson shows its three steps complete and does not start to play.
    EXPECT_EQ(c().status(), BoardStatus::finished);
}

} // namespace
} // namespace ivra::whiteboard::test
