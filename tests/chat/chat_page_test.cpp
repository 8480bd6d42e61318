/*
 * Runs the whole chat page in a test window, with a fake call as the server, fake devices and a
 * store in a temporary folder. Tests act as the student does, by tapping, typing, picking files
 * and leaving, and then read the rows, the toast, the clipboard, the requests or the saved
 * documents. Anything the page reads as it opens, such as the locale, the pending topic or the
 * fake's status, has to be set before openPage(). Layout, requests and uploads move on only while
 * frames or awaited tasks run, so most checks follow one of those.
 */
#include "chat_page_fixture.h"
#include "support/isolates.h"
#include "support/round_icon_showing.h"
#include "support/text_fit.h"

#include <chat/engine/chat_texts.h>
#include <chat/ui/chat_header.h>
#include <chat/ui/chat_parts.h>
#include <chat/ui/history_sheet.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/kit/round_icon.h>

#include <ui/text/icons.h>

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace ivra::chat::test {
namespace {

const IvraChatTopic kTopic(QStringLiteral("quiz"), QStringLiteral("Cells"), QStringLiteral("1. What is a cell?"));

// Adds real files on disk to the page fixture, because the page reads a picked file by its path.
class ChatPageScreenTest : public ChatPageTest {
protected:
    // A file in the test's folder, for the fake picker to choose.
    QString writeFile(const QString &name, const QByteArray &bytes, qint64 size = -1)
    {
        // A size below zero leaves the file as long as its bytes. A larger size stretches it, so a
        // file may claim 4 GB and hold four bytes of content.
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size >= 0)
            file.resize(size); // sparse: a huge file without the disk space
        return path;
    }
    // Queues one answer for the picker, so it must be called before the pickFile() that is to take
    // it.
    void choose(const QString &path) { fakes->fakeFilePicker().picks().enqueue(media::PickedFile { {}, path, {} }); }

    // The folder and the files in it are removed with the fixture at the end of each test.
    QTemporaryDir m_files;
};

TEST_F(ChatPageScreenTest, FreeChatShowsTheGreetingAndSendsATappedSuggestion)
{
    openPage();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(lastAnswer()->answer()->text(), _x(QStringLiteral("hello0")));
    EXPECT_EQ(page->view()->shownSuggestions().size(), 3);
    EXPECT_EQ(page->view()->header()->topicText(), QString()) << "no topic strip";
    EXPECT_TRUE(fake->exchanges.empty());

    // Text is typed first, to show that a tapped suggestion goes out on its own and leaves nothing
    // of the draft behind.
    page->view()->input()->setPlainText(QStringLiteral("typed"));
    auto *chip = page->view()->suggestionRow()->findChild<ChatButton *>(_x(QStringLiteral("s_free3")));
    ASSERT_TRUE(chip) << "chips are named by their text";
    tap(chip);
    ASSERT_EQ(fake->exchanges.size(), 1u);
    EXPECT_EQ(page->view()->input()->toPlainText(), QString()) << "typed text is discarded";
    EXPECT_TRUE(page->view()->shownSuggestions().isEmpty()) << "the suggestions go as soon as the student sends";
    // The greeting, the student's message and the answer being worked on.
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(lastAnswer()->working()->status(), _x(QStringLiteral("thinking")));
}

TEST_F(ChatPageScreenTest, SuggestionChipsStayWholeOnScreenAtEveryWidth)
{
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 400, 430, 800, 1400 }) {
            const std::string name = std::string(locale) + " " + std::to_string(width);
            // The locale and the size are set before the page is opened, so it is built and laid
            // out for them from the start. Arabic covers the mirrored layout and other text
            // lengths.
            useLocale(QString::fromLatin1(locale));
            window.resize(width, 820);
            // The navigator is given the new size explicitly, since the checks below measure
            // against the whole window.
            navigator->setGeometry(window.rect());
            openPage();
            frame(1000);
            const QWidget *row = page->view()->suggestionRow();
            ASSERT_TRUE(row) << name;
            const QList<ChatButton *> chips = row->findChildren<ChatButton *>();
            ASSERT_EQ(chips.size(), 3) << name;
            const QRect screen = window.rect();
            for (const ChatButton *chip : chips) {
                EXPECT_TRUE(chip->isVisible()) << name;
                // Two separate faults: a chip squeezed below the width its text asks for, and a
                // chip of full width that runs off the screen.
                EXPECT_GE(chip->width(), chip->sizeHint().width()) << name << ": a chip cut short";
                // Mapped into the window's coordinates, because a chip's own position is relative
                // to its parent and cannot be compared with the window's rect.
                const QRect onScreen(chip->mapTo(&window, QPoint()), chip->size());
                EXPECT_TRUE(screen.contains(onScreen)) << name << ": a chip past the edge";
            }
            // Leaves the page and lets the transition pass, so that the next size starts from the
            // page underneath.
            navigator->pop();
            frame(1000);
        }
    }
}

