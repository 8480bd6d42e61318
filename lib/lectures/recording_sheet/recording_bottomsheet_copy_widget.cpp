/*
 * Runs a lecture recording from the first tap to the lecture page. The start, pause and stop
 * actions change flags in the model and call refresh(), which derives one phase from them and the
 * service's interruption flag, then updates the orb, badge, texts and buttons. A start writes the
 * lecture's document, then starts the service, then the timer; a stop halts the timer, then the
 * service, then writes the final length. The actions are coroutines, so after an await they test a
 * QPointer to the sheet before touching its members. The destructor stops the service whichever
 * way the sheet goes.
 */
#include "recording_bottomsheet_copy_widget.h"

#include "expainerrecording_widget.h"
#include "rec_badge.h"
#include "recorder_orb.h"
#include "recording_texts.h"

#include <lectures/api/recording_sheet.h>

#include <lectures/engine/recording/lecture_recording_service.h>

#include <backend/app_handle.h>
#include <backend/auth/session.h>
#include <base/route_params.h>
#include <i18n/typeface.h>
#include <shell/media/flutter_flow_timer.h>
#include <shell/media/request_permission.h>
#include <shell/router/app_router.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/sheets/confirm.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <media/audio_recorder.h>

#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <core/detached.h>
#include <core/owned_delay.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <lectures/lectures_log.h>

