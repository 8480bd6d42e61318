/*
 * Joins the scanner's buttons, its camera and the solve service to one model. A handler changes
 * the model and calls rebuild(), which puts the matching stage into the switcher and syncs it.
 * Photos come from the gallery as a file or from the camera as Base64 text in the app state, and
 * both ways end in the model's review(). The flows that wait are static coroutines holding a
 * QPointer, because the widget may be destroyed during a wait: they test self again before
 * touching it. Turbo and typed solves share solveOnce(), while the deep solve has a sheet of its
 * own.
 */
#include "scannerivraai_widget.h"

#include "camera_photo.h"
#include "scanner_capture_stage.h"
#include "scanner_review_stage.h"
#include "scanner_texts.h"

#include <solve/pages/page_navigation.h>
#include <solve/pages/scanner_dialogs.h>
#include <solve/solving/solve_component_widget.h>
#include <solve/solving/solve_run.h>

#include <backend/auth/session.h>
#include <base/answer_parsers.h>
#include <base/app_state.h>
#include <shell/media/select_media.h>
#include <shell/media/validate_file_format.h>
#include <shell/router/app_router.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/busy_scope.h>
#include <ui_kit/theme/theme.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/device/device.h>
#include <ui/navigation/focus_on_open.h>
#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>

#include <core/clock.h>
#include <core/owned_delay.h>

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

// The keys name the switcher's two children; rebuild() compares them with currentKey() to tell
// whether the right stage is already on show.
const QString kSnapKey = QStringLiteral("snap");
const QString kCheckKey = QStringLiteral("check");
const QString kSavedRoute = QStringLiteral("recentsolutionCopy");
constexpr int kEmptyMessageMs = 2000;

} // namespace

ScannerivraaiWidget::ScannerivraaiWidget(SolveServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_model(shell::createModel<ScannerivraaiModel>(this))
    , m_switcher(new ui::CrossFadeSwitcher(this, kStageFadeMs))
{
    // Leaves the corners outside the rounded sheet of paintEvent() see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_switcher);
    rebuild();
    // The queued second pass asks the stage again once control is back in the event loop, so a
    // noCamera() answer that came too late for the first pass still counts. Qt drops the call if
    // the widget is destroyed before it runs.
    QMetaObject::invokeMethod(this, &ScannerivraaiWidget::rebuild, Qt::QueuedConnection);
}

void ScannerivraaiWidget::tapFeedback() const
{
    m_services.device.haptics().lightImpact();
}

// Null while the review stage is the current child, so callers test the result before using it;
// reviewStage() is the counterpart.
ScannerCaptureStage *ScannerivraaiWidget::captureStage() const
{
    return qobject_cast<ScannerCaptureStage *>(m_switcher->currentChild());
}

ScannerReviewStage *ScannerivraaiWidget::reviewStage() const
{
    return qobject_cast<ScannerReviewStage *>(m_switcher->currentChild());
}

void ScannerivraaiWidget::rebuild()
{
    const QString key = m_model->snapStage ? kSnapKey : kCheckKey;
    // A stage is created only when the key changes. Further calls keep the same widget, and with
    // it the question typed so far, and merely sync it.
    if (m_switcher->currentKey() != key) {
        if (m_model->snapStage)
            m_switcher->setChild(new ScannerCaptureStage(nullptr, this), key);
        else
            m_switcher->setChild(new ScannerReviewStage(nullptr, this), key);
    }
    if (ScannerCaptureStage *capture = captureStage()) {
        // m_noCamera is refreshed only when the stage has a camera to ask; otherwise the last
        // answer stands, and shutter() and modeSnap() go by it.
        capture->sync(*m_model, m_shutterBusy);
        if (const CameraPhoto *camera = capture->cameraPhoto())
            m_noCamera = camera->noCamera();
        // No photo can come from a machine without a camera: the typed question can.
        if (m_noCamera && m_model->cameraMode) {
            // The model changes after the stage was synced, so a second sync is needed before the
            // question field can take the focus.
            m_model->modeManual();
            capture->sync(*m_model, m_shutterBusy);
            ui::focusOnOpen(capture->questionField());
        }
    } else if (ScannerReviewStage *review = reviewStage()) {
        review->sync(*m_model);
    }
}

void ScannerivraaiWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // The sheet reaches kTopRadius below the widget, so its lower round corners are clipped and
    // only the upper ones show: at a height of 800 the path ends at 830 and its lower curves lie
    // between 800 and 830.
    sheet.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kTopRadius), kTopRadius, kTopRadius);
    painter.fillPath(sheet, Qt::black);
}

// m_noCamera is read after rebuild(), which may just have refreshed it and turned the model to
// typing; the toast then tells the student why.
void ScannerivraaiWidget::modeSnap()
{
    tapFeedback();
    m_model->modeSnap();
    rebuild();
    if (m_noCamera)
        kit::ivraToast(this, scannerText(QStringLiteral("no_camera")), true);
}

void ScannerivraaiWidget::modeManual()
{
    tapFeedback();
    m_model->modeManual();
    rebuild();
    if (ScannerCaptureStage *capture = captureStage())
        ui::focusOnOpen(capture->questionField());
}

