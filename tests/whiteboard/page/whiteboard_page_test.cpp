/*
 * Drives the page through its own widgets and checks what a student would see: asking, toasts,
 * attachments, recording, replay, history, ideas, and the page being hidden or closed. A question
 * normally waits in the fake service until the test answers it by index, so the state in between
 * can be checked. Time is virtual: run() moves it on, and frame() first lets pending events
 * settle. Longer operations such as pickFile() or replay() are coroutines; the test holds their
 * task, acts while they wait and then asks isReady().
 */
#include "page_fixture.h"

#include <whiteboard/page/history/history_sheet.h>
#include <whiteboard/page/page_texts.h>
#include <whiteboard/page/page_widgets.h>
#include <whiteboard/page/replay/part_slider.h>
#include <whiteboard/page/replay/replay_sheet.h>
#include <whiteboard/page/start/lesson_row.h>
#include <whiteboard/page/start/start_cards.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/device/fake_wake_lock.h>

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace ivra::whiteboard::test {
namespace {

// The time comes from the real clock, not the fixture's virtual one, so no check of date labels
// should be built on it.
SessionSummary saved(const QString &id, const QString &title, int turns = 2)
{
    return SessionSummary { id, title, turns, QDateTime::currentDateTime() };
}

// Goes once round the statuses, from the empty board through thinking, playing and finished back
// to empty, and checks at each stop which controls are shown and which can be pressed.
TEST_F(WhiteboardPageTest, AskingByTextPlaysTheLessonAndTheBottomAreaFollowsTheStatus)
{
    openPage();
    EXPECT_TRUE(part<WbStartView>("wb-start-view")->isVisible());
    EXPECT_FALSE(part("wb-playback-pill")->isVisible());
    EXPECT_FALSE(part<WbAskPill>("wb-ask-pill")->sendButton()->isEnabled()) << "nothing typed";
    // The spaces around the question are trimmed on sending, as the request below shows.
    type(QStringLiteral("  What is a fraction?  "));
    EXPECT_TRUE(part<WbAskPill>("wb-ask-pill")->sendButton()->isEnabled());
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    // A hard check, since the next line indexes the list.
    ASSERT_EQ(api.lessonCalls.size(), 1u);
    EXPECT_EQ(api.lessonCalls[0]->request.question, QStringLiteral("What is a fraction?"));
    EXPECT_EQ(part<WbAskPill>("wb-ask-pill")->field()->text(), QString()) << "the field clears at once";
    EXPECT_EQ(c().status(), BoardStatus::thinking);
    // The wake lock is already held while the answer is awaited, not just during playback, and is
    // let go once the lesson has finished.
    EXPECT_TRUE(device->fakeWakeLock().enabled());
    EXPECT_TRUE(part<WbStartView>("wb-start-view")->thinking()->isVisible()) << "large dots on an empty board";
    EXPECT_EQ(part<WbStartView>("wb-start-view")->thinking()->message(), QStringLiteral("Preparing your explanation…"));
    EXPECT_FALSE(part<WbAskPill>("wb-ask-pill")->sendButton()->isEnabled()) << "no second question while thinking";
    EXPECT_FALSE(part<WbMicButton>("wb-mic")->isEnabled());

    api.answerLesson(0, lessonOf(QStringLiteral("Fractions"), { QStringLiteral("One half"), QStringLiteral("Two") }));
    frame();
    EXPECT_EQ(c().status(), BoardStatus::playing);
    EXPECT_TRUE(part<WbBoardView>("wb-board")->isVisible());
    EXPECT_TRUE(part("wb-playback-pill")->isVisible());
    // Sharing is offered only after playback; the same button is checked again once the lesson has
    // finished.
    EXPECT_FALSE(part("wb-share")->isVisible());
    EXPECT_TRUE(part("wb-new-board")->isEnabled());

    // A second question while the first plays shows the compact dots above the ask row.
    askAndAnswer(QStringLiteral("More"), { QStringLiteral("Three") });
    // Much longer than the 3 s of fake audio a step has, so playback reaches its end.
    run(20'000);
    EXPECT_EQ(c().status(), BoardStatus::finished);
    EXPECT_FALSE(device->fakeWakeLock().enabled());
    EXPECT_TRUE(part("wb-share")->isVisible());
    tap(part("wb-new-board"));
    EXPECT_FALSE(c().board().hasContent());
    EXPECT_TRUE(part<WbStartView>("wb-start-view")->isVisible());
}

// In the tab shell the page is a column of the window beside the rail: its toasts stay over
// that column, on either side of the window.
TEST_F(WhiteboardPageTest, ToastsStayOverThePageBesideTheRail)
{
    const struct {
        const char *name;
        QRect column;
    } cases[] = {
        { "rail on the left", QRect(200, 0, 600, 800) },
        { "rail on the right", QRect(0, 0, 600, 800) },
        { "bar below", QRect(0, 0, 800, 720) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openPage(800, 800);
        // openPage() stretches the navigator over the whole window, so the column has to be set
        // after it.
        navigator->setGeometry(c.column);
        frame();
        type(QStringLiteral("q"));
        tap(part<WbAskPill>("wb-ask-pill")->sendButton());
        // The fake keeps the calls of earlier cases, so the newest one is the last, not number 0.
        api.answerLesson(api.lessonCalls.size() - 1, WhiteboardApiException { QStringLiteral("daily_limit"), {}, {} });
        frame();
        ASSERT_TRUE(toast());
        // Mapped to the window, since the column is given in window coordinates as well.
        const QRect shown(toast()->mapTo(&window, QPoint()), toast()->size());
        // With the rail on the left the column covers x from 200 to 799, so the toast runs from
        // 216 to 783; QRect::right() is the last column inside.
        EXPECT_EQ(shown.left(), c.column.left() + 16);
        EXPECT_EQ(shown.right(), c.column.right() - 16);
        EXPECT_EQ(shown.bottom(), c.column.bottom() - 90);
        // The messenger belongs to the fixture and outlives the page, so the toast would otherwise
        // still be up in the next case.
        messenger.hideCurrentSnackBar();
        closePage();
    }
}

TEST_F(WhiteboardPageTest, ErrorsBecomeToastsOnceAndCareOpensADialog)
{
    openPage();
    type(QStringLiteral("q"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    api.answerLesson(0, WhiteboardApiException { QStringLiteral("daily_limit"), {}, {} });
    frame();
    // The answer carries a code and no message, so the page supplies its own wording.
    EXPECT_EQ(toastText(), QStringLiteral("You've reached today's whiteboard limit. Come back tomorrow!"));
    ASSERT_TRUE(toast());
    EXPECT_FALSE(toast()->isError());
    EXPECT_FALSE(c().session().error()) << "shown once, then cleared";
    // Five seconds is inside the longer stay that toasts of this kind get.
    run(5000);
    EXPECT_FALSE(toastText().isEmpty()) << "limit stays 7 s";

    type(QStringLiteral("q2"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    // This time the server sends a message, which is shown in place of the page's own text.
    api.answerLesson(
        1, WhiteboardApiException { QStringLiteral("unsupported_file"), QStringLiteral("Server says no"), {} });
    frame();
    EXPECT_EQ(toastText(), QStringLiteral("Server says no")) << "a new toast replaces the old at once";
    EXPECT_TRUE(toast()->isError());

    type(QStringLiteral("q3"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    api.answerLesson(2, WhiteboardApiException { QStringLiteral("topic_care"), {}, {} });
    frame(500);
    // A QPointer, because closing may delete the dialog before the last check looks at it.
    QPointer<QWidget> dialog;
    // The dialog is recognised by its visible title, and the title's parent is searched for the
    // button.
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible() && label->text() == QStringLiteral("You're not alone"))
            dialog = label->parentWidget();
    ASSERT_TRUE(dialog) << "care is a dialog, not a toast";
    auto *ok = dialog->findChild<kit::IvraPressable *>(QStringLiteral("OK"));
    // The button is looked up by object name first and, failing that, by the accessible name a
    // screen reader would use.
    if (!ok)
        for (auto *button : dialog->findChildren<kit::IvraPressable *>())
            if (button->accessibleName() == QStringLiteral("OK"))
                ok = button;
    tap(ok);
    frame(500);
    // A closed dialog may already be gone.
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

// The care notice is read and put away with the keyboard: Enter closes it, and what the student
// types next reaches the question field without a click.
TEST_F(WhiteboardPageTest, CareDialogClosesWithEnterAndTypingGoesOnInTheField)
{
    openPage();
    auto *field = part<WbAskPill>("wb-ask-pill")->field();
    // The field needs the focus first, so that the dialog takes it from there and can give it
    // back.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("I feel hopeless"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(api.lessonCalls.size(), 1u);
    api.answerLesson(0, WhiteboardApiException { QStringLiteral("topic_care"), {}, {} });
    frame(500);
    // Goes by the visible title, so it covers both a dialog that is hidden and one that is already
    // deleted.
    const auto careShown = [this] {
        for (QLabel *label : window.findChildren<QLabel *>())
            if (label->isVisible() && label->text() == QStringLiteral("You're not alone"))
                return true;
        return false;
    };
    ASSERT_TRUE(careShown());
    ASSERT_TRUE(window.focusWidget());
    // The key goes to whatever holds the focus, not to a button picked by the test, so this works
    // only if the dialog took the focus itself.
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    frame(500);
    EXPECT_FALSE(careShown());
    // The core of the test: the focus has to be back in the field without a click.
    ASSERT_EQ(window.focusWidget(), field);
    // The failed question may be back in the field, so it is emptied and the last check sees just
    // the new words.
    field->clear();
    QTest::keyClicks(window.focusWidget(), QStringLiteral("thanks"));
    EXPECT_EQ(field->text(), QStringLiteral("thanks"));
}

TEST_F(WhiteboardPageTest, AFailedQuestionComesBackToTheFieldUnlessAnotherWasTyped)
{
    openPage();
    auto *pill = part<WbAskPill>("wb-ask-pill");
    const QString question = QStringLiteral("Why is the sky blue?");
    const WhiteboardApiException failed { QStringLiteral("internal"), {}, {} };
    // Each case sends one question, lets it be answered or fail, and says in "left" what the field
    // must hold afterwards. All of them share one page.
    const struct {
        const char *name;
        bool fromIdeaChip;
        bool atOnce; // the client fails before it waits on anything
        QString typedMeanwhile;
        ApiResult<Lesson> answer;
        QString left;
    } cases[] = {
        { "failed", false, false, {}, failed, question },
        { "failed at once", false, true, {}, failed, question },
        { "refused", false, false, {}, WhiteboardApiException { QStringLiteral("topic_blocked"), {}, {} }, question },
        { "another typed meanwhile", false, false, QStringLiteral("And the sea?"), failed,
            QStringLiteral("And the sea?") },
        { "an idea chip's, never typed", true, false, {}, failed, QString() },
        { "answered", false, false, {}, lessonOf(QStringLiteral("Sky"), { QStringLiteral("Light scatters") }),
            QString() },
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.name);
        // The fake then answers inside the call itself, so the failure is handled while the
        // question is still being sent. Clearing the field on sending must not wipe out the
        // question that was just put back.
        if (cs.atOnce)
            api.lessonAnswerAtOnce = cs.answer;
        if (cs.fromIdeaChip) {
            // send() with a text bypasses the field, as an idea chip does, so a failure has
            // nothing to put back.
            page->send(question);
        } else {
            type(question);
            tap(pill->sendButton());
        }
        // Taken back at once, so that the next case waits for its answer again.
        api.lessonAnswerAtOnce.reset();
        // The at-once case has had its answer by now; the others are checked while they wait and
        // answered here.
        if (!cs.atOnce) {
            ASSERT_EQ(pill->field()->text(), QString()) << "the field clears as the question goes";
            if (!cs.typedMeanwhile.isEmpty())
                type(cs.typedMeanwhile);
            api.answerLesson(api.lessonCalls.size() - 1, cs.answer);
        }
        frame();
        // Text typed in the meantime wins over the failed question, which is then dropped.
        EXPECT_EQ(pill->field()->text(), cs.left);
        EXPECT_EQ(pill->sendButton()->isEnabled(), !cs.left.isEmpty()) << "ready to send again";
        // Text left here would count as typed by the student in the next case.
        pill->field()->clear();
    }
}

// The ask row (the pill, 10, the mic) takes the page's width less its margins, at most 560,
// centred.
TEST_F(WhiteboardPageTest, AskRowIsAsWideAsThePageAllowsUpTo560)
{
    for (const int width : { 400, 1400 }) {
        SCOPED_TRACE(width);
        openPage(width, 800);
        const QWidget *pill = part<WbAskPill>("wb-ask-pill");
        const QWidget *mic = part<QWidget>("wb-mic");
        // The pill and the mic are separate widgets, so the row is the rectangle around both, in
        // page coordinates.
        const QRect row
            = QRect(pill->mapTo(page, QPoint()), pill->size()).united(QRect(mic->mapTo(page, QPoint()), mic->size()));
        // A page 400 wide leaves 400 - 32 = 368; at 1400 the limit of 560 applies.
        EXPECT_EQ(row.width(), std::min(560, page->width() - 2 * 16));
        // QRect::center() works in whole pixels, so an even width can be off by one.
        EXPECT_LE(std::abs(row.center().x() - page->rect().center().x()), 1) << "centred";
        closePage();
    }
}

TEST_F(WhiteboardPageTest, VoiceNoticeIsShownOncePerPageLife)
{
    // Makes each speech request fail, so that both lessons below have the same reason to show the
    // notice.
    api.ttsAnswer = [](const QString &) {
        return ApiResult<QByteArray>(WhiteboardApiException { QStringLiteral("x"), {}, {} });
    };
    openPage();
    askAndAnswer(QStringLiteral("q"), { QStringLiteral("a") });
    EXPECT_EQ(toastText(), wbtext::kVoiceFailed.pick(false));
    // Removed by hand, so that a text found at the end could only come from the second lesson.
    messenger.hideCurrentSnackBar();
    run(10'000);
    askAndAnswer(QStringLiteral("q2"), { QStringLiteral("b") });
    run(10'000);
    EXPECT_EQ(toastText(), QString());
}

// A picture travels inside the request as base64, while a file is uploaded first and travels as a
// link. That is why the picture can be sent right away and the file has a waiting phase that
// blocks sending.
TEST_F(WhiteboardPageTest, PictureAndFileAttachmentsGoWithTheQuestion)
{
    // The upload further down needs a signed-in user.
    signIn();
    openPage();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The picker hands out what is queued here. The picture comes as bytes with a name, the file
    // later as a path alone.
    media->fakeImagePicker().picks().enqueue(media::PickedFile { QStringLiteral("board.png"), {}, png });
    // A picture needs no upload, so its task can simply be waited for.
    QCoro::waitFor(page->pickImage(true));
    ASSERT_TRUE(page->attachment());
    EXPECT_TRUE(part<WbAttachmentChip>("wb-attachment-chip")->isVisible());
    EXPECT_TRUE(part<WbAskPill>("wb-ask-pill")->sendButton()->isEnabled()) << "a picture alone can be sent";
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    ASSERT_EQ(api.lessonCalls.size(), 1u);
    // Nothing was typed, so a default question goes along; pictures and files have different ones.
    EXPECT_EQ(api.lessonCalls[0]->request.question, QStringLiteral("Explain this"));
    EXPECT_EQ(api.lessonCalls[0]->request.imageBase64, QString::fromLatin1(png.toBase64()));
    // Sending uses the attachment up, so the next question goes without it.
    EXPECT_FALSE(page->attachment());
    api.answerLesson(0, lessonOf(QStringLiteral("Picture"), { QStringLiteral("a") }));
    run(10'000);

    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("Notes.PDF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    media->fakeFilePicker().picks().enqueue(media::PickedFile { {}, path, {} });
    // Runs as far as the upload and then hands back to the test, so the uploading state can be
    // checked before runUntil() lets it finish.
    QCoro::Task<> picking = page->pickFile();
    ASSERT_TRUE(page->attachment());
    EXPECT_TRUE(page->attachment()->uploading);
    EXPECT_EQ(part<WbAttachmentChip>("wb-attachment-chip")->detailText(), QStringLiteral("Uploading…"));
    EXPECT_FALSE(part<WbAskPill>("wb-ask-pill")->sendButton()->isEnabled()) << "not while it uploads";
    // This path does not pass through the disabled send button, so send() itself has to refuse.
    page->send(QStringLiteral("idea chip"));
    EXPECT_EQ(api.lessonCalls.size(), 1u) << "an idea chip sends nothing either";
    ASSERT_TRUE(runUntil([&] { return picking.isReady(); }));
    ASSERT_TRUE(page->attachment());
    // The link is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(page->attachment()->url);
    // The extension is lower-cased for storage, although the file is called Notes.PDF and the
    // request keeps that name.
    EXPECT_TRUE(page->attachment()->url->endsWith(QStringLiteral(".pdf"))) << page->attachment()->url->toStdString();
    // 3000 bytes are 2.93 KB, rounded up.
    EXPECT_EQ(part<WbAttachmentChip>("wb-attachment-chip")->detailText(), QStringLiteral("3 KB"));
    EXPECT_FALSE(part("wb-share")->isVisible()) << "the share button gives way to the attachment";
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    ASSERT_EQ(api.lessonCalls.size(), 2u);
    EXPECT_EQ(api.lessonCalls[1]->request.question, QStringLiteral("Explain the key ideas in this file"));
    EXPECT_EQ(api.lessonCalls[1]->request.fileName, QStringLiteral("Notes.PDF"));
    EXPECT_TRUE(api.lessonCalls[1]->request.fileUrl);
    EXPECT_FALSE(page->attachment());
}

TEST_F(WhiteboardPageTest, FileSizeIsCheckedBeforeReading)
{
    openPage();
    QTemporaryDir files;
    // The limit is 50 times 1,048,576 = 52,428,800 bytes; exactly that much is still accepted and
    // one byte more is not.
    for (const qint64 size : { qint64(52'428'801), qint64(52'428'800) }) {
        SCOPED_TRACE(size);
        const QString path = files.filePath(QStringLiteral("big%1.bin").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(size); // sparse
        file.close();
        media->fakeFilePicker().picks().enqueue(media::PickedFile { {}, path, {} });
        QCoro::Task<> picking = page->pickFile();
        ASSERT_TRUE(runUntil([&] { return picking.isReady(); }));
        if (size > kWbMaxFileBytes) {
            EXPECT_EQ(toastText(), wbtext::kFileTooBig.pick(false));
            EXPECT_FALSE(page->attachment());
        } else {
            // Nobody is signed in: the upload fails, the attachment goes and the toast says so.
            EXPECT_EQ(toastText(), QStringLiteral("Upload failed. Please try again."));
            EXPECT_FALSE(page->attachment());
            // The log shows that the file got past the size check and failed for want of a user,
            // not for its size.
            EXPECT_TRUE(log.contains(QStringLiteral("Whiteboard upload failed: not signed in")));
        }
    }
}

// Removing a file does not end the pickFile() task that uploads it. When that task finishes it has
// to notice that its attachment is gone instead of setting it again.
TEST_F(WhiteboardPageTest, RemovedAttachmentIsNotBroughtBackByItsUpload)
{
    signIn();
    openPage();
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("a.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    media->fakeFilePicker().picks().enqueue(media::PickedFile { {}, path, {} });
    QCoro::Task<> picking = page->pickFile();
    ASSERT_TRUE(page->attachment());
    // Shown explicitly, so that the click reaches the button whatever state the chip is in.
    part<WbAttachmentChip>("wb-attachment-chip")->removeButton()->show();
    tap(part<WbAttachmentChip>("wb-attachment-chip")->removeButton());
    EXPECT_FALSE(page->attachment());
    // The upload must be completely over before the last check, or a late return of the attachment
    // would go unseen.
    ASSERT_TRUE(runUntil([&] { return picking.isReady(); }));
    EXPECT_FALSE(page->attachment());
}

class VoicePageTest : public WhiteboardPageTest {
protected:
    // The recorder created last. constLast() needs a list that is not empty, so call this after
    // openPage().
    media::FakeAudioRecorder &recorder() { return *media->audioRecorders().constLast(); }
    void startRecording()
    {
        tap(part<WbMicButton>("wb-mic"));
        // ASSERT leaves this helper only; the calling test goes on after a failure.
        ASSERT_TRUE(page->recording());
    }
};

TEST_F(VoicePageTest, ARecordingIsSentWithTheAttachmentAndTheTranscriptAsks)
{
    openPage();
    // Two steps, so that the narration is still going when the mic is tapped.
    askAndAnswer(QStringLiteral("first"), { QStringLiteral("a"), QStringLiteral("b") });
    ASSERT_EQ(c().status(), BoardStatus::playing);
    api.transcript = QStringLiteral("What is two plus two?");
    startRecording();
    EXPECT_EQ(c().status(), BoardStatus::finished) << "the narration stops before recording";
    EXPECT_EQ(recorder().lastConfig()->sampleRate, 16000);
    EXPECT_TRUE(part<WbRecordingPill>("wb-recording-pill")->isVisible());
    EXPECT_FALSE(part<WbAskPill>("wb-ask-pill")->isVisible());
    EXPECT_TRUE(part<QLabel>("wb-record-hint")->isVisible());
    EXPECT_EQ(part<QLabel>("wb-record-hint")->text(), QStringLiteral("Tap the mic to send"));
    run(5000);
    EXPECT_EQ(part<WbRecordingPill>("wb-recording-pill")->timeText(), QStringLiteral("0:05"));
    // Holds the first stop open for 300 ms of virtual time. tap() does not move that clock, so the
    // second tap is certain to fall inside the stop.
    recorder().setStopDelay(300);
    tap(part<WbMicButton>("wb-mic"));
    tap(part<WbMicButton>("wb-mic")); // while the first stop runs: nothing
    // Passes the 300 ms, after which the recording is sent and its transcript becomes the next
    // question.
    run(400);
    ASSERT_EQ(api.recordings.size(), 1u);
    // "RIFF" opens a WAV file, so the samples were wrapped in a header before sending.
    EXPECT_TRUE(api.recordings[0].startsWith("RIFF"));
    // Five seconds at 16,000 samples of two bytes make about 160,000 bytes, so a recording cut to
    // half its length would fail here.
    EXPECT_GT(api.recordings[0].size(), 100'000);
    ASSERT_EQ(api.lessonCalls.size(), 2u);
    EXPECT_EQ(api.lessonCalls[1]->request.question, QStringLiteral("What is two plus two?"));
    EXPECT_FALSE(page->recording());
    EXPECT_EQ(recorder().startCount(), 1) << "the second tap did not start another recording";
}

// Three recordings on one page: one too short to send, one with no sound in it, and one that runs
// into the time limit. Just the last may reach the service.
TEST_F(VoicePageTest, ShortQuietAndLongRecordings)
{
    openPage();
    startRecording();
    run(500);
    tap(part<WbMicButton>("wb-mic"));
    frame();
    EXPECT_TRUE(api.recordings.empty());
    EXPECT_EQ(toastText(), QString()) << "a tap-tap sends and says nothing";

    // Silenced, so that the recorder adds no sound of its own to the zeros delivered below.
    recorder().setSilent(true);
    startRecording();
    for (int i = 0; i < 30; ++i) {
        // 3200 bytes are 100 ms of 16 kHz sound with two bytes a sample. Thirty rounds make 3 s,
        // long enough not to be dropped as a tap-tap.
        recorder().deliver(QByteArray(3200, '\0'));
        run(100);
    }
    tap(part<WbMicButton>("wb-mic"));
    frame();
    EXPECT_TRUE(api.recordings.empty());
    EXPECT_EQ(toastText(), wbtext::kMicSilent.pick(false));

    recorder().setSilent(false);
    startRecording();
    // The checks sit on both sides of the limit: still recording at 59.9 s, stopped at 60.3 s
    // without another tap.
    run(59'900);
    EXPECT_TRUE(page->recording());
    run(400);
    frame();
    EXPECT_FALSE(page->recording()) << "stopped and sent at 60 s";
    EXPECT_EQ(api.recordings.size(), 1u);
}

TEST_F(VoicePageTest, DeniedMicrophoneSaysWhereToAllowIt)
{
    openPage();
    // Set after openPage(), as the page brings its recorder with it, and before the tap that asks
    // for permission.
    media->audioRecorders().constLast()->setPermission(Error { media::kNoMicrophone, QStringLiteral("none"), {} });
    tap(part<WbMicButton>("wb-mic"));
    EXPECT_FALSE(page->recording());
    EXPECT_EQ(toastText(), wbtext::kMicDenied.pick(false));
}

// The recording is over before the file is up. Sending at that moment would lose the file, so
// stopRecording() has to wait for the upload and then send both together.
TEST_F(VoicePageTest, ARecordingFinishedWhileAFileUploadsWaitsForIt)
{
    openPage();
    page->send(); // nothing to send
    EXPECT_TRUE(api.lessonCalls.empty());
    signIn();
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("w.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2000, 'p'));
    file.close();
    media->fakeFilePicker().picks().enqueue(media::PickedFile { {}, path, {} });
    api.transcript = QStringLiteral("explain");
    QCoro::Task<> picking = page->pickFile();
    ASSERT_TRUE(page->attachment() && page->attachment()->uploading);
    startRecording();
    // Long enough to count as a real recording and not as a tap-tap.
    run(2000);
    QCoro::Task<> stopping = page->stopRecording(true);
    // The upload is real work and the rest runs on virtual time, so the test waits for the
    // question to arrive rather than for a set time.
    ASSERT_TRUE(runUntil([&] { return !api.lessonCalls.empty(); }));
    ASSERT_EQ(api.recordings.size(), 1u) << "sent with the file, once its upload finished";
    ASSERT_EQ(api.lessonCalls.size(), 1u);
    // Name and link are both there, so the question was not sent before the upload had finished.
    EXPECT_EQ(api.lessonCalls[0]->request.fileName, QStringLiteral("w.pdf"));
    EXPECT_TRUE(api.lessonCalls[0]->request.fileUrl);
}

// With one part there is nothing to choose and replay() starts it at once; with more it opens a
// sheet and waits for a choice.
TEST_F(WhiteboardPageTest, ReplayOfOnePartStartsOverAndSeveralPartsOpenTheSheet)
{
    openPage();
    askAndAnswer(QStringLiteral("One"), { QStringLiteral("a"), QStringLiteral("b") });
    run(20'000);
    ASSERT_EQ(c().status(), BoardStatus::finished);
    // Compared after the replay: the number going up by exactly one shows that the step started
    // anew, and only once, even if the step index is the same.
    const int serial = c().playback().stepSerial();
    QCoro::Task<> replaying = page->replay();
    EXPECT_TRUE(replaying.isReady()) << "one part: no sheet";
    frame();
    EXPECT_EQ(c().currentStep(), 0);
    EXPECT_EQ(c().playback().stepSerial(), serial + 1);
    EXPECT_EQ(c().status(), BoardStatus::playing);
    // Lets the replay run out, so that the second lesson starts from a finished board.
    run(20'000);

    askAndAnswer(QStringLiteral("Two"), { QStringLiteral("c") }, QStringLiteral(""));
    run(20'000);
    ASSERT_EQ(c().board().parts().size(), 2u);
    replaying = page->replay();
    frame(500);
    auto *sheet = overlay<WbReplaySheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->playText(), QStringLiteral("Play from the start"));
    // The slider is worked by keyboard here; in a left-to-right layout the right arrow moves on to
    // the next part.
    sheet->slider()->setFocus();
    QTest::keyClick(sheet->slider(), Qt::Key_Right);
    EXPECT_EQ(sheet->selected(), 1);
    EXPECT_EQ(sheet->playText(), QStringLiteral("Play from here"));
    tap(sheet->playButton());
    frame(500);
    EXPECT_TRUE(replaying.isReady());
    // Steps are counted across the whole board: the first part has steps 0 and 1, so the second
    // begins at 2.
    EXPECT_EQ(c().currentStep(), 2) << "the second part's step plays again";
    EXPECT_EQ(c().status(), BoardStatus::playing);
    EXPECT_TRUE(page->following());
}

TEST_F(WhiteboardPageTest, ReplaySheetListsPartsAndDismissingReplaysNothing)
{
    openPage();
    useLocale(QStringLiteral("ar"));
    // One part whose question repeats its title, one without a title and one with both. Their
    // counts of 1, 2 and 11 each need a different Arabic form.
    std::vector<BoardPart> parts { { QStringLiteral("Cells"), QStringLiteral("Cells"), 1 },
        { QString(), QStringLiteral("Why?"), 2 }, { QStringLiteral("Third"), QStringLiteral("Q"), 11 } };
    // The outer optional says whether the sheet has answered at all, the inner one whether a part
    // was chosen.
    std::optional<std::optional<int>> chosen;
    QCoro::Task<> showing = ivra::test::collect(
        showWbReplaySheet(page, true, WbPalette::fromBrand(Qt::blue), parts, &ui::device().haptics()), &chosen);
    frame(500);
    auto *sheet = overlay<WbReplaySheet>();
    ASSERT_TRUE(sheet);
    QStringList titles;
    QStringList steps;
    for (int i = 0; i < 3; ++i) {
        auto *row = sheet->findChild<QWidget *>(QStringLiteral("wb-replay-part-%1").arg(i));
        ASSERT_TRUE(row);
        titles << row->accessibleName();
        EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("wb-replay-question")) != nullptr, i != 0)
            << "a question equal to its title is not repeated";
        QStringList texts;
        // The step count is the last label of a row, so it is found whether or not the row has a
        // question.
        for (QLabel *label : row->findChildren<QLabel *>())
            texts << label->text();
        steps << texts.last();
    }
    // The part without a title is named by its number, counted from 1.
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Cells"), QStringLiteral("الجزء 2"), QStringLiteral("Third") }));
    EXPECT_EQ(
        steps, (QStringList { QStringLiteral("خطوة واحدة"), QStringLiteral("خطوتين"), QStringLiteral("11 خطوة") }));
    EXPECT_EQ(sheet->slider()->accessibleDescription(), QStringLiteral("الجزء 1 من 3: Cells"));
    // Part 1 starts at the right in Arabic: a tap near the right edge keeps it, near the left picks the last.
    const int y = sheet->slider()->height() / 2;
    QTest::mouseClick(sheet->slider(), Qt::LeftButton, {}, QPoint(sheet->slider()->width() - 16, y));
    EXPECT_EQ(sheet->selected(), 0);
    QTest::mouseClick(sheet->slider(), Qt::LeftButton, {}, QPoint(30, y));
    EXPECT_EQ(sheet->selected(), 2);
    navigator->maybePop();
    frame(500);
    ASSERT_TRUE(chosen);
    // Answered, but with no part in it: dismissing must not be taken as choosing the part that was
    // selected.
    EXPECT_FALSE(*chosen);
}

TEST_F(WhiteboardPageTest, HistoryOpensAndDeletesSavedLessons)
{
    api.sessionList = std::vector<SessionSummary> { saved(QStringLiteral("s1"), QStringLiteral("Fractions")),
        saved(QStringLiteral("s2"), QString(), 1), saved(QStringLiteral("s3"), QStringLiteral("Cells")),
        saved(QStringLiteral("s4"), QStringLiteral("Atoms")) };
    openPage();
    // A session without a title is shown as a dash, and the fourth one is left for the sheet.
    EXPECT_EQ(part<WbStartView>("wb-start-view")->shownLessons(),
        (QStringList { QStringLiteral("Fractions"), QStringLiteral("—"), QStringLiteral("Cells") }))
        << "three on the start view";

    QCoro::Task<> history = page->openHistory();
    frame(500);
    auto *sheet = overlay<WbHistorySheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->shownTitles().size(), 4) << "all of them in the sheet";
    // Dragged by its top, the sheet grows up to 0.95 of the height and shrinks down to 0.4.
    EXPECT_EQ(sheet->height(), 576);
    // The window is 800 high. Up 300 from 576 would be 876 and stops at 760; down 500 from there
    // would be 260 and stops at 320; up 88 gives 408. Each drag starts from the height the last
    // one left, so the order matters.
    for (const auto &[dy, height] : { std::pair { -300, 760 }, std::pair { 500, 320 }, std::pair { -88, 408 } }) {
        QWidget *layer = sheet->parentWidget();
        // Twelve pixels below the sheet's top edge, in its parent's coordinates, as the events are
        // sent to the parent.
        const QPoint from = sheet->geometry().topLeft() + QPoint(sheet->width() / 2, 12);
        QTest::mousePress(layer, Qt::LeftButton, {}, from);
        // Built by hand so that the move carries the pressed left button and counts as a drag.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, dy), layer->mapToGlobal(from + QPoint(0, dy)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(layer, &move);
        QTest::mouseRelease(layer, Qt::LeftButton, {}, from + QPoint(0, dy));
        frame(300);
        EXPECT_EQ(sheet->height(), height) << dy;
    }
    // Delete: Cancel keeps it, Delete removes it.
    auto rows = sheet->findChildren<WbLessonRow *>();
    // The rows are indexed next, so their number has to be right first.
    ASSERT_EQ(rows.size(), 4);
    tap(rows[3]->deleteButton());
    frame(500);
    // Presses the first visible button with this accessible name. It returns false when there is
    // none, so the caller's ASSERT can stop the test.
    auto pressNamed = [&](const QString &name) {
        for (auto *button : window.findChildren<kit::IvraPressable *>())
            if (button->isVisible() && button->accessibleName() == name) {
                tap(button);
                frame(500);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(pressNamed(QStringLiteral("Cancel")));
    EXPECT_TRUE(api.deleted.isEmpty());
    // Looked up afresh, since the rows found earlier may have been rebuilt while the dialog was
    // open.
    tap(sheet->findChildren<WbLessonRow *>()[3]->deleteButton());
    frame(500);
    ASSERT_TRUE(pressNamed(QStringLiteral("Delete")));
    EXPECT_EQ(api.deleted, QStringList { QStringLiteral("s4") });
    EXPECT_EQ(sheet->shownTitles().size(), 3) << "the sheet follows the controller";

    // What the fake returns for a saved session: one turn with its lesson, put back on the board
    // without asking again.
    api.savedTurns = std::vector<SavedTurn> { SavedTurn { QStringLiteral("Q"), {},
        lessonOf(QStringLiteral("Fractions"), { QStringLiteral("a"), QStringLiteral("b") }) } };
    tap(sheet->findChildren<WbLessonRow *>()[0]);
    frame(500);
    // Choosing a row closes the sheet, and that ends the openHistory() task.
    EXPECT_TRUE(history.isReady());
    EXPECT_EQ(c().session().sessionId(), QStringLiteral("s1"));
    // An opened lesson is shown complete and waits for the student to replay it.
    EXPECT_EQ(c().status(), BoardStatus::finished);
    EXPECT_TRUE(part<WbBoardView>("wb-board")->isVisible());
}

TEST_F(WhiteboardPageTest, OpenRequestIsTakenOnceAndTheOpenSessionIsNotReloaded)
{
    api.savedTurns = std::vector<SavedTurn> { SavedTurn {
        QStringLiteral("Q"), {}, lessonOf(QStringLiteral("Saved"), { QStringLiteral("a") }) } };
    // The request is shared state outside the page, so it can be set before a page exists. The
    // page takes it when it opens and empties it.
    WhiteboardPage::openRequest().set(QStringLiteral("early"));
    openPage();
    EXPECT_FALSE(WhiteboardPage::openRequest().value()) << "a request made before the page is honoured";
    EXPECT_EQ(c().session().sessionId(), QStringLiteral("early"));
    // The second request names the session that is already open: it has to be emptied as well, but
    // without another call to the service.
    const int before = api.sessionsCalls;
    WhiteboardPage::openRequest().set(QStringLiteral("early"));
    frame();
    EXPECT_FALSE(WhiteboardPage::openRequest().value());
    EXPECT_EQ(api.sessionsCalls, before);
    EXPECT_FALSE(part("wb-opening-cover")->isVisible());
}

TEST_F(WhiteboardPageTest, IdeasComeFromTheCacheThenTheServerForThePagesLanguage)
{
    major = QStringLiteral("Biology");
    // Ideas are stored per language, so a page in English starts from this list while the service
    // is still being asked.
    Preferences::instance().setStringList(
        QStringLiteral("wb_ideas__en"), { QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3") });
    // Keeps the service's answer back, so that the cached ideas can be seen on their own.
    api.suggestGate = std::make_shared<TestGate>();
    api.ideas = WhiteboardIdeas { { QStringLiteral("s1"), QStringLiteral("s2") } };
    openPage();
    EXPECT_EQ(part<WbStartView>("wb-start-view")->shownIdeas(),
        (QStringList { QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3") }));
    ASSERT_EQ(api.suggestCalls.size(), 1u);
    EXPECT_EQ(api.suggestCalls[0].major, QStringLiteral("Biology"));
    api.suggestGate->open();
    frame();
    // Two ideas are too few to replace the cached three.
    EXPECT_EQ(page->ideas()->size(), 3) << "two ideas change nothing";

    // A language change while ideas load: the old answer is not shown; the new language's is.
    api.suggestGate = std::make_shared<TestGate>();
    api.ideas = WhiteboardIdeas { { QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3") } };
    // Asks in English and is held at the gate, so the language changes while this answer is still
    // on its way.
    QCoro::Task<> loading = page->loadIdeas();
    useLocale(QStringLiteral("ar"));
    frame();
    // Swapped after the English request was made and before the gate opens. The checks below
    // expect e1 to reach the cache for English and the Arabic list to reach the page.
    api.ideas = WhiteboardIdeas { { QStringLiteral("ع1"), QStringLiteral("ع2"), QStringLiteral("ع3") } };
    api.suggestGate->open();
    frame();
    EXPECT_TRUE(loading.isReady());
    ASSERT_TRUE(page->ideas());
    EXPECT_EQ(page->ideas()->first(), QStringLiteral("ع1"));
    EXPECT_EQ(api.suggestCalls.back().locale, QStringLiteral("ar"));
    EXPECT_EQ(Preferences::instance().getStringList(QStringLiteral("wb_ideas__en"))->first(), QStringLiteral("e1"))
        << "the old answer is still stored for its language";
    // During a cross-fade the switcher also holds the old ideas, so the chip is taken from the
    // current child.
    tap(part<WbStartView>("wb-start-view")->ideas()->currentChild()->findChildren<WbIdeaChip *>().first());
    ASSERT_EQ(api.lessonCalls.size(), 1u) << "a chip asks its text";
}

TEST_F(WhiteboardPageTest, IdeasCrossFadeFromThePlaceholder)
{
    api.suggestGate = std::make_shared<TestGate>();
    api.ideas = WhiteboardIdeas { { QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3") } };
    openPage();
    ui::CrossFadeSwitcher *ideas = part<WbStartView>("wb-start-view")->ideas();
    // A QPointer turns null when its widget is deleted, which is how the last line sees that the
    // placeholder is gone.
    QPointer<QWidget> placeholder = ideas->currentChild();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(ideas->currentKey(), QStringLiteral("ideas-loading"));

    api.suggestGate->open();
    // Lands in the middle of the fade; the 200 ms further down go past its end.
    frame(175);
    // The key is made of the ideas themselves, joined by a bar, so a different list is a different
    // child.
    EXPECT_EQ(ideas->currentKey(), QStringLiteral("i1|i2|i3"));
    EXPECT_EQ(ideas->childCount(), 2) << "both while they cross";
    // The wide range asks only that the fade is under way and does not tie the test to its exact
    // curve.
    EXPECT_GT(ideas->opacityOf(ideas->currentChild()), 0.2);
    EXPECT_LT(ideas->opacityOf(ideas->currentChild()), 0.8);
    EXPECT_EQ(part<WbStartView>("wb-start-view")->shownIdeas(),
        (QStringList { QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3") }));
    frame(200);
    EXPECT_EQ(ideas->childCount(), 1);
    // One more turn of the event loop, because the old widget may be deleted a little after it
    // leaves the switcher.
    frame();
    EXPECT_FALSE(placeholder) << "gone once faded out";
}

TEST_F(WhiteboardPageTest, HiddenPagePausesItsLessonAndShownResumesIt)
{
    openPage();
    askAndAnswer(QStringLiteral("q"), { QStringLiteral("a"), QStringLiteral("b") });
    ASSERT_EQ(c().status(), BoardStatus::playing);
    // Stands for switching to another tab: the page lives on, but its lesson must not talk on
    // unseen.
    page->hide();
    EXPECT_EQ(c().status(), BoardStatus::paused);
    page->show();
    EXPECT_EQ(c().status(), BoardStatus::playing);
    // A lesson that arrives while hidden waits too.
    type(QStringLiteral("next"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    // Hidden while the answer is still awaited, so there is no playback to pause yet. The page has
    // to remember that it is hidden when the lesson arrives.
    page->hide();
    api.answerLesson(1, lessonOf(QStringLiteral("n"), { QStringLiteral("c") }));
    frame();
    EXPECT_EQ(c().status(), BoardStatus::paused);
    page->show();
    EXPECT_EQ(c().status(), BoardStatus::playing);
}

TEST_F(WhiteboardPageTest, PageClosedWhileALessonPlaysLeavesNothingRunning)
{
    openPage();
    askAndAnswer(QStringLiteral("q"), { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    ASSERT_EQ(c().status(), BoardStatus::playing);
    // A second question is left waiting, so that closing meets both a running lesson and an open
    // request.
    type(QStringLiteral("another"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    // Each new step would ask for speech, so an unchanged count afterwards shows that no step has
    // started.
    const size_t ttsBefore = api.ttsCalls.size();
    closePage();
    EXPECT_FALSE(device->fakeWakeLock().enabled()) << "the wake lock goes with the page";
    // The answer comes when page and controller are gone. c() would go through the deleted page,
    // so from here on only the fakes are asked.
    api.answerLesson(1, lessonOf(QStringLiteral("late"), { QStringLiteral("d") }));
    run(30'000);
    EXPECT_EQ(api.ttsCalls.size(), ttsBefore) << "nothing plays on";
}

// A failed question normally goes back to the field, but here the field was deleted with the page.
// The failure has to end quietly, without touching it and without asking again.
TEST_F(WhiteboardPageTest, PageClosedWhileATypedQuestionWaitsThenFails)
{
    openPage();
    type(QStringLiteral("Why is the sky blue?"));
    tap(part<WbAskPill>("wb-ask-pill")->sendButton());
    closePage();
    api.answerLesson(0, WhiteboardApiException { QStringLiteral("internal"), {}, {} });
    run(1'000);
    EXPECT_EQ(api.lessonCalls.size(), 1U);
}

TEST_F(WhiteboardPageTest, PdfNeedsALaidOutBoard)
{
    // Never shown, so never given a width: the board has content but no layout.
    WhiteboardPage hidden(
        nullptr, api, Preferences::instance(), devices(), {}, backend::Session::instance(), Qt::blue, {});
    // Goes straight to the session, since a page that was never shown has no ask bar to tap.
    QCoro::Task<bool> asking = hidden.controller().session().ask(QStringLiteral("q"));
    api.answerLesson(0, lessonOf(QStringLiteral("t"), { QStringLiteral("a") }));
    frame();
    // Both checks are preconditions: content without a layout is the very case that sharePdf() has
    // to handle.
    ASSERT_TRUE(hidden.controller().board().hasContent());
    ASSERT_FALSE(hidden.controller().board().layout());
    QCoro::Task<> sharing = hidden.sharePdf();
    // With no layout to draw from, the task ends at once; the page is not left in its sharing
    // state and the share sheet gets nothing.
    EXPECT_TRUE(sharing.isReady());
    EXPECT_FALSE(hidden.sharing());
    EXPECT_TRUE(device->fakeShareSheet().shared().empty());
}

} // namespace
} // namespace ivra::whiteboard::test