namespace ivra::lectures {

using recording::_notice;
using recording::_x;

namespace {

constexpr double kInfoSize = 38;
constexpr double kTimeSize = 46;
constexpr double kIdleTimeAlpha = 0.55;
constexpr double kButtonHeight = 56;
constexpr double kSheetHeight = 0.93;
constexpr int kSheetMaxWidth = 600; // on wide screens the sheet stays phone-like
constexpr int kSecondaryStretch = 2; // the longer "Stop & make notes" gets the larger share
constexpr int kPrimaryStretch = 3;
// QMargins takes left, top, right, bottom, so only the top inset is the smaller 10.
const QMargins kFrameInsets(18, 10, 18, 18);
const QString kLectureRoute = QStringLiteral("summaryAudioDraft");

// Whole seconds are cut, not rounded: 3,725,999 ms gives 3725 s, so 1 hour, 62 % 60 = 2 minutes
// and 5 seconds, shown as "01:02:05". The width 2 is a minimum, so 100 hours simply take three
// digits.
QString hhmmss(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A quiet pill with one of the idle tips.
class TipChip final : public QLabel {
public:
    TipChip(QWidget *parent, const QString &text)
        : QLabel(text, parent)
    {
        setFont(i18n::ivraFont(13, 700).font);
        setContentsMargins(10, 6, 10, 6);
        // Long translations wrap inside the chip rather than run out of a narrow sheet.
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        QPalette ink = palette();
        ink.setColor(QPalette::WindowText, kit::withAlpha(Qt::white, 0.85));
        setPalette(ink);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // This painter lives in its own block because it must end before QLabel::paintEvent()
            // opens another one on the same widget. The pill is painted first so that the text
            // lies on top.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(kit::withAlpha(Qt::white, 0.18), 1));
            p.setBrush(kit::withAlpha(Qt::white, 0.08));
            // The pen is 1 wide and centred on the outline, so half a pixel of inset keeps the
            // whole line inside the widget. A corner radius of half the height makes the ends
            // round.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        QLabel::paintEvent(event);
    }
};

// The result is a key of the notice table, so it goes through _notice() and not _x(). A code that
// matches neither test gets the general message.
QString startFailureKey(const Error &error)
{
    if (error.code == media::kNoMicrophone)
        return QStringLiteral("no_mic");
    if (error.code == QStringLiteral("permission-denied"))
        return QStringLiteral("denied");
    return QStringLiteral("start_failed");
}

// The title and subtitle keys of a phase.
std::pair<QString, QString> phaseTextKeys(RecordingPhase phase)
{
    // There is no default case, so a compiler that checks enum switches can point out a phase
    // added without texts. Listening leaves the switch and takes the return below it.
    switch (phase) {
    case RecordingPhase::Saving:
        return { QStringLiteral("wait"), QStringLiteral("wait_s") };
    case RecordingPhase::Idle:
        return { QStringLiteral("title"), QStringLiteral("sub") };
    case RecordingPhase::Paused:
        return { QStringLiteral("paused"), QStringLiteral("paused_s") };
    case RecordingPhase::Interrupted:
        return { QStringLiteral("interrupted"), QStringLiteral("interrupted_s") };
    case RecordingPhase::Listening:
        break;
    }
    return { QStringLiteral("listening"), QStringLiteral("listening_s") };
}

} // namespace

// The model is created before the body because buildBody() hands its timerController to the time
// display. The service, session and device are kept as references and have to outlive the sheet.
RecordingBottomsheetCopyWidget::RecordingBottomsheetCopyWidget(
    LectureRecordingService &service, const backend::Session &session, ui::Device &device, QWidget *parent)
    : QWidget(parent)
    , m_service(service)
    , m_session(session)
    , m_device(device)
    , m_model(shell::createModel<RecordingBottomsheetCopyModel>(
          this, [&service] { return std::make_shared<RecordingBottomsheetCopyModel>(service.clock()); }))
{
    connect(&m_service.interrupted(), &ChangeNotifier::changed, this,
        &RecordingBottomsheetCopyWidget::onInterruptedChanged);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *info = new kit::IvraRoundIcon(
        this, kit::kRoundIconStyle, icons::round::kHelpOutline, [this] { openTips(); }, kInfoSize);
    // buildBody() returns a widget without a parent, and it is passed on to the frame here. It
    // also sets the member pointers that refresh() uses, so it has to run before the first
    // refresh.
    m_frame = new kit::IvraSheetFrame(this,
        {
            .child = buildBody(),
            .onClose = [this] { (void)close(); },
            .trailing = info,
            .expand = true,
            .insets = kFrameInsets,
            .haptics = &m_device.haptics(),
        });
    layout->addWidget(m_frame);
    // The labels were created empty and the button row has no buttons yet; this first call fills
    // them for the Idle phase.
    refresh();
    // The answer is not awaited: a refusal shows when the service will not start.
    QMetaObject::invokeMethod(
        this, [this] { (void)shell::requestPermission(&m_device.permissions(), shell::microphonePermission); },
        Qt::QueuedConnection);
}

// A destructor cannot await, so the stop is detached and may still be running when the sheet is
// gone.
RecordingBottomsheetCopyWidget::~RecordingBottomsheetCopyWidget()
{
    // After a normal stop the service is idle already; after "Close" this ends the recording and
    // uploads what is left.
    startDetached(m_service.stop(), lcLectures(), QStringLiteral("Recording stop"));
}

// Creates the fixed widgets once. Later changes go through refresh(), which alters these widgets
// in place and replaces only the contents of m_buttons.
QWidget *RecordingBottomsheetCopyWidget::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_orb = new RecorderOrb(body, kRecorderOrbStyle);
    // The orb is the only item with a stretch factor, so it takes the height the others leave
    // over.
    column->addWidget(m_orb, 1);
    m_badge = new RecBadge(body, kRecBadgeStyle);
    column->addWidget(m_badge, 0, Qt::AlignHCenter);

    m_time = new shell::FlutterFlowTimer(
        {
            .controller = m_model->timerController,
            .getDisplayTime = &hhmmss,
            .onChanged =
                [this](qint64 ms, const QString &, bool) {
                    // Stored on each report, as stopAndMakeNotes() writes this value as the final
                    // length. keepLength() saves interim lengths from the same reports.
                    m_model->timerMilliseconds = ms;
                    keepLength(ms);
                },
            .style = i18n::ivraFont(kTimeSize, 800),
            .textAlign = Qt::AlignCenter,
        },
        body);
    // A clock reads left to right in every language.
    m_time->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_time);

    m_title = kit::sheets::styledLabel(QString(), i18n::ivraFont(22, 800, { .height = 1.2 }), body);
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    m_subtitle = kit::sheets::styledLabel(
        QString(), i18n::ivraFont(14.5, 500, { .color = kit::withAlpha(Qt::white, 0.72), .height = 1.4 }), body);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_subtitle);

    m_tips = new QWidget(body);
    auto *chips = new QHBoxLayout(m_tips);
    chips->setContentsMargins(0, 4, 0, 4);
    chips->setSpacing(8);
    chips->addStretch(1);
    for (const char *key : { "tip1", "tip2", "tip3" })
        chips->addWidget(new TipChip(m_tips, _x(QString::fromLatin1(key))));
    chips->addStretch(1);
    column->addWidget(m_tips);

    m_buttons = new QWidget(body);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(10);
    column->addWidget(m_buttons);
    return body;
}