// The empty input is as high as its hint: on a narrow phone the hint wraps instead of being cut.
TEST_F(ChatPageScreenTest, TheInputShowsItsWholeHintAtEveryWidth)
{
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 320, 400, 800 }) {
            const std::string name = std::string(locale) + " " + std::to_string(width);
            useLocale(QString::fromLatin1(locale));
            window.resize(width, 820);
            navigator->setGeometry(window.rect());
            openPage();
            frame(1000);
            // Each fault becomes its own failure, so a single run names every locale and width
            // that cuts the text.
            for (const ivra::test::TextFault &fault : ivra::test::findTextFaults(page->view()->composer()))
                ADD_FAILURE() << name << ": " << ivra::test::describe(fault).toStdString();
            navigator->pop();
            frame(1000);
        }
    }
}

TEST_F(ChatPageScreenTest, TopicChatTakesThePendingTopicAndShowsTheAnswerGrowing)
{
    // The topic is handed over through a static value, which the page empties as it takes it. If
    // it stayed, the next chat opened would be about the same topic.
    IvraAskAI::pending = kTopic;
    openPage();
    EXPECT_FALSE(IvraAskAI::pending) << "the page took the topic";
    EXPECT_EQ(ivra::test::plain(page->view()->header()->topicText()),
        _x(QStringLiteral("about"), { { QStringLiteral("x"), QStringLiteral("Cells") } }));
    ASSERT_EQ(rows().size(), 1) << "the opening request is never shown";
    EXPECT_EQ(lastAnswer()->working()->status(), _x(QStringLiteral("analyzing")));

    fake->sendDelta(QStringLiteral(R"({"type":"TextMessage","data":{"text":"A cell is)"));
    frame();
    ASSERT_TRUE(lastAnswer()->answer());
    EXPECT_EQ(lastAnswer()->answer()->text(), QStringLiteral("A cell is"));
    EXPECT_FALSE(lastAnswer()->copyButton()->isVisibleTo(page)) << "no copy while it streams";
    // This piece closes the string and both objects, so the stream can end with a complete answer.
    fake->sendDelta(QStringLiteral(R"( **alive**."}})"));
    fake->end();
    frame();
    // The bubble keeps the Markdown source as its text, while the clipboard below gets the words
    // without the asterisks.
    EXPECT_EQ(lastAnswer()->answer()->text(), QStringLiteral("A cell is **alive**."));
    EXPECT_TRUE(lastAnswer()->copyButton()->isVisibleTo(page));

    tap(lastAnswer()->copyButton());
    EXPECT_EQ(device->fakeClipboard().text(), QStringLiteral("A cell is alive."));
    EXPECT_EQ(toastText(), _x(QStringLiteral("copied")));
}

TEST_F(ChatPageScreenTest, FailedAnswerOffersRetry)
{
    // Set before the page opens, because a topic chat asks at once and has failed by the time
    // openPage() returns.
    fake->status = 500;
    IvraAskAI::pending = kTopic;
    openPage();
    ASSERT_TRUE(lastAnswer()->retryButton());
    // Mended before the tap, so the second request is accepted and the bubble goes back to
    // working.
    fake->status = 200;
    tap(lastAnswer()->retryButton());
    EXPECT_EQ(fake->exchanges.size(), 2u);
    EXPECT_TRUE(lastAnswer()->working());
}

