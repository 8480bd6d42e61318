/*
 * Checks the path of a chat between memory and its stored form: one message to its saved map and
 * back, a message list to a conversation document, and a document back to a topic and messages.
 * Messages are built by hand and both times are passed in, so the results depend on no store or
 * clock. Damaged values are mixed in to pin down which of them are tolerated and which refuse a
 * message or a whole conversation.
 */
#include <chat/engine/conversations.h>

#include <gtest/gtest.h>

namespace ivra::chat {
namespace {

std::shared_ptr<IvraChatMessage> message(bool ai, const QString &text)
{
    auto m = std::make_shared<IvraChatMessage>();
    m->ai = ai;
    m->text = text;
    return m;
}

const DocumentReference kUser { QStringLiteral("users/u1") };
// The two times differ, so a document that took the edit time for its creation time would fail the
// check on timeCreated.
const Timestamp kCreated { 1000 };
const Timestamp kEdited { 2000 };

TEST(ConversationsTest, SavedMessageRoundTrips)
{
    IvraChatMessage full;
    full.ai = false;
    full.text = QStringLiteral("Look");
    full.image = QStringLiteral("https://x/p.jpg");
    full.fileName = QStringLiteral("a.pdf");
    full.fileData = QStringLiteral("data:application/pdf;base64,AA==");
    full.hidden = true;
    full.chips = { QStringLiteral("More") };
    const ValueMap saved = full.toSaved();
    // Seven fields were set but six names come out, as the file data stays behind; ai is written
    // even when false.
    EXPECT_EQ(saved.keys(), (QStringList { "ai", "t", "img", "file", "h", "chips" }));
    const std::optional<IvraChatMessage> back = IvraChatMessage::fromSaved(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileData, std::nullopt) << "a file's data is never stored";
    EXPECT_EQ(back->image, full.image);
    EXPECT_TRUE(back->hidden);
    EXPECT_EQ(back->chips, full.chips);
    // Unset fields are left out of the map rather than stored as null or false.
    EXPECT_EQ(message(true, QStringLiteral("Hi"))->toSaved().keys(), (QStringList { "ai", "t" }));

    EXPECT_FALSE(IvraChatMessage::fromSaved(ValueMap { { "ai", true }, { "t", 5 } })) << "damaged";
    EXPECT_FALSE(IvraChatMessage::fromSaved(ValueMap { { "img", true } })) << "damaged";
    // Flags and chips are read leniently, unlike the text and image above: a wrong type gives
    // false, and the number 3 becomes "3".
    const auto lax = IvraChatMessage::fromSaved(ValueMap { { "ai", 1 }, { "h", "yes" }, { "chips", ValueList { 3 } } });
    ASSERT_TRUE(lax);
    EXPECT_FALSE(lax->ai) << "only the boolean true counts";
    EXPECT_FALSE(lax->hidden);
    EXPECT_EQ(lax->chips, QStringList { QStringLiteral("3") });
}

TEST(ConversationsTest, DocumentKeepsTheLast80AndTitlesFromTheFirstStudentMessage)
{
    IvraChatMessages messages;
    // Even numbers are the student's, odd ones the AI's, so m0 is the first student message.
    for (int i = 0; i < 100; ++i)
        messages.push_back(message(i % 2, QStringLiteral("m%1").arg(i)));
    messages.push_back(message(true, {}));
    messages.back()->busy = true;
    // Of 101 messages the busy one goes first, then the last 80 of m0 to m99 stay, m20 to m99.
    // Cutting before dropping it would leave 79, from m21.
    const std::optional<ValueMap> doc = ivraConversationDocument(messages, std::nullopt, kUser, kCreated, kEdited);
    ASSERT_TRUE(doc);
    const Value stored = doc->value("messages");
    ASSERT_EQ(stored.toList().size(), 80u) << "busy messages are left out";
    EXPECT_EQ(stored.toList().front()["t"].toString(), QStringLiteral("m20"));
    // m0 is no longer among the stored messages, so the title has to come from the full list.
    EXPECT_EQ(doc->value("title").toString(), QStringLiteral("m0"));
    EXPECT_EQ(doc->value("kind").toString(), QString());
    EXPECT_EQ(doc->value("timeCreated"), Value(kCreated));

    auto photo = message(false, {});
    photo->image = QStringLiteral("https://x/p.jpg");
    EXPECT_EQ(ivraConversationDocument({ photo }, std::nullopt, kUser, kCreated, kEdited)->value("title").toString(),
        QString())
        << "a photo alone gives no title";
    auto file = message(false, {});
    file->fileName = QStringLiteral("notes.pdf");
    EXPECT_EQ(ivraConversationDocument({ file }, std::nullopt, kUser, kCreated, kEdited)->value("title").toString(),
        QStringLiteral("notes.pdf"));

    auto hidden = message(false, QStringLiteral("(opening)"));
    hidden->hidden = true;
    EXPECT_FALSE(ivraConversationDocument(
        { hidden, message(true, QStringLiteral("Hi")) }, std::nullopt, kUser, kCreated, kEdited))
        << "nothing the student said and no topic: nothing to save";
    // With a topic the same hidden message is enough for a document, and the topic's title stands
    // in for the student's words.
    const IvraChatTopic topic(QStringLiteral("quiz"), QStringLiteral("Cells"), QStringLiteral("m"));
    EXPECT_EQ(ivraConversationDocument({ hidden }, topic, kUser, kCreated, kEdited)->value("title").toString(),
        QStringLiteral("Cells"));
}

TEST(ConversationsTest, RestoreRebuildsTopicAndMessages)
{
    const ValueMap data { { "kind", "recording" }, { "topicTitle", "Bio" }, { "topicMaterial", "Cells." },
        { "timeCreated", kCreated }, { "messages", ValueList { ValueMap { { "ai", true }, { "t", "Hi" } }, 3 } } };
    const std::optional<IvraRestoredChat> chat = ivraRestoreConversation(data);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->created, kCreated);
    EXPECT_EQ(chat->topic, IvraChatTopic(QStringLiteral("recording"), QStringLiteral("Bio"), QStringLiteral("Cells.")));
    ASSERT_EQ(chat->messages.size(), 1u) << "elements that are not maps are skipped";

    // A time of the wrong type is dropped without refusing the chat.
    const std::optional<IvraRestoredChat> bare = ivraRestoreConversation(ValueMap { { "timeCreated", "yesterday" } });
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->created);
    EXPECT_FALSE(bare->topic) << "no material, no topic";
    EXPECT_FALSE(ivraRestoreConversation({}));
    // A map that is a damaged message refuses the whole conversation, while a non-map element is
    // only skipped.
    EXPECT_FALSE(ivraRestoreConversation(ValueMap { { "messages", ValueList { ValueMap { { "t", 1 } } } } }));
}

} // namespace
} // namespace ivra::chat
