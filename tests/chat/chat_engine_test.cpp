/*
 * Drives the chat engine without a screen or network: a fake call records each request and lets
 * the test play the server, and a fake clock moves the frame timer. A typical test makes an
 * engine, starts it, runs one frame so that the stream is listened to, sends deltas and then looks
 * at the last message. Text reaches that message on a frame or when the answer ends, so the place
 * of each frame() call is part of what is tested.
 */
#include "chat/fake_chat_call.h"
#include "i18n/use_locale.h"

#include <chat/engine/chat_engine.h>
#include <chat/engine/chat_texts.h>

#include <base/app_state.h>

#include <firebase/firebase_app.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ivra::chat {
namespace {

using test::FakeChatCall;

// Looks the keys up when called, so the expected texts are in the locale the test has at that
// moment.
QStringList texts(std::initializer_list<const char *> keys)
{
    QStringList out;
    for (const char *key : keys)
        out << _x(QString::fromLatin1(key));
    return out;
}

class ChatEngineTest : public LocaleTest {
protected:
    // Replaces any earlier engine. The context is built from the current fake, so a test that
    // wants another fake must set it before this call.
    IvraChatEngine &makeEngine(std::optional<IvraChatTopic> topic = std::nullopt)
    {
        engine = std::make_unique<IvraChatEngine>(nullptr, std::move(topic), FakeChatCall::context(fake));
        QObject::connect(engine.get(), &IvraChatEngine::changed, engine.get(), [this] { ++changes; });
        return *engine;
    }
    // Lets a posted stream start and the frame timer push the text.
    void frame()
    {
        // Posted work runs before the clock moves. The other way round, a timer started by that
        // work would miss this frame's time.
        QCoreApplication::processEvents();
        clock->advance(IvraChatEngine::kFrameMs);
    }
    // Needs at least one message, so it is for use after start(). Messages are added behind it, so
    // a reference taken earlier may no longer be the last one.
    [[nodiscard]] IvraChatMessage &last() const { return *engine->messages().back(); }

    // Members are destroyed in reverse order, so the engine goes while the fake call and the clock
    // it runs on still exist.
    ScopedFakeClock clock;
    std::shared_ptr<FakeChatCall> fake = std::make_shared<FakeChatCall>();
    std::unique_ptr<IvraChatEngine> engine;
    int changes = 0;
};

const IvraChatTopic kTopic(QStringLiteral("quiz"), QStringLiteral("Cells"), QStringLiteral("1. What is a cell?"));

TEST_F(ChatEngineTest, FreeChatGreetsAndSendsNothing)
{
    makeEngine().start();
    ASSERT_EQ(engine->messages().size(), 1u);
    EXPECT_TRUE(last().ai);
    EXPECT_EQ(last().text, _x(QStringLiteral("hello0")));
    EXPECT_EQ(last().chips, texts({ "s_free1", "s_free2", "s_free3" }));
    EXPECT_TRUE(fake->exchanges.empty());
    EXPECT_EQ(engine->phase(), IvraChatEngine::Phase::Idle);

    // The name is read when the greeting is made.
    fake->profile.firstName = QStringLiteral("Lina");
    // A second greeting is built here with the changed profile. With a first name it uses "hello"
    // and fills in n, without one the plain "hello0" seen above.
    EXPECT_EQ(
        engine->greeting()->text, _x(QStringLiteral("hello"), { { QStringLiteral("n"), QStringLiteral("Lina") } }));
    EXPECT_TRUE(engine->greeting()->text.contains(QStringLiteral("Lina")));
}

TEST_F(ChatEngineTest, TheAppsProfileNamesTheStudentByTheFirstWordOfTheirName)
{
    base::FFAppState state;
    state.setUserName(QStringLiteral("Lina Haddad"));
    state.setStudentsMajor(QStringLiteral("Biology"));
    const IvraChatProfile profile
        = IvraChatContext::app(state, firebase::FirebaseApp::instance(), backend::Session::instance(), *clock)
              .profile();
    EXPECT_EQ(profile.firstName, QStringLiteral("Lina"));
    EXPECT_EQ(profile.major, QStringLiteral("Biology"));
    EXPECT_EQ(profile.language, QStringLiteral("en"));
}

TEST_F(ChatEngineTest, TopicChatSendsTheHiddenOpeningAndShowsTheAnswerGrowing)
{
    makeEngine(kTopic).start();
    // The hidden opening request and the empty answer that waits for its text.
    ASSERT_EQ(engine->messages().size(), 2u);
    EXPECT_TRUE(engine->messages()[0]->hidden);
    EXPECT_TRUE(last().busy);
    ASSERT_EQ(fake->exchanges.size(), 1u);
    const ValueList &wire = fake->last().messages.toList();
    ASSERT_EQ(wire.size(), 3u);
    // The context about the topic goes ahead of the opening, and only the opening is kept as a
    // message in the chat.
    EXPECT_EQ(wire[1]["content"].toList()[0]["text"].toString(), ivraChatContext(kTopic));
    EXPECT_EQ(wire[2]["content"].toList()[0]["text"].toString(), ivraChatOpening(kTopic, {}));

    frame();
    EXPECT_TRUE(fake->last().listened);
    EXPECT_EQ(engine->phase(), IvraChatEngine::Phase::Streaming);
    // The first cut falls inside the text and the second inside the suggestions. The last piece
    // therefore changes nothing in the shown text, which is why "Step 1: look" is expected twice.
    const QStringList pieces { QStringLiteral(R"({"type":"TextMessage","data":{"type":"TextMessage","text":"Step 1)"),
        QStringLiteral(R"j(: look"},"suggested_responses":["Why?")j"), QStringLiteral(R"j(,"Show me"]})j") };
    QStringList shown;
    for (const QString &piece : pieces) {
        fake->sendDelta(piece);
        frame();
        shown << last().text;
    }
    EXPECT_EQ(shown,
        (QStringList { QStringLiteral("Step 1"), QStringLiteral("Step 1: look"), QStringLiteral("Step 1: look") }));
    // The JSON is complete by now, but the answer is finished by the end of the stream and not by
    // its closing brace. The suggestions are checked only after that.
    EXPECT_TRUE(last().busy);
    fake->last().body.add("data: [DONE]\n\n");
    fake->end();
    EXPECT_FALSE(last().busy);
    EXPECT_FALSE(last().failed);
    EXPECT_EQ(last().chips, (QStringList { QStringLiteral("Why?"), QStringLiteral("Show me") }));
    EXPECT_EQ(engine->phase(), IvraChatEngine::Phase::Idle);
    EXPECT_EQ(engine->document(), firebase::DocumentRef(nullptr, QStringLiteral("conversations/c1")))
        << "saved as it completed";
}

