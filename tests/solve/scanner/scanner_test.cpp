/*
 * Runs the scanner widget through its capture, typing, gallery and review stages with a fake
 * camera, a fake image picker and a clock the test moves by hand. The scanner and the camera meet
 * in FFAppState: a shutter tap raises a photo request there, and the photo comes back as base64
 * text. Camera scripts are set before openScanner(), since the camera starts with the scanner.
 * Timed steps happen only as advance() moves the clock, so the tests can stop just before or after
 * a limit.
 */
#include "solve_env.h"

#include <solve/scanner/camera_photo.h>
#include <solve/scanner/scanner_capture_stage.h>
#include <solve/scanner/scanner_review_stage.h>
#include <solve/scanner/scanner_texts.h>

#include <QPlainTextEdit>
#include <QSignalSpy>

namespace ivra::solve::test {
namespace {

// Keeps the fake camera from starting, which leaves the test to decide when a photo arrives, if
// one does.
const Error kCameraBusy { QStringLiteral("camera-error"), QStringLiteral("busy"), {} };

class ScannerTest : public SolveTest {
protected:
    base::FFAppState &state() { return base::FFAppState::instance(); }
    void advance(qint64 ms) { ui::test::advance(env.clock(), ms); }
};

TEST_F(ScannerTest, ShutterTappedTwiceTakesOnePicture)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    media->fakeCamera().script().image = image;
    openScanner();
    ASSERT_TRUE(scanner()->captureStage()->cameraPhoto()->isInitialized());
    state().setPhotoBase64(QStringLiteral("c3RhbGU=")); // an older photo never counts

    // The spy starts after the old photo was stored, so that change is not counted.
    QSignalSpy changes(&state(), &ChangeNotifier::changed);
    scanner()->shutter();
    scanner()->shutter();
    ui::test::settle();
    // The request is one change and the photo the other. Ending the request must not raise a
    // third, and a second tap must not ask again.
    EXPECT_EQ(changes.count(), 2) << "one request, one photo";
    EXPECT_FALSE(state().photoRequested());
    advance(ScannerivraaiWidget::kFirstPhotoWaitMs);