TEST_F(ChatPageScreenTest, EnterSendsAndShiftEnterDoesNot)
{
    openPage();
    QPlainTextEdit *input = page->view()->input();
    EXPECT_EQ(input->window()->focusWidget(), input) << "the keys go to the input as the chat opens";
    input->setPlainText(QStringLiteral("line one"));
    // setPlainText leaves the cursor at the start, so without this move the new line would land in
    // front of "line one".
    input->moveCursor(QTextCursor::End);
    QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(fake->exchanges.empty());
    EXPECT_EQ(input->toPlainText(), QStringLiteral("line one\n"));
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_EQ(fake->exchanges.size(), 1u);
    EXPECT_EQ(input->toPlainText(), QString());
    // The line break from Shift+Enter is gone, as the text is trimmed when it is sent.
    EXPECT_EQ(rows()[1]->message()->text, QStringLiteral("line one"));
}

TEST_F(ChatPageScreenTest, PickedFilesFollowTheChatsRules)
{
    openPage();
    struct Case {
        const char *name;
        QString file;
        QByteArray bytes;
        qint64 size;
        QString toast;
        std::optional<QString> pendingData;
    };
    // 10,000 characters over the limit of 60,000, so the attachment is the first 60,000 followed
    // by an ellipsis.
    const QString big = QString(70000, u'b');
    // The 4 is widened to 64 bits before the shift, since 4 << 30 is 4,294,967,296 and does not
    // fit an int. The lone \xff is not valid UTF-8 and becomes U+FFFD, while the two bytes before
    // the space decode to é. A PDF is not read as text: its four bytes become a data URL with
    // eight base64 characters. A refused file leaves no data and shows a toast, an accepted one
    // the reverse.
    const Case cases[] = {
        { "4 GB, checked before reading", QStringLiteral("huge.pdf"), "%PDF", qint64(4) << 30,
            _x(QStringLiteral("too_big")), std::nullopt },
        { "no extension", QStringLiteral("README"), "hello", -1, _x(QStringLiteral("bad_file")), std::nullopt },
        { "upper-case text", QStringLiteral("NOTES.TXT"), "caf\xc3\xa9 \xff", -1, QString(),
            QStringLiteral("café \uFFFD") },
        { "long text", QStringLiteral("long.md"), big.toUtf8(), -1, QString(),
            QString(60000, u'b') + QStringLiteral("…") },
        { "pdf", QStringLiteral("a.pdf"), "%PDF", -1, QString(),
            QStringLiteral("data:application/pdf;base64,JVBERg==") },
    };
    for (const Case &c : cases) {
        // Clears what the case before left behind. Otherwise an old attachment or toast could be
        // taken for the result of this pick.
        page->engine().clearAttachment();
        messenger.hideCurrentSnackBar();
        frame(1000);
        choose(writeFile(c.file, c.bytes, c.size));
        await(page->pickFile());
        EXPECT_EQ(toastText(), c.toast) << c.name;
        EXPECT_EQ(page->engine().attachment().fileData, c.pendingData) << c.name;
        if (c.pendingData) {
            // The name is kept as the student's file has it, so NOTES.TXT stays in upper case even
            // though its type was recognised.
            EXPECT_EQ(page->engine().attachment().fileName, c.file) << c.name;
        }
    }
    // The extensions offered to the picker, in order. They only narrow the choice there, and the
    // README case shows that the page checks the picked file again by itself.
    EXPECT_EQ(fakes->fakeFilePicker().requests().back(),
        (QStringList { "pdf", "txt", "md", "csv", "json", "tex", "png", "jpg", "jpeg", "webp", "gif", "heic" }));
}