TEST_F(ChatEngineTest, ManyEventsInOneFramePushTheTextOnce)
{
    makeEngine(kTopic).start();
    frame();
    fake->sendDelta(QStringLiteral(R"({"data":{"text":")"));
    // Taken after the opening delta, with no frame in between, so the single change counted below
    // covers that delta as well as the 50 words, 50 times "w " being 100 characters.
    const int before = changes;
    for (int i = 0; i < 50; ++i)
        fake->sendDelta(QStringLiteral("w "));
    EXPECT_EQ(changes, before) << "nothing before the frame";
    frame();
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(last().text.size(), 100);
}

TEST_F(ChatEngineTest, AnswerWithoutSuggestionsGetsTheFollowUps)
{
    makeEngine(kTopic).start();
    frame();
    // Neither suggestion is usable, "x" being one character long and 2 not a text, so the list
    // counts as empty.
    fake->sendDelta(QStringLiteral(R"({"data":{"text":"Hi"},"suggested_responses":["x", 2]})"));
    fake->end();
    EXPECT_EQ(last().chips, texts({ "s_more1", "s_more2", "s_more3" }));
}

TEST_F(ChatEngineTest, FailuresEndFailedAndRetryReusesTheMessage)
{
    struct Case {
        const char *name;
        int status;
        bool noBody;
        QString reply; // streamed with status 200
    };
    // The first three fail before any text is streamed. The last two arrive with status 200 and
    // fail on their content, one blank and one without the expected keys.
    const Case cases[] = {
        { "status 500", 500, false, {} },
        { "status 199", 199, false, {} },
        { "no answer", -1, true, {} },
        { "blank text", 200, false, QStringLiteral(R"({"data":{"text":"  "}})") },
        { "wrong keys", 200, false, QStringLiteral(R"({"reply":"Hi"})") },
    };
    for (const Case &c : cases) {
        // A fresh fake for each case, set before makeEngine, so that the count of two exchanges
        // below starts from zero.
        fake = std::make_shared<FakeChatCall>();
        fake->status = c.status;
        fake->noBody = c.noBody;
        makeEngine(kTopic).start();
        frame();
        // A null reply marks a case with nothing to stream. The test is isNull and not isEmpty,
        // since null is what the {} in the table gives.
        if (!c.reply.isNull()) {
            fake->sendDelta(c.reply);
            fake->end();
        }
        // Holds the message object itself, so the comparison after retry() proves that the same
        // object is used again and not an equal copy.
        const std::shared_ptr<IvraChatMessage> failed = engine->messages().back();
        EXPECT_TRUE(failed->failed) << c.name;
        EXPECT_FALSE(failed->busy) << c.name;
        EXPECT_TRUE(failed->chips.isEmpty()) << c.name;
        EXPECT_FALSE(engine->document()) << c.name << ": nothing saved";

        // The fake is mended before retry(), which asks at once: the second exchange is counted
        // without a frame.
        fake->status = 200;
        fake->noBody = false;
        engine->retry();
        EXPECT_EQ(engine->messages().back(), failed) << c.name;
        EXPECT_TRUE(failed->busy && !failed->failed && failed->text.isEmpty()) << c.name;
        ASSERT_EQ(fake->exchanges.size(), 2u) << c.name;
        // Equal requests show that the failed answer did not slip into the history sent the second
        // time.
        EXPECT_EQ(fake->exchanges[1]->messages, fake->exchanges[0]->messages) << c.name << ": the same history";
    }
}

TEST_F(ChatEngineTest, BrokenStreamKeepsTheTextSoFar)
{
    makeEngine(kTopic).start();
    frame();
    fake->sendDelta(QStringLiteral(R"({"data":{"text":"Half an ans)"));
    // No frame has run since the delta, so ending on the error must itself bring the waiting text
    // into the message.
    fake->last().body.addError(Error { QStringLiteral("unavailable"), QStringLiteral("dropped"), {} });
    EXPECT_FALSE(last().busy);
    EXPECT_FALSE(last().failed);
    EXPECT_EQ(last().text, QStringLiteral("Half an ans"));
    EXPECT_TRUE(fake->last().aborted) << "cancelled on the first error";
}

TEST_F(ChatEngineTest, NewChatAbandonsTheRunningAnswer)
{
    makeEngine(kTopic).start();
    frame();
    fake->sendDelta(QStringLiteral(R"({"data":{"text":"Old)"));
    // Kept before newChat(), which makes a further request, after which fake->last() would mean
    // the new exchange.
    FakeChatCall::Exchange &old = fake->last();
    engine->newChat();
    EXPECT_TRUE(old.aborted);
    ASSERT_EQ(engine->messages().size(), 2u) << "a fresh opening about the same topic";
    EXPECT_TRUE(last().busy && last().text.isEmpty());
    // The old stream still delivers the end of its JSON and closes. Had the engine kept listening,
    // the frame below would show "Old news" or finish the new answer.
    old.body.add(FakeChatCall::deltaEvent(QStringLiteral(" news\"}}")));
    old.body.close();
    frame();
    EXPECT_TRUE(last().busy && last().text.isEmpty()) << "nothing of the old answer lands in the new chat";
}

TEST_F(ChatEngineTest, ClosingWhileAnsweringAbortsTheRequest)
{
    makeEngine(kTopic).start();
    frame();
    fake->sendDelta(QStringLiteral(R"({"data":{"text":"Hi)"));
    engine.reset();
    EXPECT_TRUE(fake->last().aborted);
    // The event arrives after the engine is gone, and the frame gives any callback left behind the
    // chance to run into the destroyed object.
    fake->last().body.add(FakeChatCall::deltaEvent(QStringLiteral(" there")));
    frame();
}

TEST_F(ChatEngineTest, ClosingBeforeTheResponseAbortsItWhenItComes)
{
    // Holds the response back for 500 ms, so the engine is destroyed while there is no stream yet
    // to cancel. The abort can then be seen only once the clock has passed that time.
    fake->holdMs = 500;
    makeEngine(kTopic).start();
    EXPECT_EQ(engine->phase(), IvraChatEngine::Phase::Asking);
    engine.reset();
    clock->advance(500);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake->last().aborted);
}

TEST_F(ChatEngineTest, SendMovesTheAttachmentAndClearsTheChips)
{
    makeEngine().start();
    EXPECT_FALSE(engine->canSend(QStringLiteral("  ")));
    engine->attachFile(QStringLiteral("a.txt"), QStringLiteral("hello"));
    // An attachment alone is enough to send, though blank text alone is not.
    EXPECT_TRUE(engine->canSend({}));
    ASSERT_TRUE(engine->send(QStringLiteral("  Read this ")));
    // The greeting, the sent message and the waiting answer. The text was trimmed on its way in,
    // and the attachment now belongs to the message.
    ASSERT_EQ(engine->messages().size(), 3u);
    const IvraChatMessage &sent = *engine->messages()[1];
    EXPECT_EQ(sent.text, QStringLiteral("Read this"));
    EXPECT_EQ(sent.fileName, QStringLiteral("a.txt"));
    EXPECT_EQ(sent.fileData, QStringLiteral("hello"));
    EXPECT_TRUE(engine->attachment().isEmpty());
    EXPECT_TRUE(engine->messages()[0]->chips.isEmpty()) << "the greeting's suggestions go";
    EXPECT_FALSE(engine->send(QStringLiteral("again"))) << "one answer at a time";
    EXPECT_FALSE(engine->canSend(QStringLiteral("again")));

    engine->setUploading(true);
    EXPECT_FALSE(engine->canSend(QStringLiteral("x")));
}

TEST_F(ChatEngineTest, RestoringAChatWithNothingVisibleGreets)
{
    makeEngine().start();
    engine->attachFile(QStringLiteral("a.txt"), QStringLiteral("x"));
    auto hidden = std::make_shared<IvraChatMessage>();
    hidden->hidden = true;
    engine->restore(firebase::DocumentRef(), std::nullopt, kTopic, { hidden });
    // The hidden message stays in the list and the greeting is added behind it. The attachment
    // from before the restore is dropped, so it cannot go out with the restored chat.
    ASSERT_EQ(engine->messages().size(), 2u);
    EXPECT_EQ(last().text, _x(QStringLiteral("hello0")));
    EXPECT_TRUE(engine->attachment().isEmpty());
    EXPECT_EQ(engine->topic(), kTopic);
}

} // namespace
} // namespace ivra::chat