    ASSERT_TRUE(scanner()->reviewStage());
    const ScannerivraaiModel &model = scanner()->model();
    ASSERT_TRUE(model.photoFile);
    // A threshold, not an exact red, leaves room for colour loss when the picture is encoded.
    EXPECT_EQ(QImage::fromData(model.photoFile->bytes).pixelColor(4, 4).red() > 200, true);
    EXPECT_EQ(model.photoText, state().photoBase64());
    EXPECT_FALSE(model.cameraMode);
    EXPECT_FALSE(scanner()->shutterBusy());
}

TEST_F(ScannerTest, PhotoIsWaitedForFourSecondsAtMost)
{
    media->fakeCamera().script().initializeError = kCameraBusy; // the photo comes from the test
    const QString photo = QString::fromLatin1(jpegPhoto().toBase64());
    // The first photo comes at 3000 ms and is used when the clock reaches 4000. In the second case
    // the full 4000 ms pass with no photo, and one that comes after that is ignored.
    const struct {
        qint64 arrivesAfterMs;
        bool used;
    } cases[] = { { 3000, true }, { 4000, false } };
    for (const auto &c : cases) {
        openScanner();
        scanner()->shutter();
        ASSERT_TRUE(state().photoRequested());
        advance(c.arrivesAfterMs);
        if (c.used) {
            state().setPhotoBase64(photo);
            // Moves on by the rest of the four seconds, 1000 ms here, as the scanner may pick the
            // photo up only at its next look.
            advance(4000 - c.arrivesAfterMs);
            ASSERT_TRUE(scanner()->reviewStage()) << c.arrivesAfterMs;
            EXPECT_EQ(scanner()->model().photoText, photo);
        } else {
            EXPECT_TRUE(scanner()->captureStage()) << "no empty review stage";
            EXPECT_FALSE(state().photoRequested()) << "the request is withdrawn";
            EXPECT_EQ(snackBarText(), scannerText(QStringLiteral("no_photo")));
            state().setPhotoBase64(photo);
            advance(1000);
            EXPECT_TRUE(scanner()->captureStage()) << "a late photo is not used";
            EXPECT_FALSE(scanner()->shutterBusy());
        }
        delete router;
        // openScanner() sets up a new router for the next case. After the last one nothing does,
        // so the pointer must not be left dangling.
        router = nullptr;
    }
}

TEST_F(ScannerTest, WithoutACameraTheTypedQuestionIsOfferedAndTheShutterSaysSoAtOnce)
{
    media->fakeCamera().setCameras({});
    openScanner();
    ScannerCaptureStage *stage = scanner()->captureStage();
    EXPECT_TRUE(stage->typedCardShown()) << "the question can still be typed";
    EXPECT_FALSE(stage->shutterShown());
    EXPECT_EQ(window.focusWidget(), stage->questionField()) << "typing reaches the field at once";
    EXPECT_EQ(snackBarText(), "") << "opening says nothing yet";

    // Asking for the camera again looks for one again, and says why the typed card stays.
    scanner()->modeSnap();
    EXPECT_TRUE(scanner()->captureStage()->typedCardShown());
    EXPECT_EQ(snackBarText(), scannerText(QStringLiteral("no_camera")));
    // Removes the first message. Otherwise the same text expected after the shutter tap could
    // still be the old one.
    messenger->hideCurrentSnackBar();
    ui::test::settle();

    scanner()->shutter();
    ui::test::settle();
    EXPECT_EQ(snackBarText(), scannerText(QStringLiteral("no_camera")));
    EXPECT_FALSE(state().photoRequested()) << "nothing is asked of a camera that is not there";
    EXPECT_FALSE(scanner()->shutterBusy());
    // Runs past the first wait and two later ones, so a wait started by mistake would have ended
    // and shown its effect.
    advance(ScannerivraaiWidget::kFirstPhotoWaitMs + 2 * ScannerivraaiWidget::kNextPhotoWaitMs);
    EXPECT_TRUE(scanner()->captureStage()) << "no empty review stage";
}

TEST_F(ScannerTest, ScannerClosedDuringThePhotoWaitWithdrawsItsRequest)
{
    media->fakeCamera().script().initializeError = kCameraBusy; // no photo comes
    openScanner();
    scanner()->shutter();
    ASSERT_TRUE(state().photoRequested());
    // A QPointer turns null when the widget is destroyed, which lets the test see the closing
    // without touching a dead pointer.
    const QPointer<ScannerivraaiWidget> closing = scanner();
    router->go("/");
    // Stops halfway so that the scanner is gone while the wait is still running. The second half
    // then lets the wait end without its widget.
    advance(ScannerivraaiWidget::kFirstPhotoWaitMs / 2);
    ASSERT_FALSE(closing) << "closed while the photo is awaited";
    advance(ScannerivraaiWidget::kFirstPhotoWaitMs / 2);
    EXPECT_FALSE(state().photoRequested());
    EXPECT_EQ(snackBarText(), "") << "nobody is left to be told";
    delete router;

    // The next scanner's camera has no old request to answer.
    media->fakeCamera().script().initializeError.reset();
    openScanner();
    ASSERT_TRUE(scanner()->captureStage()->cameraPhoto()->isInitialized());
    advance(ScannerivraaiWidget::kFirstPhotoWaitMs);
    // The camera works this time, so a request left over from the closed scanner would have been
    // answered with a picture by now.
    EXPECT_TRUE(state().photoBase64().isEmpty()) << "no picture taken unasked";
}

TEST_F(ScannerTest, ReturningFromSavedSolutionsTurnsTheCameraOn)
{
    openScanner();
    scanner()->modeManual();
    // Opened from typing mode on purpose: coming back must lead to the camera, not to the typed
    // card.
    scanner()->modeSaved();
    ui::test::settle();
    EXPECT_EQ(stack().last(), QStringLiteral("recentsolutionCopy"));
    EXPECT_FALSE(scanner()->model().typingMode);
    EXPECT_FALSE(scanner()->captureStage()->cameraPhoto()) << "the camera is released while the list is open";
    router->pop();
    // Waits because the camera does not come back within the pop itself.
    ASSERT_TRUE(waitFor([&] { return scanner()->model().cameraMode; }));
    EXPECT_TRUE(scanner()->captureStage()->cameraPhoto());
    EXPECT_TRUE(scanner()->captureStage()->shutterShown());
}

TEST_F(ScannerTest, ShutterAndChipsFollowTheCaptureMode)
{
    openScanner();
    // The same stage pointer is used through all the mode changes below, so a rebuild has to
    // update the stage in place and not replace it.
    ScannerCaptureStage *stage = scanner()->captureStage();
    EXPECT_TRUE(stage->shutterShown());
    EXPECT_TRUE(stage->chipsShown());
    EXPECT_TRUE(stage->viewfinderShown());

    scanner()->modeManual();
    // Typing hides both the shutter and the chips, whereas a camera that is switched off hides the
    // shutter alone.
    EXPECT_FALSE(stage->shutterShown());
    EXPECT_FALSE(stage->chipsShown());
    EXPECT_TRUE(stage->typedCardShown());
    ui::test::settle();
    EXPECT_EQ(stage->window()->focusWidget(), stage->questionField()) << "typing goes to the question at once";

    scanner()->closeTyping();
    EXPECT_TRUE(stage->shutterShown());
    EXPECT_FALSE(stage->typedCardShown());
    EXPECT_NE(stage->window()->focusWidget(), stage->questionField());

    scanner()->model().cameraMode = false;
    // The model is changed directly here, so the stage shows it only after an explicit rebuild.
    scanner()->rebuild();
    EXPECT_FALSE(stage->shutterShown());
    EXPECT_TRUE(stage->chipsShown());
    EXPECT_TRUE(stage->cameraOffCardShown());
    EXPECT_FALSE(stage->cameraPhoto());
}

// In a right-to-left interface the question's caret waits at the right edge, and an Arabic
// question starts there.
TEST_F(ScannerTest, TypedQuestionStartsAtTheRightInRightToLeft)
{
    openScanner();
    scanner()->window()->setLayoutDirection(Qt::RightToLeft);
    scanner()->modeManual();
    ui::test::settle();
    QPlainTextEdit *field = scanner()->captureStage()->questionField();
    // The text area ends one document margin short of the viewport's edge, and the caret is
    // expected there to within 2 pixels.
    const double right = field->viewport()->width() - field->document()->documentMargin();
    EXPECT_NEAR(field->cursorRect().center().x(), right, 2) << "empty";

    field->insertPlainText(u"س + 3 = 11"_qs);
    // Typing leaves the caret at the end of the line, so it is moved back to where the question
    // begins, which is the right edge for Arabic.
    field->moveCursor(QTextCursor::StartOfBlock);
    EXPECT_NEAR(field->cursorRect().center().x(), right, 2) << "typed";
    scanner()->window()->setLayoutDirection(Qt::LeftToRight);
}

TEST_F(ScannerTest, GalleryPickOpensTheReviewOnlyWithAnAcceptedPhoto)
{
    const QByteArray bytes = jpegPhoto();
    openScanner();
    // Each modePhoto() call takes one queued pick. This one is a text file and must leave the
    // capture stage open.
    media->fakeImagePicker().picks().enqueue(media::PickedFile { "notes.txt", "/tmp/notes.txt", "text" });
    scanner()->modePhoto();
    ui::test::settle();
    EXPECT_TRUE(scanner()->captureStage()) << "a refused format goes no further";

    media->fakeImagePicker().picks().enqueue(media::PickedFile { "q.jpg", "/tmp/q.jpg", bytes });
    scanner()->modePhoto();
    ASSERT_TRUE(waitFor([&] { return scanner()->reviewStage() != nullptr; }));
    const ScannerivraaiModel &model = scanner()->model();
    // The picked bytes are kept as they are, and the base64 text is made from the same bytes, so
    // the preview and the text to be sent cannot differ.
    EXPECT_EQ(model.photoFile->bytes, bytes);
    EXPECT_EQ(model.photoText, QString::fromLatin1(bytes.toBase64()));
    EXPECT_TRUE(model.pickedFile.name.endsWith(".jpg"));
    EXPECT_TRUE(scanner()->reviewStage()->photoView()->hasPicture());

    // Retaking returns to the capture stage with the camera on, even though this photo came from
    // the gallery.
    scanner()->retake();
    EXPECT_TRUE(scanner()->captureStage());
    EXPECT_TRUE(scanner()->model().cameraMode);
}

} // namespace
} // namespace ivra::solve::test