TEST_F(ChatPageScreenTest, SentFileShowsItsChipAndTheAnswerSaysReading)
{
    openPage();
    // A photo is made pending first, since a message carries one attachment and the pick has to
    // push the photo out.
    page->engine().attachImage(QStringLiteral("file:///nowhere/p.jpg"));
    choose(writeFile(QStringLiteral("a.pdf"), "%PDF"));
    await(page->pickFile());
    EXPECT_FALSE(page->engine().attachment().image) << "a file replaces a pending photo";
    ASSERT_TRUE(page->view()->composer()->preview());
    EXPECT_TRUE(qobject_cast<ChatFileChip *>(page->view()->composer()->preview()));
    page->send();
    frame();
    ASSERT_EQ(rows().size(), 3);
    EXPECT_TRUE(rows()[1]->findChild<ChatFileChip *>());
    EXPECT_EQ(lastAnswer()->working()->status(), _x(QStringLiteral("reading")));
    // The preview leaves the composer on sending, and the file is now shown by the chip in the
    // student's row.
    EXPECT_FALSE(page->view()->composer()->preview());
}

TEST_F(ChatPageScreenTest, PhotoIsUploadedThenPendingAndAFailedUploadSaysSo)
{
    signIn();
    openPage();
    // A pending file to be pushed out, the reverse of the order in the test before.
    page->engine().attachFile(QStringLiteral("a.txt"), QStringLiteral("x"));
    // The task is started but not awaited yet. It runs up to its first wait, so the uploading
    // state can be seen before await() lets it finish.
    QCoro::Task<> uploading = page->attachImage(
        QStringLiteral("users/") + backend::Session::instance().uid() + QStringLiteral("/uploads/1.jpg"),
        QByteArray("jpeg"));
    EXPECT_TRUE(page->engine().uploading());
    EXPECT_FALSE(page->view()->composer()->sendButton()->isReady()) << "nothing goes while a photo uploads";
    await(std::move(uploading));
    EXPECT_FALSE(page->engine().uploading());
    ASSERT_TRUE(page->engine().attachment().image);
    EXPECT_TRUE(page->engine().attachment().image->startsWith(QStringLiteral("file://")));
    EXPECT_FALSE(page->engine().attachment().fileName) << "a photo replaces a pending file";

    // The first photo is cleared, so that the empty attachment below can only come from the
    // refused upload.
    page->engine().clearAttachment();
    await(page->attachImage(QStringLiteral("users/../escape.jpg"), QByteArray("jpeg"))); // refused by the store
    EXPECT_TRUE(page->engine().attachment().isEmpty());
    EXPECT_EQ(toastText(), _x(QStringLiteral("upload_fail")));
}

TEST_F(ChatPageScreenTest, ClosingThePageWhileAnsweringAbortsTheRequest)
{
    IvraAskAI::pending = kTopic;
    openPage();
    fake->sendDelta(QStringLiteral(R"({"data":{"text":"Hi)"));
    frame();
    navigator->pop();
    frame(1000);
    // The popped page has had a second to go. The event after it comes from a server that is still
    // sending, and the last frame lets any leftover listener run.
    EXPECT_TRUE(fake->last().aborted);
    fake->last().body.add(FakeChatCall::deltaEvent(QStringLiteral(" there")));
    frame();
}

TEST_F(ChatPageScreenTest, AQuestionLeftMidAnswerIsSavedWithWhatArrived)
{
    signIn();
    const struct {
        const char *name;
        QString arrived; // the answer's events before the student leaves
        QStringList saved; // the texts stored, greeting first
    } cases[] = {
        { "part of the answer", R"({"data":{"text":"ATP carries energy in)",
            { _x(QStringLiteral("hello0")), "What is ATP?", "ATP carries energy in" } },
        { "nothing yet", QString(), { _x(QStringLiteral("hello0")), "What is ATP?" } },
    };
    for (const auto &c : cases) {
        openPage();
        page->view()->input()->setPlainText(QStringLiteral("What is ATP?"));
        page->send();
        frame();
        if (!c.arrived.isEmpty())
            fake->sendDelta(c.arrived);
        frame();
        navigator->pop();
        frame(1000);
        // Delivers pending deferred deletes at once, without waiting for an event loop, so
        // whatever a deleted object does on its way out has happened before the store is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const auto stored = await(
            firebase::Firestore::instance()
                .collection(QStringLiteral("conversations"))
                .where(QStringLiteral("userRef"), Value(backend::Session::instance().reference()->toReference()))
                .get());
        ASSERT_TRUE(stored.ok()) << c.name;
        // Exactly one document: saving on the way out must not make a second conversation beside
        // one already saved.
        ASSERT_EQ(stored->docs.size(), 1u) << c.name;
        QStringList texts;
        const Value messages = stored->docs.front().data.value(QStringLiteral("messages")); // the list lives in it
        for (const Value &message : messages.toList())
            texts << message.toMap().value(QStringLiteral("t")).toString();
        EXPECT_EQ(texts, c.saved) << c.name;
        // Removed so that the next case can expect a single document again.
        ASSERT_TRUE(await(stored->docs.front().reference.remove())) << c.name;
    }
}

