/*
 * Pins the messages the chat sends to the model: the persona, the topic's context, the hidden
 * opening and the trimmed history. Small helpers build student and tutor messages, ivraChatWire
 * turns them into a list of roles and content parts, and the tests compare that list or its JSON
 * text. The last message in a conversation is the empty tutor answer waiting to be filled, so the
 * tests add one and expect it to be missing from the request.
 */
#include <chat/engine/chat_wire.h>

#include <gtest/gtest.h>

namespace ivra::chat {
namespace {

// Leaves the ai flag at its default, which marks the message as the student's.
std::shared_ptr<IvraChatMessage> student(const QString &text)
{
    auto m = std::make_shared<IvraChatMessage>();
    m->text = text;
    return m;
}

// The chips are the suggested replies that came with an answer; they go back to the model with it.
std::shared_ptr<IvraChatMessage> tutor(const QString &text, QStringList chips = {})
{
    auto m = std::make_shared<IvraChatMessage>();
    m->ai = true;
    m->text = text;
    m->chips = std::move(chips);
    return m;
}

// The texts of a request's content parts, one list per message.
QList<QStringList> partTexts(const Value &wire)
{
    QList<QStringList> out;
    for (const Value &message : wire.toList()) {
        QStringList parts;
        const Value content = message["content"];
        // A part that is not text is represented by its type, so an image shows up as "image_url"
        // and the order of parts can still be checked.
        for (const Value &part : content.toList())
            parts << (part["type"].toString() == u"text" ? part["text"].toString() : part["type"].toString());
        out << parts;
    }
    return out;
}

TEST(ChatWireTest, FirstName)
{
    struct Case {
        QString userName, displayName, first;
    };
    // A blank user name falls back to the display name, but an e-mail address gives no name at
    // all, even with a display name present. Names are cut to 20 units: 19 letters and an emoji
    // make 21, and the cut would split the emoji, so it is dropped.
    const Case cases[] = {
        { QStringLiteral("  Lina Maria  Haddad"), QStringLiteral("Other"), QStringLiteral("Lina") },
        { QStringLiteral(" "), QStringLiteral("Omar\tK"), QStringLiteral("Omar") },
        { QStringLiteral("lina@example.com"), QStringLiteral("Lina"), QString() },
        { QString(25, u'a'), {}, QString(20, u'a') },
        { QString(19, u'a') + QStringLiteral("😀"), {}, QString(19, u'a') },
        { {}, {}, QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ivraChatFirstName(c.userName, c.displayName), c.first) << c.userName.toStdString();
}

TEST(ChatWireTest, PersonaNamesTheStudentTheirMajorAndTheLanguage)
{
    const QString lina = ivraChatPersona({ QStringLiteral("Lina"), QStringLiteral(" Biology "), QStringLiteral("ar") });
    // The start and the end are compared word for word; the instructions between them are not
    // pinned here.
    EXPECT_TRUE(lina.startsWith(QStringLiteral("You are IvraAI, the friendly AI tutor in the IvraAI study app. You "
                                               "explain clearly and warmly, like a great private tutor, and you never "
                                               "make things up. The student is called Lina. They study Biology. Write "
                                               "every reply in Arabic, unless the student")));
    EXPECT_TRUE(lina.endsWith(QStringLiteral("type \"TextMessage\", with your whole reply in data.text. In "
                                             "suggested_responses give exactly 3 short follow-ups the student might "
                                             "tap next, written as the student would say them, at most 5 words each, "
                                             "in the language of your reply.")));
    // These majors count as none given, so the persona leaves the sentence out. The empty name is
    // left out in the same way.
    for (const char *major : { "Welcome", "Other", "  " }) {
        const QString persona = ivraChatPersona({ {}, QString::fromLatin1(major), QStringLiteral("xx") });
        EXPECT_FALSE(persona.contains(QStringLiteral("They study"))) << major;
        EXPECT_FALSE(persona.contains(QStringLiteral("is called"))) << major;
        EXPECT_TRUE(persona.contains(QStringLiteral("Write every reply in English,"))) << "unknown language";
    }
}

TEST(ChatWireTest, OpeningAndContext)
{
    const IvraChatTopic topic(QStringLiteral("recording"), QStringLiteral("Bio 101"), QStringLiteral("Cells."));
    EXPECT_EQ(ivraChatOpening(topic, {}),
        QStringLiteral("(The student just tapped \"Ask IvraAI\" on this lecture recording. Start the conversation: "
                       "greet them in a few words, say in one or two sentences what this lecture recording is about "
                       "and what matters most in it, then ask what they would like help with. At most 60 words.)"));
    EXPECT_EQ(ivraChatContext(topic),
        QStringLiteral("The student opened this chat from a lecture recording in IvraAI: \"Bio 101\". Their questions "
                       "are about it unless they say otherwise. Here it is:\n<<<\nCells.\n>>>"));
    // An empty kind is worded as a solved question, and an empty title drops the quoted name
    // together with its colon.
    EXPECT_EQ(ivraChatContext(IvraChatTopic({}, {}, QStringLiteral("M"))),
        QStringLiteral("The student opened this chat from a solved question in IvraAI. Their questions are about it "
                       "unless they say otherwise. Here it is:\n<<<\nM\n>>>"));
    EXPECT_EQ(ivraChatKindWord(QStringLiteral("flashcards")), QStringLiteral("flashcard set"));
    EXPECT_EQ(ivraChatKindWord(QStringLiteral("quiz")), QStringLiteral("quiz"));
}

TEST(ChatWireTest, TopicChatSendsPersonaTopicThenHistory)
{
    auto opening = student(QStringLiteral("(opening)"));
    opening->hidden = true;
    // The empty tutor message at the end stands for the answer being requested.
    const IvraChatMessages messages { opening, tutor(QStringLiteral("Hi, \"Lina\""), { QStringLiteral("More") }),
        student(QStringLiteral("Why?")), tutor({}) };
    const Value wire
        = ivraChatWire(messages, IvraChatTopic(QStringLiteral("quiz"), QStringLiteral("Q"), QStringLiteral("m")),
            { QStringLiteral("Lina"), {}, QStringLiteral("en") });
    const ValueList &list = wire.toList();
    // Two system messages, for persona and topic, then the opening, the answer and the question.
    ASSERT_EQ(list.size(), 5u) << "the message being answered is left out";
    EXPECT_EQ(list[0]["role"].toString(), QStringLiteral("system"));
    EXPECT_EQ(list[1]["role"].toString(), QStringLiteral("system"));
    EXPECT_EQ(
        list[2].toJsonText(), QStringLiteral(R"j({"role":"user","content":[{"type":"text","text":"(opening)"}]})j"))
        << "the hidden opening is sent";
    // An earlier answer is wrapped again in the JSON shape the tutor is asked to reply in, chips
    // included. Quotes in its text are therefore escaped twice: once in that JSON and once more as
    // a string in the request.
    EXPECT_EQ(list[3].toJsonText(),
        QString::fromUtf16(
            uR"({"role":"assistant","content":[{"type":"text","text":"{\"type\":\"TextMessage\",\"data\":)"
            uR"({\"type\":\"TextMessage\",\"text\":\"Hi, \\\"Lina\\\"\"},\"suggested_responses\":[\"More\"]}"}]})"));
    EXPECT_EQ(list[4]["role"].toString(), QStringLiteral("user"));
}

TEST(ChatWireTest, HistoryKeepsTheLast18AndFilesInFullOnlyInTheLast6)
{
    // 30 earlier messages, students at even positions; the tutor's answer at 25 failed.
    IvraChatMessages messages;
    for (int i = 0; i < 30; ++i)
        messages.push_back(i % 2 ? tutor(QStringLiteral("a%1").arg(i)) : student(QStringLiteral("q%1").arg(i)));
    // A failed answer is not usable history, which leaves 29 of the 30 messages.
    messages[25]->failed = true;
    // Seventh from the end of the usable ones: no longer recent.
    auto pdf = messages[22];
    pdf->fileName = QStringLiteral("notes.pdf");
    pdf->fileData = QStringLiteral("data:application/pdf;base64,AAAA");
    // With message 25 gone, the last six usable ones are 23, 24, 26, 27, 28 and 29, so this file
    // is still recent and message 22 just misses.
    auto text = messages[28];
    text->fileName = QStringLiteral("notes.txt");
    text->fileData = QStringLiteral("line");
    text->image = QStringLiteral("https://x/p.jpg");
    messages.push_back(tutor({})); // being answered
    const QList<QStringList> parts = partTexts(ivraChatWire(messages, std::nullopt, {}));
    // One system message, as there is no topic, and 18 from the history.
    ASSERT_EQ(parts.size(), 1 + 18);
    // 29 less 18 skips the first 11, so the history starts at message 11, a tutor's answer.
    EXPECT_TRUE(parts[1].constFirst().contains(QStringLiteral("\"text\":\"a11\""))) << "29 usable: from the 12th on";
    // Entry 12 is message 22: entry 1 is message 11, and nothing is skipped in between. The old
    // file shrinks to a note placed before the message's own text.
    EXPECT_EQ(parts[12],
        (QStringList {
            QStringLiteral("[The student attached the file \"notes.pdf\" earlier.]"), QStringLiteral("q22") }));
    // Entry 17 is message 28, one further than a plain count gives, because message 25 was
    // skipped. A recent text file is written out as text, followed by the message and then the
    // image.
    EXPECT_EQ(parts[17],
        (QStringList {
            QStringLiteral("File \"notes.txt\":\nline"), QStringLiteral("q28"), QStringLiteral("image_url") }));
}

TEST(ChatWireTest, RecentPdfGoesAsAFilePartAndEmptyMessagesAreLeftOut)
{
    auto pdf = student({});
    pdf->fileName = QStringLiteral("a.pdf");
    pdf->fileData = QStringLiteral("data:application/pdf;base64,AAAA");
    // The first message has neither text nor file and is dropped. The second has no text, but its
    // file is enough to keep it.
    const IvraChatMessages messages { student({}), pdf, tutor({}) };
    const ValueList list = ivraChatWire(messages, std::nullopt, {}).toList();
    // The persona and the message with the file.
    ASSERT_EQ(list.size(), 2u);
    // The empty text adds no part of its own, so the file part stands alone.
    EXPECT_EQ(list[1]["content"].toJsonText(),
        QStringLiteral(
            R"([{"type":"file","file":{"filename":"a.pdf","file_data":"data:application/pdf;base64,AAAA"}}])"));
}

} // namespace
} // namespace ivra::chat