void ScannerivraaiWidget::cancelType()
{
    m_model->cancelType();
    rebuild();
}

// Goes through cancelType() first so that typing is off before the field loses its focus, then
// through modeSnap() for the tap feedback and the no-camera toast, which cancelType() does not
// give.
void ScannerivraaiWidget::closeTyping()
{
    cancelType();
    if (ScannerCaptureStage *capture = captureStage())
        capture->questionField()->clearFocus();
    modeSnap();
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle. The other flows are started the same way.
void ScannerivraaiWidget::modeSaved()
{
    savedFlow(QPointer<ScannerivraaiWidget>(this));
}

QCoro::Task<> ScannerivraaiWidget::savedFlow(QPointer<ScannerivraaiWidget> self)
{
    self->tapFeedback();
    // With both modes off, showsShutter() is false while the saved solutions are being opened.
    self->m_model->typingMode = false;
    self->m_model->cameraMode = false;
    self->rebuild();
    QPointer<ui::Router> router = shell::routerFor(self);
    if (!router)
        co_return;
    QCoro::Task<Value> saved = router->pushNamed(kSavedRoute);
    co_await std::move(saved);
    // The camera mode returns only if the student has not moved on during the wait: a photo opened
    // for review or a question being typed is left alone.
    if (self && self->m_model->snapStage && !self->m_model->typingMode)
        self->modeSnap();
}

void ScannerivraaiWidget::modePhoto()
{
    galleryFlow(QPointer<ScannerivraaiWidget>(this));
}

QCoro::Task<> ScannerivraaiWidget::galleryFlow(QPointer<ScannerivraaiWidget> self)
{
    self->tapFeedback();
    // This reference points into the widget, so it must not be used after the wait below, when the
    // widget may be gone.
    const SolveServices &services = self->m_services;
    QCoro::Task<std::optional<QList<shell::SelectedFile>>> pick = shell::selectMedia(
        &services.media, &services.clock, shell::MediaSource::photoGallery, { .uid = services.session.uid() });
    const std::optional<QList<shell::SelectedFile>> picked = co_await std::move(pick);
    // Ends quietly when the widget is gone, when nothing came back or when the list is empty; past
    // this point only the first file counts.
    if (!self || !picked || picked->isEmpty())
        co_return;
    const shell::SelectedFile &file = picked->first();
    if (!shell::validateFileFormat(file.storagePath, self))
        co_return;
    base::FFUploadedFile upload;
    // Keeps what follows the last slash: "a/b/7.jpg" gives "7.jpg", and a path without a slash is
    // kept whole.
    upload.name = file.storagePath.section(u'/', -1);
    upload.bytes = file.bytes;
    upload.originalFilename = file.originalFilename;
    self->m_model->pickedFile = upload;
    // An empty file stays in pickedFile but does not open the review stage.
    if (upload.bytes.isEmpty())
        co_return;
    self->m_model->review(upload, base::fileToBase64String(upload));
    self->rebuild();
}

void ScannerivraaiWidget::shutter()
{
    if (m_shutterBusy)
        return;
    // Without a camera no photo can come: say so at once, as the recorder does without a microphone.
    if (m_noCamera) {
        tapFeedback();
        kit::ivraToast(this, scannerText(QStringLiteral("no_camera")), true);
        return;
    }
    shutterFlow(QPointer<ScannerivraaiWidget>(this));
}

QCoro::Task<> ScannerivraaiWidget::shutterFlow(QPointer<ScannerivraaiWidget> self)
{
    self->tapFeedback();
    // The state is used after the waits even when self is null, so the reference is taken now and
    // the app state must outlive the scanner.
    base::FFAppState &state = self->m_services.state;
    // Only a photo taken for this request counts: an older one is cleared first.
    state.update([&state] {
        state.setPhotoBase64(QString());
        state.setPhotoRequested(true);
    });
    // Its rebuilds hand the request to the camera and show the outcome.
    const kit::BusyScope busy(self.data(), &ScannerivraaiWidget::setShutterBusy, true);

    // The photo is looked for after 1 s, 2.5 s and 4 s. One that arrives at 1.2 s is therefore
    // picked up at 2.5 s, and one that is there at 1 s skips the loop.
    co_await delay(kFirstPhotoWaitMs, self.data());
    for (int wait = 0; wait < 2 && self && state.photoBase64().isEmpty(); ++wait)
        co_await delay(kNextPhotoWaitMs, self.data());

    const QString photo = state.photoBase64();
    // Decoding decides, not the text's length: text that yields no bytes counts as no photo.
    base::FFUploadedFile file = base::base64toFile(photo);
    if (file.bytes.isEmpty()) {
        // No photo in time, or the scanner closed with its camera: withdraw the request, or the
        // next camera would answer it unasked.
        state.setPhotoRequested(false);
        if (self)
            kit::ivraToast(self, scannerText(QStringLiteral("no_photo")), true);
        co_return;
    }
    // No rebuild() is needed here, since the end of the busy scope calls setShutterBusy(), whose
    // rebuild brings up the review stage.
    if (self)
        self->m_model->review(std::move(file), photo);
}

void ScannerivraaiWidget::setShutterBusy(bool busy)
{
    m_shutterBusy = busy;
    rebuild();
}

void ScannerivraaiWidget::retake()
{
    tapFeedback();
    m_model->retake();
    rebuild();
    // The photo is emptied once the capture stage is back, and the second rebuild() syncs that
    // stage with the emptied state.
    m_services.state.setPhotoBase64(QString());
    rebuild();
}

void ScannerivraaiWidget::turbo()
{
    tapFeedback();
    m_model->chooseTurbo();
    rebuild();
}

void ScannerivraaiWidget::reviDodiv()
{
    tapFeedback();
    m_model->chooseReviDodiv();
    rebuild();
}

void ScannerivraaiWidget::close()
{
    tapFeedback();
    popPage(this);
}

void ScannerivraaiWidget::models()
{
    tapFeedback();
    showModelsDialog(this, &m_services.device.haptics());
}

void ScannerivraaiWidget::cropTips()
{
    tapFeedback();
    showCropTipsDialog(this, &m_services.device.haptics());
}

void ScannerivraaiWidget::info()
{
    tapFeedback();
    showExplainerDialog(this, &m_services.device.haptics());
}

void ScannerivraaiWidget::solveTurbo()
{
    tapFeedback();
    m_model->cameraMode = false;
    rebuild();
    // The job gets its own copies of the photo and its text, so a retake during the solve does not
    // change what is being solved. Missing values become empty ones.
    SolveJob job { .model = SolveModel::Turbo,
        .base64 = m_model->photoText.value_or(QString()),
        .photo = m_model->photoFile.value_or(base::FFUploadedFile {}),
        .question = {} };
    // The hooks hold a plain this, so they may be called only while the widget lives.
    SolveHooks hooks {
        .started = [this](const SolveStart &start) { m_model->startRecord = start.record; },
        .replied =
            [this](const SolveReply &reply) {
                m_model->turboResponse.data = reply.answer;
                rebuild();
            },
    };
    solveOnce(QPointer(this), std::move(job), std::move(hooks));
}

void ScannerivraaiWidget::solveDeep()
{
    deepFlow(QPointer<ScannerivraaiWidget>(this));
}

// Does not pass through solveOnce(), so m_solving neither holds this solve back nor is set by it.
// The photo is read from the model before the wait, while self is known to be alive.
QCoro::Task<> ScannerivraaiWidget::deepFlow(QPointer<ScannerivraaiWidget> self)
{
    self->tapFeedback();
    self->m_model->cameraMode = false;
    self->rebuild();
    QCoro::Task<> sheet = SolveComponentWidget::show(self, self->m_services,
        self->m_model->photoText.value_or(QString()), self->m_model->photoFile.value_or(base::FFUploadedFile {}));
    co_await std::move(sheet);
    if (self)
        self->rebuild();
}

// Job and hooks are taken by value because the coroutine outlives its caller. When a solve is
// already running they are dropped and no hook is called.
QCoro::Task<> ScannerivraaiWidget::solveOnce(QPointer<ScannerivraaiWidget> self, SolveJob job, SolveHooks hooks)
{
    if (self->m_solving)
        co_return;
    // Set before the first suspension, so a second tap, which can only arrive later on the event
    // loop, already finds it true.
    self->m_solving = true;
    QPointer<QWidget> owner = self.data();
    (void)co_await runSolve(std::move(owner), self->m_services, std::move(job), std::move(hooks));
    if (self)
        self->m_solving = false;
}

// Gives an empty text also when the capture stage is not on show; submitType() treats both cases
// as nothing typed.
QString ScannerivraaiWidget::questionText() const
{
    ScannerCaptureStage *capture = captureStage();
    return capture ? capture->questionField()->toPlainText() : QString();
}

void ScannerivraaiWidget::submitType()
{
    const QString question = questionText();
    if (question.isEmpty()) {
        if (ui::Messenger *messenger = ui::Messenger::of(this)) {
            messenger->showSnackBar(scannerText(QStringLiteral("empty")),
                { .durationMs = kEmptyMessageMs, .backgroundColor = kit::FlutterFlowTheme::of().primary() });
        }
        return;
    }
    // The question is stored in the app state before the solve starts, whatever its outcome.
    m_services.state.setTypedProblem(question);
    rebuild();
    SolveJob job { .model = SolveModel::Typed, .base64 = {}, .photo = {}, .question = question };
    SolveHooks hooks {
        .started = [this](const SolveStart &start) { m_model->startRecord = start.record; },
        .replied =
            [this](const SolveReply &reply) {
                m_model->typedResponse.success = reply.ok();
                // A reply without an answer resets data, so the answer to an earlier question does
                // not linger.
                m_model->typedResponse.data = reply.answer ? std::optional<Value>(*reply.answer) : std::nullopt;
                rebuild();
            },
    };
    solveOnce(QPointer(this), std::move(job), std::move(hooks));
}

} // namespace ivra::solve