// Computed afresh on each call and not cached, because the interruption flag belongs to the
// service and can change without any action on the sheet.
RecordingPhase RecordingBottomsheetCopyWidget::phase() const
{
    return recordingPhase(m_model->saving, m_model->started, m_model->paused, m_service.interrupted().value());
}

// Has to follow each change of started, saving, paused or busy, since nothing watches these
// fields. Repeated calls cost little: the button row is left alone unless its key changes.
void RecordingBottomsheetCopyWidget::refresh()
{
    const RecordingPhase now = phase();
    m_orb->setPhase(now);
    if (now == RecordingPhase::Listening)
        m_badge->setKind(RecBadge::Kind::Recording, _x(QStringLiteral("rec")));
    else if (showsAsPaused(now))
        m_badge->setKind(RecBadge::Kind::Paused, _x(QStringLiteral("rec_paused")));
    else
        m_badge->setKind(RecBadge::Kind::None, QString());

    QPalette ink = m_time->palette();
    ink.setColor(QPalette::WindowText, kit::withAlpha(Qt::white, now == RecordingPhase::Idle ? kIdleTimeAlpha : 1));
    m_time->setPalette(ink);

    const auto [title, subtitle] = phaseTextKeys(now);
    m_title->setText(_x(title));
    m_subtitle->setText(_x(subtitle));
    m_tips->setVisible(now == RecordingPhase::Idle);
    rebuildButtons();
}

// Replaces the whole row when the phase or the busy flag has changed. The key joins the phase's
// enum number with 'b' or '-': a pause from Listening goes from "4-" over "2b" to "2-", so the row
// is built anew twice, while a repeated "2-" returns early.
void RecordingBottomsheetCopyWidget::rebuildButtons()
{
    const RecordingPhase now = phase();
    const bool busy = m_model->busy;
    const QString key = QString::number(int(now)) + (busy ? u'b' : u'-');
    if (key == m_buttonsKey)
        return;
    m_buttonsKey = key;
    auto *row = static_cast<QHBoxLayout *>(m_buttons->layout());
    // takeAt() hands over the layout item but leaves the button a child of m_buttons, so both are
    // deleted. It returns null once the row is empty, which ends the loop.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Adapts an action to a plain tap callback. A QCoro task starts running at the call and goes
    // on after its handle is dropped, so an action can outlive both the button and the sheet.
    const auto act = [this](QCoro::Task<> (RecordingBottomsheetCopyWidget::*action)()) {
        return [this, action] { (void)(this->*action)(); };
    };
    // The glowing button's glow lies over the sheet.
    const auto addGlowing = [this, row](kit::IvraGlowButton *button, int stretch) {
        row->addWidget(button, stretch);
        m_frame->shadows().cast(button);
    };
    // Idle needs no busy form of its button, because start() sets started and refreshes before its
    // first await, which moves the phase on.
    if (now == RecordingPhase::Idle) {
        addGlowing(new kit::IvraGlowButton(m_buttons, kit::kGlowButtonStyle,
                       { .label = _x(QStringLiteral("start")),
                           .onTap = act(&RecordingBottomsheetCopyWidget::start),
                           .icon = icons::round::kMic,
                           .height = kButtonHeight }),
            0);
        return;
    }
    // While saving there is nothing to pause or resume, so the row holds only the primary button
    // in its loading state.
    if (now != RecordingPhase::Saving) {
        const QString label = showsAsPaused(now) ? _x(QStringLiteral("resume")) : _x(QStringLiteral("pause"));
        kit::IvraGhostButton::Options secondary {
            .label = label, .height = kButtonHeight, .haptics = &m_device.haptics()
        };
        // While a pause or resume is under way the button stays in place but gets no action, in
        // line with the busy test in pauseOrResume().
        if (!busy)
            secondary.onTap = act(&RecordingBottomsheetCopyWidget::pauseOrResume);
        row->addWidget(new kit::IvraGhostButton(m_buttons, std::move(secondary)), kSecondaryStretch);
    }
    kit::IvraGlowButtonOptions primary { .label = _x(QStringLiteral("stop")), .height = kButtonHeight };
    primary.loading = now == RecordingPhase::Saving;
    // stopAndMakeNotes() does not test busy itself; this condition is what keeps a tap on the
    // button from stopping in the middle of a pause or resume.
    if (!busy && now != RecordingPhase::Saving)
        primary.onTap = act(&RecordingBottomsheetCopyWidget::stopAndMakeNotes);
    // Stretch factors of 2 and 3 split the width that remains after the spacing: of 490 pixels the
    // secondary button gets 196 and this one 294, as far as their own size limits allow.
    addGlowing(new kit::IvraGlowButton(m_buttons, kit::kGlowButtonStyle, std::move(primary)), kPrimaryStretch);
}