TEST_F(ChatPageScreenTest, ArabicMirrorsTheChat)
{
    useLocale(QStringLiteral("ar"));
    openPage();
    page->view()->input()->setPlainText(QStringLiteral("مرحبا"));
    page->send();
    frame(1000);
    // Measures in the page's coordinates, so widgets with different parents can be compared with
    // the same middle line.
    const auto centreX = [this](const QWidget *w) { return w->mapTo(page, w->rect().center()).x(); };
    // The first child widget stands for the bubble, because the row itself spans more than the
    // bubble and its centre would tell nothing about the side.
    QWidget *userBody = rows()[1]->findChildren<QWidget *>().first();
    EXPECT_LT(centreX(userBody), page->width() / 2) << "the student's bubble sits on the left";
    EXPECT_GT(centreX(page->view()->header()->backButton()), page->width() / 2) << "back is on the right";
}

TEST_F(ChatPageScreenTest, HistoryPagesTwentyAtATimeAndReadsAtMostSixty)
{
    signIn();
    const DocumentReference user = backend::Session::instance().reference()->toReference();
    struct Case {
        int saved;
        int oldVersion; // documents without "v" among them, oldest first
        QList<qsizetype> shownAfterEachPage;
    };
    // With 70 saved, the list stops at 60, the reading limit. With 25, of which the 5 oldest have
    // no "v", the first page shows the 20 newest, and the second reads the other 5 and shows none
    // of them, so the count stays at 20.
    const Case cases[] = {
        { 50, 0, { 20, 40, 50 } },
        { 70, 0, { 20, 40, 60 } },
        { 25, 5, { 20, 20 } },
    };
    // Counts on through all cases and gives both the title and the edit time, so the newest chat
    // is the one numbered made: 50 after the first case, 120 after the second and 145 after the
    // third.
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.saved);
        // savedChats() returns a single page, so it is read and emptied again until nothing is
        // left.
        while (!savedChats().empty())
            for (const auto &doc : savedChats())
                (void)await(doc.reference.remove());
        for (int i = 0; i < c.saved; ++i) {
            ValueMap data { { "userRef", user }, { "title", QStringLiteral("Chat %1").arg(++made) },
                { "timeEdited", Timestamp { 1'000'000LL * (made) } }, { "messages", ValueList {} } };
            // Edit times rise with i, so leaving "v" out of the first ones makes exactly the
            // oldest documents the old kind.
            if (i >= c.oldVersion)
                data.insert(QStringLiteral("v"), 2);
            ASSERT_TRUE(await(ivraNewConversationRef(firebase::FirebaseApp::instance().firestore()).set(data)));
        }
        // The sheet is made directly on the window, without a chat page, and gets the user through
        // a function. The test deletes it at the end of each case, before the next set of
        // documents is written.
        auto *sheet = new ChatHistorySheet(
            firebase::FirebaseApp::instance().firestore(), [] { return backend::Session::instance().reference(); },
            &device->haptics(), *clock, &window);
        sheet->setGeometry(0, 0, 400, 800);
        sheet->show();
        QList<qsizetype> shown;
        ASSERT_TRUE(waitFor([&] { return !sheet->rows().empty(); }));
        auto *scroll = sheet->findChild<QScrollArea *>();
        // Scrolling to the end of the list loads the next page.
        while (true) {
            const auto before = qsizetype(sheet->rows().size());
            shown << before;
            if (sheet->isDone())
                break;
            // Five frames without scrolling give an eager load the time to show itself.
            for (int i = 0; i < 5; ++i)
                frame();
            EXPECT_EQ(qsizetype(sheet->rows().size()), before) << "nothing loads while the end is out of view";
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            // Waiting for more rows alone would hang on a page that adds none, as in the 25 case,
            // so isDone() ends the wait as well.
            ASSERT_TRUE(waitFor([&] { return sheet->isDone() || qsizetype(sheet->rows().size()) > before; }));
        }
        EXPECT_EQ(shown, c.shownAfterEachPage);
        // Counts the documents read and not the rows shown, so the ones left out of the list use
        // up the limit too.
        EXPECT_LE(sheet->documentsRead(), kHistoryReadMax);
        EXPECT_EQ(sheet->rows().front().data.value("title").toString(), QStringLiteral("Chat %1").arg(made))
            << "newest first";
        delete sheet;
    }
}