// Reads the real child widgets instead of deriving the answer from the phase. Children are listed
// in order of creation, so the pause or resume button comes before the stop button. Other kinds of
// pressable are passed over.
QList<std::pair<QString, bool>> RecordingBottomsheetCopyWidget::buttons() const
{
    QList<std::pair<QString, bool>> shown;
    for (const auto *child : m_buttons->findChildren<kit::IvraPressable *>(Qt::FindDirectChildrenOnly)) {
        if (const auto *glow = qobject_cast<const kit::IvraGlowButton *>(child))
            shown.append({ glow->label(), glow->isActive() });
        else if (const auto *ghost = qobject_cast<const kit::IvraGhostButton *>(child))
            shown.append({ ghost->label(), ghost->isActive() });
    }
    return shown;
}

QString RecordingBottomsheetCopyWidget::timeText() const
{
    return m_time->text();
}

QString RecordingBottomsheetCopyWidget::titleText() const
{
    return m_title->text();
}

void RecordingBottomsheetCopyWidget::openTips()
{
    (void)showRecordingTips(this);
}

// Goes in three steps: write the lecture's document, start the service, start the timer. A failure
// in any step ends in failStart(), which returns the sheet to Idle for another try.
QCoro::Task<> RecordingBottomsheetCopyWidget::start()
{
    if (m_model->started || m_model->saving)
        co_return;
    m_device.haptics().lightImpact();
    // Set before the first await so that a second tap returns at the test above. The phase reads
    // Listening from here on, although the document and the audio are still to come.
    m_model->started = true;
    refresh();
    QPointer self(this);

    const std::optional<firebase::DocumentRef> user = m_session.reference();
    const std::optional<firebase::DocumentRef> made = m_service.newLecture();
    if (!made) {
        // The empty reference tells failStart() that there is no document to remove.
        failStart(backend::appClosed(), {});
        co_return;
    }
    // A local copy lives in the coroutine's frame, so it can still be used for the removal after
    // the sheet and its model are gone.
    const firebase::DocumentRef lecture = *made;
    backend::RecordingRecordFields fields;
    if (user)
        fields.userID = user->toReference();
    fields.time = Timestamp::now();
    // Arguments go in as named values: GCC 12 destroys the temporaries of a co_await expression twice.
    ValueMap data = backend::createRecordingRecordData(fields);
    const Result<void> written = co_await lecture.set(std::move(data));
    if (!self) {
        // Closed while the document was written: nothing will record into it.
        if (written)
            startDetached(lecture.remove(), lcLectures(), QStringLiteral("Lecture removal"));
        co_return;
    }
    if (!written) {
        failStart(written.error(), {});
        co_return;
    }
    fields.time = Timestamp::now();
    // The record is built from the local fields and not read back from the database, which saves a
    // round trip before recording.
    const Result<backend::RecordingRecord> record
        = backend::RecordingRecord::getDocumentFromData(backend::createRecordingRecordData(fields), lecture);
    // keepLength() and stopAndMakeNotes() return early while this is empty, so setting it opens
    // both.
    if (record)
        m_model->recordingRecord = *record;
    m_awake.emplace(m_device.wakeLock());

    firebase::DocumentRef target = lecture;
    // Taken as a local reference because m_service cannot be reached once the sheet is destroyed,
    // and the branch after the await still has to stop the service.
    LectureRecordingService &service = m_service;
    const Result<void> started = co_await service.start(std::move(target));
    if (!self) {
        // Closed while starting: the disposal's stop came before the recording ran.
        startDetached(service.stop(), lcLectures(), QStringLiteral("Recording stop"));
        co_return;
    }
    if (!started) {
        // The document exists by now, so it is passed along for removal, unlike in the two earlier
        // failures.
        failStart(started.error(), lecture);
        co_return;
    }
    // Started only after the service has reported success, so the time spent on the document and
    // the set-up is not counted.
    m_model->timerController->onStartTimer();
    refresh();
}

// Undoes what start() has done so far; the caller must have checked that the sheet still exists.
// The timer needs no reset because each call comes before it is started.
void RecordingBottomsheetCopyWidget::failStart(const Error &error, const firebase::DocumentRef &lecture)
{
    log(lcLectures(), QStringLiteral("Recording start error: ") + error.toString());
    // No empty lecture is left behind.
    if (!lecture.path().isEmpty())
        startDetached(lecture.remove(), lcLectures(), QStringLiteral("Lecture removal"));
    m_awake.reset();
    m_model->started = false;
    m_model->recordingRecord.reset();
    kit::ivraToast(this, _notice(startFailureKey(error)), true);
    // Comes after the flags are cleared, so the phase is Idle again and the start button returns.
    refresh();
}

// Called for each timer report but writes only when 30,000 ms have been added since the last
// write. After a save at 30,040 ms the next one waits for a report of at least 60,040 ms.
void RecordingBottomsheetCopyWidget::keepLength(qint64 ms)
{
    // The stop saves the whole length after these, in the same order of writes.
    if (!m_model->recordingRecord || m_model->saving || ms - m_keptLength < kLengthSaveMs)
        return;
    // Moved on before the detached write finishes; otherwise the reports arriving in the meantime
    // would each send another one.
    m_keptLength = ms;
    startDetached(m_model->recordingRecord->reference().update({ { QStringLiteral("timer"), ms } }), lcLectures(),
        QStringLiteral("Lecture length"));
}

QCoro::Task<> RecordingBottomsheetCopyWidget::pauseOrResume()
{
    if (m_model->busy || m_model->saving || !m_model->started)
        co_return;
    m_device.haptics().lightImpact();
    QPointer self(this);
    // Set before the first await, so a second tap is turned away until this one has finished.
    m_model->busy = true;
    // paused stays false here, so the phase remains Interrupted until the service clears its flag;
    // onInterruptedChanged() then restarts the timer. A recording that is both paused and
    // interrupted takes the other branch and leaves the pause.
    if (m_service.interrupted().value() && !m_model->paused) {
        // Resume while interrupted is a retry at once; the timer waits for the audio.
        refresh();
        co_await m_service.resume();
    } else {
        // The two directions treat the timer differently. A pause stops it before the service is
        // asked, so the time stands still at the tap; a resume starts it only when the service's
        // call has returned.
        const bool pausing = !m_model->paused;
        if (pausing)
            m_model->timerController->onStopTimer();
        m_model->paused = pausing;
        refresh();
        if (pausing) {
            co_await m_service.pause();
        } else {
            co_await m_service.resume();
            if (self)
                m_model->timerController->onStartTimer();
        }
    }
    if (!self)
        co_return;
    // The second refresh is needed because the buttons built while busy have no actions; clearing
    // the flag changes the key and brings them back.
    m_model->busy = false;
    refresh();
}