// The chat's buttons and its history sheet feel their taps on the device the page was given, before
// what their actions feel.
TEST_F(ChatPageScreenTest, ItsButtonsAndItsHistorySheetFeelTheirTaps)
{
    using ui::HapticKind;
    // The chat is saved before the page opens, so the history has a row to tap. It carries "v",
    // without which the sheet would not list it.
    signIn();
    ASSERT_TRUE(await(ivraNewConversationRef(firebase::FirebaseApp::instance().firestore())
                          .set({ { "userRef", backend::Session::instance().reference()->toReference() },
                              { "title", QStringLiteral("Cells") }, { "timeEdited", Timestamp { 1'000'000 } },
                              { "messages", ValueList {} }, { "v", 2 } })));
    openPage();
    // Clears the record first, so the result holds only what this one tap caused, in the order it
    // was felt.
    const auto feltOn = [&](QWidget *button) {
        device->fakeHaptics().clear();
        tap(button);
        return device->fakeHaptics().calls();
    };
    // Returns once the rows are loaded and a further second has passed, so that the sheet's
    // buttons can be tapped where they rest.
    const auto openHistory = [&] {
        tap(page->view()->header()->historyButton());
        auto *sheet = window.findChild<ChatHistorySheet *>();
        EXPECT_TRUE(sheet && waitFor([&] { return !sheet->rows().empty(); }));
        frame(1000);
        return sheet;
    };

    ASSERT_TRUE(lastAnswer()->copyButton()->isVisibleTo(page));
    // The vector is compared as a whole, so a missing, extra or swapped feedback fails. The press
    // of the button comes first and the action's own feedback second.
    EXPECT_EQ(feltOn(lastAnswer()->copyButton()), (std::vector { HapticKind::LightImpact, HapticKind::SelectionClick }))
        << "the copy button, then the copy";
    auto *chip = page->view()->suggestionRow()->findChild<ChatButton *>(_x(QStringLiteral("s_free3")));
    ASSERT_TRUE(chip);
    EXPECT_EQ(feltOn(chip), (std::vector { HapticKind::LightImpact, HapticKind::LightImpact }))
        << "the chip, then the send";
    ChatHistorySheet *sheet = openHistory();
    ASSERT_TRUE(sheet);
    kit::IvraRoundIcon *close = ivra::test::roundIconShowing(sheet, icons::round::kClose);
    ASSERT_TRUE(close);
    EXPECT_EQ(feltOn(close), std::vector { HapticKind::LightImpact }) << "the sheet's close button";
    // Gives the closed sheet time to go, because openHistory() takes whichever sheet it finds
    // first under the window.
    frame(1000);
    sheet = openHistory();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(
        feltOn(sheet->findChild<ChatButton *>(QStringLiteral("history-row"))), std::vector { HapticKind::LightImpact })
        << "a saved chat's row";
}