QCoro::Task<> RecordingBottomsheetCopyWidget::stopAndMakeNotes()
{
    // Not before the lecture's document is written: a stop then would save into no lecture.
    if (!m_model->started || m_model->saving || !m_model->recordingRecord)
        co_return;
    m_device.haptics().lightImpact();
    // These flags change together before refresh() so that the sheet goes straight to Saving,
    // where close() and the other actions return early.
    m_model->started = false;
    m_model->paused = false;
    m_model->saving = true;
    refresh();
    // Stopped before the wait for the service, so the time it takes to finish is not added to the
    // lecture's length.
    m_model->timerController->onStopTimer();
    QPointer self(this);

    const int left = co_await m_service.stop();
    if (!self)
        co_return;
    m_awake.reset();
    // Audio still waiting to be uploaded brings only a notice; the length is saved and the lecture
    // page opened all the same.
    if (left > 0)
        kit::ivraToast(this, _notice(QStringLiteral("pending")));
    const firebase::DocumentRef lecture
        = m_model->recordingRecord ? m_model->recordingRecord->reference() : firebase::DocumentRef();
    // Replaces the interim length from keepLength() with the last one the timer reported.
    ValueMap notes { { QStringLiteral("summarized"), false }, { QStringLiteral("timer"), m_model->timerMilliseconds } };
    const Result<void> updated = co_await lecture.update(std::move(notes));
    if (!self)
        co_return;
    // The sheet closes here too, but the lecture page is not opened.
    if (!updated) {
        log(lcLectures(), QStringLiteral("Recording save error: ") + updated.error().toString());
        kit::ivraToast(this, _notice(QStringLiteral("not_saved")), true);
        kit::sheets::closeOwnRoute(this);
        co_return;
    }
    co_await delay(kNavigateDelayMs, self.data());
    if (!self)
        co_return;
    // Looked up while the sheet is still in place, since it may no longer lead to a router once
    // its route is closed.
    ui::Router *router = shell::routerFor(this);
    kit::sheets::closeOwnRoute(this);
    if (!router)
        co_return;
    // The reference travels as an encoded parameter. If it cannot be encoded, the page is pushed
    // with an empty query.
    ui::ParameterList query;
    if (const std::optional<QString> encoded
        = base::serializeParam(Value(lecture.toReference()), base::ParamType::DocumentReference))
        query.append({ QStringLiteral("camelCase"), *encoded });
    (void)router->pushNamed(kLectureRoute, std::move(query));
}

// Only closes the route; the recording itself is ended by the destructor. While saving it does
// nothing, so the final write and the move to the lecture page can finish.
QCoro::Task<> RecordingBottomsheetCopyWidget::close()
{
    if (m_model->saving)
        co_return;
    m_device.haptics().lightImpact();
    QPointer self(this);
    // The question is asked only once a start has been made. Recording goes on while it is open,
    // and declining leaves the flags as they were.
    if (m_model->started) {
        kit::IvraConfirmOptions question {
            .title = _x(QStringLiteral("leave")),
            .message = _x(QStringLiteral("leave_s")),
            .icon = icons::round::kMicOff,
            .confirmLabel = _x(QStringLiteral("close")),
            .cancelLabel = _x(QStringLiteral("keep")),
            .danger = true,
            .haptics = &m_device.haptics(),
        };
        const bool leave = co_await kit::ivraConfirm(this, std::move(question));
        if (!self || !leave)
            co_return;
    }
    refresh();
    kit::sheets::closeOwnRoute(this);
}

void RecordingBottomsheetCopyWidget::onInterruptedChanged()
{
    // In these states the interruption flag cannot alter the phase, as recordingPhase() tests it
    // last, so no refresh is needed. The return also keeps a paused timer from starting when the
    // microphone comes back.
    if (!m_model->started || m_model->paused || m_model->saving)
        return;
    // The time does not count the stretches without audio.
    if (m_service.interrupted().value())
        m_model->timerController->onStopTimer();
    else
        m_model->timerController->onStartTimer();
    refresh();
}

// The three pointers are dereferenced when the sheet is built, so they must not be null and must
// stay valid as long as the sheet lives.
QCoro::Task<> showRecordingSheet(
    QWidget *context, LectureRecordingService *recorder, const backend::Session *session, ui::Device *device)
{
    ui::SheetOptions options;
    options.heightFraction = kSheetHeight;
    options.scrollControlled = true;
    // Without dragging, a swipe cannot take the sheet away past the question that close() asks.
    options.enableDrag = false;
    options.backgroundColor = Qt::transparent;
    options.maxWidth = kSheetMaxWidth;
    // The pointers are captured by value because the builder is called from within
    // showModalBottomSheet() and not here.
    const ui::WidgetBuilder builder
        = [recorder, session, device] { return new RecordingBottomsheetCopyWidget(*recorder, *session, *device); };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::lectures