// Tab goes through the chat from top to bottom with the kit's ring on each named button, and the
// keys work what has the focus: Enter and Space press it, Escape leaves the chat.
TEST_F(ChatPageScreenTest, TabFollowsTheScreenAndKeysWorkTheFocusedControl)
{
    // A failed answer puts the retry button on the page, which gives the tab order a stop between
    // the header and the composer.
    fake->status = 500;
    IvraAskAI::pending = kTopic;
    openPage();
    ASSERT_TRUE(lastAnswer()->retryButton());
    ChatHeader *header = page->view()->header();
    ChatComposer *composer = page->view()->composer();
    // The back button stands at both ends, so the last step proves that Tab wraps from send to the
    // top of the page.
    const QList<QWidget *> order { header->backButton(), header->historyButton(), header->newChatButton(),
        lastAnswer()->retryButton(), composer->fileButton(), composer->photoButton(), composer->input(),
        composer->sendButton(), header->backButton() };
    // Keyboard focus is delivered only within the active window, so it has to be made active
    // before the first setFocus().
    QApplication::setActiveWindow(&window);
    order[0]->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(order[i - 1], Qt::Key_Tab);
        ASSERT_EQ(window.focusWidget(), order[i]) << "Tab from stop " << i - 1;
        QTest::keyClick(order[i], Qt::Key_Backtab);
        ASSERT_EQ(window.focusWidget(), order[i - 1]) << "Shift+Tab from stop " << i;
        // Shift+Tab has moved the focus back, so it is put on this stop again, ready for the next
        // step. The Tab reason counts, as the ring belongs to keyboard focus.
        order[i]->setFocus(Qt::TabFocusReason);
        // The message box is a stop too but no pressable, so the cast leaves it out of the name
        // and ring checks.
        if (auto *button = qobject_cast<kit::IvraPressable *>(order[i])) {
            EXPECT_FALSE(button->accessibleName().isEmpty()) << "stop " << i;
            EXPECT_TRUE(button->isFocusRingShown()) << "stop " << i;
        }
    }

    // target is a function, because the last answer's bubble and its buttons change between cases
    // and must be looked up when the case runs.
    struct Case {
        const char *what;
        std::function<QWidget *()> target;
        Qt::Key key;
        std::function<bool()> done;
    };
    // The cases build on one another: the first adds one request to this count and the second
    // another. Leaving the chat has to come last, as it destroys the page.
    const size_t asked = fake->exchanges.size();
    // Becomes null when the page is deleted, which is how the Escape case notices that the chat
    // was left. The plain pointers to the header and the composer give no such sign and must not
    // be used after it.
    QPointer<IvraChatPage> chat = page;
    const Case cases[] {
        { "Enter on Try again asks again", [&] { return lastAnswer()->retryButton(); }, Qt::Key_Return,
            [&] { return fake->exchanges.size() == asked + 1; } },
        { "Space on send sends the typed text",
            [&] {
                composer->input()->setPlainText(QStringLiteral("What is a nucleus?"));
                return composer->sendButton();
            },
            Qt::Key_Space, [&] { return fake->exchanges.size() == asked + 2; } },
        { "Escape in the message box leaves the chat", [&] { return composer->input(); }, Qt::Key_Escape,
            [&] { return chat.isNull(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fake->status = 200;
        // Ends an answer left running by the case before, since the engine takes one question at a
        // time. The words are not JSON and so give no text, but here the answer only has to be
        // over.
        if (lastAnswer()->working()) {
            fake->sendDelta(QStringLiteral("A cell is alive."));
            fake->end();
        }
        ASSERT_TRUE(waitFor([&] { return !lastAnswer()->working(); }));
        // Looked up after the wait, when the row has its final buttons. For the send case this
        // call also types the question.
        QWidget *target = c.target();
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, c.key);
        EXPECT_TRUE(waitFor(c.done));
    }
}

} // namespace
} // namespace ivra::chat::test
