/*
 * Builds the whiteboard page and keeps its widgets in step with the controller that runs the
 * lesson. Taps go to the controller or start a coroutine, and the controller's change signal comes
 * back through onController(), which handles the wake lock, errors and new steps before it calls
 * sync(). sync() derives nearly all visibility, icons and enabled states from the current state,
 * so other code changes a member and calls it rather than touching widgets. Coroutines hold a
 * QPointer to the page, because it may be destroyed while they are suspended.
 */
#include "whiteboard_page.h"

#include "ask/ask_pill.h"
#include "board_view.h"
#include "page_overlays.h"
#include "page_style.h"
#include "page_texts.h"
#include "page_widgets.h"
#include "replay/replay_sheet.h"
#include "start/start_view.h"
#include "voice/recording_pill.h"
#include "voice/voice_recorder.h"

#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <pdf/api/ivra_pdf.h>

#include <i18n/localizations.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/spinner.h>

#include <ui/device/device.h>
#include <ui/navigation/focus_on_open.h>
#include <ui/overlay/messenger.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

const kit::IvraPressStyle kSharePress { .pressMs = 150, .ringRadius = 22 };

// The statuses in which an answer is still awaited. They keep the screen awake, show the thinking
// dots and disable the mic unless it is recording.
bool waitingStatus(BoardStatus status)
{
    return status == BoardStatus::thinking || status == BoardStatus::listening;
}

// The "Share lesson as PDF" button under a finished board.
class ShareButton final : public kit::IvraPressable {
public:
    ShareButton(QWidget *parent, const QColor &brand)
        : kit::IvraPressable(parent, kSharePress, QStringLiteral("Share lesson as PDF"), nullptr)
        , m_brand(brand)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        // Adds up to 38, and the background's corner radius of 19 is half of that.
        setFixedHeight(9 + 20 + 9);
        auto *row = new QHBoxLayout(this);
        // The label starts after 16 of padding, the 18 px icon and a gap of 8. The icon is no
        // widget but is drawn by paintEvent(), so these numbers must change together with the
        // rectangles there.
        wbSetMargins(row, this, 16 + 18 + 8, 0, 16, 0);
        m_label = wbLabel({}, wbUi(14, brand, 700), this);
        // Lets presses on the text fall through to the button beneath it.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_label);
    }
    void sync(const QString &text, bool busy)
    {
        m_label->setText(text);
        setAccessibleName(text);
        m_busy = busy;
        m_spin->setRunning(busy);
        update();
    }
    [[nodiscard]] QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_brand, 0.1 + 0.06 * press()));
        p.drawRoundedRect(QRectF(rect()), 19, 19);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The 16 px spinner is centred where the 18 px icon was: 17 + 8 and 16 + 9 both give 25
        // from the leading edge, so nothing jumps when an export starts. Painted positions are not
        // mirrored by Qt, hence the separate right-to-left case.
        if (m_busy) {
            const QRectF spot(rtl ? width() - 16 - 17 : 17, (height() - 16) / 2.0, 16, 16);
            kit::paintSpinner(p, spot, m_brand, 2, m_spin->phase());
        } else {
            const QRectF spot(rtl ? width() - 16 - 18 : 16, (height() - 18) / 2.0, 18, 18);
            ui::drawIcon(p, spot, icons::round::kPictureAsPdf, m_brand);
        }
        kit::IvraPressable::paintEvent(event);
    }

private:
    QColor m_brand;
    kit::SpinnerAnimation *m_spin;
    QLabel *m_label;
    bool m_busy = false;
};

// The white pill over the board with the playback buttons. It keeps its shadow's reach around the
// pill as room of its own and paints the shadow first.
class PlaybackPill final : public QWidget {
public:
    explicit PlaybackPill(QWidget *parent)
        : QWidget(parent)
    {
        // As contents margins, the shadow's room is part of the size hint and the buttons' layout
        // stays within the white pill.
        setContentsMargins(room());
    }

    // Also used by placeOverlays(), which has to take this room off again to position the visible
    // pill.
    static QMargins room() { return kit::roundedOut(kit::shadowExtent(shadow())); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF pill = QRectF(contentsRect());
        kit::paintBoxShadows(p, pill, kPillRadius, shadow());
        // Its edge line lies within the pill: the shadow shows right up to the pill.
        p.setClipRect(contentsRect());
        p.setPen(QPen(withAlpha(wbcolor::kDarkText, 0.08), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(pill, kPillRadius, kPillRadius);
    }

private:
    static std::vector<kit::BoxShadow> shadow() { return { { withAlpha(Qt::black, 0.06), QPointF(0, 3), 3, 1 } }; }

    static constexpr double kPillRadius = 22;
};

// Covers the board while a saved lesson opens.
class OpeningCover final : public QWidget {
public:
    OpeningCover(QWidget *parent, const QColor &brand)
        : QWidget(parent)
        , m_brand(brand)
        , m_spin(new kit::SpinnerAnimation(this))
    {
    }
    // Follows the cover's visibility in sync(), so the animation does not run behind a hidden
    // cover.
    void setRunning(bool running) { m_spin->setRunning(running); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), withAlpha(wbcolor::kPaper, 0.7));
        const QRectF spot(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
        kit::paintSpinner(p, spot, m_brand, 2.5, m_spin->phase());
    }
    void mousePressEvent(QMouseEvent *) override { } // the board under it takes no taps

private:
    QColor m_brand;
    kit::SpinnerAnimation *m_spin;
};

} // namespace

OpenRequest &WhiteboardPage::openRequest()
{
    return whiteboardOpenRequest();
}

WhiteboardPage::WhiteboardPage(QWidget *parent, WhiteboardApi &api, Preferences &prefs, const WbDevices &devices,
    backend::AppHandle app, const backend::Session &session, const QColor &brand, MajorSource major)
    : QWidget(parent)
    , m_api(api)
    , m_prefs(prefs)
    , m_devices(devices)
    , m_app(std::move(app))
    , m_session(session)
    , m_major(std::move(major))
    , m_pal(WbPalette::fromBrand(brand))
    , m_c(new WhiteboardController(api, prefs, devices, m_pal, this, nullptr, figures::figureEngine()))
    , m_recorder(new WbVoiceRecorder(this, devices.media))
    , m_recordTicker(this)
{
    setObjectName(QStringLiteral("whiteboard-page"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    // The widgets are built before any signal is connected, since the handlers end in sync(),
    // which uses them all.
    buildHeader(header);
    column->addWidget(header);
    m_boardArea = new QWidget(this);
    buildBoardArea(m_boardArea);
    column->addWidget(m_boardArea, 1);
    auto *bottom = new QWidget(this);
    buildBottomArea(bottom);
    column->addWidget(bottom);

    connect(&openRequest(), &OpenRequest::changed, this, &WhiteboardPage::onOpenRequest);
    // A request made before this page was connected sends it no signal, so the handler also runs
    // once by itself, queued until the constructor has returned.
    QMetaObject::invokeMethod(this, &WhiteboardPage::onOpenRequest, Qt::QueuedConnection);
    connect(m_c, &ChangeNotifier::changed, this, &WhiteboardPage::onController);
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, &WhiteboardPage::onLocale);
    connect(&m_recordTicker, &Timer::timeout, this, &WhiteboardPage::recordTick);
    WbFonts::preload();
    // The board is laid out to its width only once the fonts it measures with are there.
    m_boardArea->installEventFilter(this);
    onLocale();
    (void)m_c->session().refreshRecent();
    sync();
}

WhiteboardPage::~WhiteboardPage()
{
    // The wake lock belongs to the device rather than the page, so it would otherwise stay on
    // after the page is gone.
    if (m_awake)
        m_devices.device.wakeLock().disable();
    m_recordTicker.stop();
    disconnect(m_ampSub);
    // The controller goes first, while the widgets that read it are still whole, telling nobody:
    // not this half-destroyed page, the board or an open history sheet.
    m_c->disconnect();
    // Repaint requests have a notifier of their own, which has to be silenced along with the
    // controller's before the delete.
    m_c->repaint().disconnect();
    delete m_c;
}

bool WhiteboardPage::isAr() const
{
    // Matches by prefix, so a code with a region such as "ar_EG" counts as Arabic too.
    return i18n::FFLocalizations::of().languageCode().startsWith(QStringLiteral("ar"));
}

bool WhiteboardPage::following() const
{
    return m_board->following();
}

void WhiteboardPage::buildHeader(QWidget *host)
{
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(kWbPageLayout.header);
    m_historyButton = new WbRoundIcon(host, icons::round::kHistory, QStringLiteral("History"));
    m_historyButton->setObjectName(QStringLiteral("wb-history-button"));
    // A tap handler cannot await. The coroutine starts at once and goes on after its task object
    // is dropped, which is why the result is cast to void here and in the other handlers.
    m_historyButton->setOnTap([this] { (void)openHistory(); });
    m_newBoard = new WbRoundIcon(host, icons::round::kAdd, QStringLiteral("New board"));
    m_newBoard->setObjectName(QStringLiteral("wb-new-board"));
    m_newBoard->setOnTap([this] { clearBoard(); });
    // The stretches on both sides keep the logo and title centred between the two buttons.
    auto *centre = new QHBoxLayout;
    centre->setSpacing(kWbPageLayout.headerTitleGap);
    centre->addStretch(1);
    centre->addWidget(new WbLogo(host, m_pal.brand, 28, 8, false));
    m_title = wbLabel({}, wbUi(17, wbcolor::kDarkText, 700), host);
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    centre->addWidget(m_title);
    centre->addStretch(1);
    row->addWidget(m_historyButton);
    row->addLayout(centre, 1);
    row->addWidget(m_newBoard);
}

void WhiteboardPage::buildBoardArea(QWidget *host)
{
    // The board and the start view share one grid cell, and sync() shows one of them at a time.
    // The playback pill and the opening cover stay out of the layout and get their geometry from
    // placeOverlays().
    auto *stack = new QGridLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    m_board = new WbBoardView(host, *m_c);
    m_board->setObjectName(QStringLiteral("wb-board"));
    stack->addWidget(m_board, 0, 0);
    // The start view knows nothing of the controller. Its quick actions run the same methods as
    // the header and the ask row, so both ways in behave alike.
    WbStartView::Actions actions;
    actions.snapPhoto = [this] { (void)pickImage(true); };
    actions.uploadFile = [this] { (void)pickFile(); };
    actions.askByVoice = [this] { (void)toggleRecording(); };
    actions.setVoice = [this](const QString &voice) { m_c->playback().setVoice(voice); };
    actions.ask = [this](const QString &idea) { send(idea); };
    actions.seeAll = [this] { (void)openHistory(); };
    actions.open = [this](const QString &id) { (void)open(id); };
    m_start = new WbStartView(host, m_pal.brand, std::move(actions));
    m_start->setObjectName(QStringLiteral("wb-start-view"));
    stack->addWidget(m_start, 0, 0);
    buildPlaybackPill(host);
    auto *cover = new OpeningCover(host, m_pal.brand);
    m_cover = cover;
    m_cover->setObjectName(QStringLiteral("wb-opening-cover"));
    m_cover->hide();
}

void WhiteboardPage::buildPlaybackPill(QWidget *host)
{
    auto *pill = new PlaybackPill(host);
    m_pill = pill;
    m_pill->setObjectName(QStringLiteral("wb-playback-pill"));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(0);
    m_replayIcon = new WbPillIcon(pill, icons::round::kReplay, QStringLiteral("Replay"));
    m_replayIcon->setOnTap([this] { (void)replay(); });
    m_pdfIcon = new WbPillIcon(pill, icons::round::kIosShare, QStringLiteral("PDF"));
    m_pdfIcon->setOnTap([this] { (void)sharePdf(); });
    m_playIcon = new WbPillIcon(pill, icons::round::kPause, QStringLiteral("Pause"));
    m_playIcon->setOnTap([this] { m_c->playback().togglePause(); });
    m_muteIcon = new WbPillIcon(pill, icons::round::kVolumeUp, QStringLiteral("Mute"));
    m_muteIcon->setOnTap([this] { m_c->playback().toggleMute(); });
    m_voiceIcon = new WbPillIcon(pill, icons::round::kMan, QStringLiteral("Teacher's voice"));
    m_voiceIcon->setOnTap([this] { toggleVoice(); });
    for (QWidget *icon : { m_replayIcon, m_pdfIcon, m_playIcon, m_muteIcon, m_voiceIcon })
        row->addWidget(icon);
    m_pill->adjustSize();
}

void WhiteboardPage::buildBottomArea(QWidget *host)
{
    host->setObjectName(QStringLiteral("wb-bottom"));
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(kWbPageLayout.bottom);
    column->setSpacing(0);
    // Each part above the ask row sits in a box that keeps its gap below, shown with the part.
    const auto spaced = [host, column](QWidget *part, int below, Qt::Alignment align) {
        auto *box = new QWidget(host);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, below);
        // From here on the part's parentWidget() is its box. sync() shows and hides that box
        // instead of the part, so the gap goes away with it; a part added without this step would
        // have its whole host hidden.
        part->setParent(box);
        layout->addWidget(part, 0, align);
        column->addWidget(box);
    };
    m_thinking = new WbThinkingDots(host, true);
    m_thinking->setObjectName(QStringLiteral("wb-thinking"));
    m_thinking->setColors(m_pal.brand, wbcolor::kMuted);
    spaced(m_thinking, kWbPageLayout.thinkingBelow, {});
    m_hint = wbLabel({}, wbUi(12, wbcolor::kMuted), host);
    m_hint->setObjectName(QStringLiteral("wb-record-hint"));
    m_hint->setAlignment(Qt::AlignHCenter);
    spaced(m_hint, kWbPageLayout.hintBelow, {});
    m_chip = new WbAttachmentChip(host, m_pal.brand, [this] { setAttachment(std::nullopt); });
    m_chip->setObjectName(QStringLiteral("wb-attachment-chip"));
    spaced(m_chip, kWbPageLayout.chipBelow, Qt::AlignLeading);
    auto *share = new ShareButton(host, m_pal.brand);
    share->setOnTap([this] {
        // The button stays tappable during an export, so the tap is dropped here.
        if (!m_sharing)
            (void)sharePdf();
    });
    m_share = share;
    m_share->setObjectName(QStringLiteral("wb-share"));
    spaced(m_share, kWbPageLayout.shareBelow, Qt::AlignHCenter);

    auto *rowBox = new QWidget(host);
    rowBox->setMaximumWidth(kWbPageLayout.askRowMaxWidth);
    auto *row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kWbPageLayout.askRowGap);
    // Each edit of the text runs sync(), because whether the question can be sent depends on it.
    m_ask = new WbAskPill(rowBox, m_pal.brand,
        { .send = [this] { send(); }, .attach = [this] { (void)showAttachMenu(); }, .edited = [this] { sync(); } });
    m_ask->setObjectName(QStringLiteral("wb-ask-pill"));
    m_recordingPill = new WbRecordingPill(rowBox, m_pal.brand, [this] { (void)stopRecording(false); });
    m_recordingPill->setObjectName(QStringLiteral("wb-recording-pill"));
    m_mic = new WbMicButton(rowBox, m_pal.brand);
    m_mic->setObjectName(QStringLiteral("wb-mic"));
    m_mic->setOnTap([this] { (void)toggleRecording(); });
    // The ask pill and the recording pill have the same stretch and are not shown together, so
    // whichever is visible fills the row beside the mic.
    row->addWidget(m_ask, 1);
    row->addWidget(m_recordingPill, 1);
    row->addWidget(m_mic);
    rowBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Centred by the stretches beside it: an aligned item would keep to its size hint, and the
    // pill would stay as narrow as its hint on a wide window.
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(rowBox, 1);
    centred->addStretch();
    column->addLayout(centred);
}

// ---- life cycle

void WhiteboardPage::onLocale()
{
    // The page knows two languages; any locale that is not Arabic gets English.
    const QString lang = isAr() ? QStringLiteral("ar") : QStringLiteral("en");
    m_c->setLocale(lang);
    // Suggested questions belong to a language. A change from one non-Arabic locale to another
    // keeps them, while a real change drops them, which brings back the built-in ones until the
    // queued load delivers. Queuing also keeps the load out of the constructor, which calls this
    // method.
    if (m_ideasLang != lang) {
        m_ideasLang = lang;
        m_ideas.reset();
        QMetaObject::invokeMethod(
            this, [this] { (void)loadIdeas(); }, Qt::QueuedConnection);
    }
    sync();
}

void WhiteboardPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeOverlays();
}

void WhiteboardPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Resumes just what pauseOffstage() paused; a lesson the student paused stays paused. The
    // status is checked again because it may have changed while the page was hidden, and
    // togglePause() on a lesson that is already playing would stop it.
    if (m_pausedOffstage) {
        m_pausedOffstage = false;
        if (m_c->status() == BoardStatus::paused)
            m_c->playback().togglePause();
    }
}

void WhiteboardPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // By the time the hide event arrives isVisible() is already false, which is what
    // pauseOffstage() tests.
    pauseOffstage();
}

void WhiteboardPage::pauseOffstage()
{
    // A lesson that starts while the tab is away waits too.
    if (isVisible() || m_c->status() != BoardStatus::playing)
        return;
    // This is a toggle, so the check for a playing status above is essential: on a lesson already
    // paused it would start the narration on a hidden page.
    m_c->playback().togglePause();
    m_pausedOffstage = true;
}

bool WhiteboardPage::eventFilter(QObject *watched, QEvent *event)
{
    // The overlays move at once, but the new board width is passed on from the event loop, after
    // the resize has been dealt with. In a run of resizes each one queues its own width, and the
    // last to arrive stands.
    if (watched == m_boardArea && event->type() == QEvent::Resize) {
        placeOverlays();
        const int width = m_boardArea->width();
        QPointer<WhiteboardPage> self(this);
        QMetaObject::invokeMethod(
            this,
            [this, self, width] {
                if (self) {
                    m_c->setWidth(width);
                    m_board->syncHeight();
                }
            },
            Qt::QueuedConnection);
    }
    // The event is observed and not consumed, so the board area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void WhiteboardPage::placeOverlays()
{
    const QSize size = m_pill->sizeHint();
    const QMargins room = PlaybackPill::room();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The pill 6 from the top and 14 from the end, its shadow's room around it.
    const int x = rtl ? 14 - room.left() : m_boardArea->width() - 14 - size.width() + room.right();
    // x and y are those of the widget, shadow room included. In an area 400 wide with a size hint
    // of 220 and a room of 4 on the right, x is 400 - 14 - 220 + 4 = 170; the visible pill then
    // ends at 386, which is 14 from the edge. Below, the + 1 is there because QRect::bottom() is
    // the last row inside the rectangle: a visible pill 40 high gives a top padding of 6 + 40 + 7
    // = 53.
    m_pill->setGeometry(x, 6 - room.top(), size.width(), size.height());
    // The board starts 7 below the pill: on a narrow screen a lesson's title reaches under it.
    m_board->setTopPadding(m_pill->geometry().bottom() + 1 - room.bottom() + 7);
    m_cover->setGeometry(m_boardArea->rect());
    // The cover is raised last, so while a lesson opens it lies over the pill as well and takes
    // its taps.
    m_pill->raise();
    m_cover->raise();
}

void WhiteboardPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), wbcolor::kPaper);
    paintDotGrid(p, size(), withAlpha(wbcolor::kDarkText, 0.07));
}

// ---- controller notifications

void WhiteboardPage::onController()
{
    // The wake lock and the errors come first and sync() last, so the widgets are drawn from the
    // state these steps leave behind.
    syncWakelock();
    showErrors();
    // Before the list has loaded, an empty one says nothing, so no key is taken from it.
    if (m_c->session().recentLoaded()) {
        const QString key = m_c->session().recent().empty() ? QString() : m_c->session().recent().front().id;
        // The first loaded list just sets the key. Later, a different newest lesson, or none at
        // all, means the history has changed and the suggested questions are loaded again.
        if (!m_recentKey) {
            m_recentKey = key;
        } else if (*m_recentKey != key) {
            m_recentKey = key;
            (void)loadIdeas();
        }
    }
    // A new serial means that a step has begun, which turns following back on even if it was off.
    // Other notifications leave the setting alone.
    if (m_c->playback().stepSerial() != m_seenStep) {
        m_seenStep = m_c->playback().stepSerial();
        m_board->setFollowing(true);
    }
    // After the step that notified has started its narration, so the pause holds it.
    if (!isVisible() && m_c->status() == BoardStatus::playing)
        QMetaObject::invokeMethod(this, &WhiteboardPage::pauseOffstage, Qt::QueuedConnection);
    sync();
}

void WhiteboardPage::syncWakelock()
{
    const BoardStatus status = m_c->status();
    // A paused lesson keeps the screen on as well. An empty or finished board lets it sleep.
    const bool awake = waitingStatus(status) || status == BoardStatus::playing || status == BoardStatus::paused;
    // Notifications come far more often than this value changes. Calling the lock just on a change
    // keeps each enable matched by one disable, and the destructor relies on the same flag.
    if (awake == m_awake)
        return;
    m_awake = awake;
    if (awake)
        m_devices.device.wakeLock().enable();
    else
        m_devices.device.wakeLock().disable();
}

void WhiteboardPage::showErrors()
{
    const bool ar = isAr();
    // The error is copied out before it is cleared, and cleared before it is shown, so the next
    // notification does not show it a second time.
    if (const std::optional<BoardError> error = m_c->session().error()) {
        m_c->session().clearError();
        // This code gets a dialog that must be answered instead of a passing toast. In both cases
        // a text that came with the error wins over the built-in one.
        if (error->code == QStringLiteral("care")) {
            (void)showCare(error->title.value_or(wbtext::kCareTitle.pick(ar)),
                error->message.value_or(wbtext::kCareBody.pick(ar)));
        } else {
            const WbErrorToast shown = wbErrorToast(error->code, ar);
            toast(error->message.value_or(shown.text), shown.icon, shown.error, shown.longer);
        }
    }
    const VoiceTrouble &failed = m_c->playback().voiceFailed();
    const VoiceTrouble &blocked = m_c->playback().voiceBlocked();
    // These troubles are not cleared here the way the error is, so the flags keep them from
    // raising a toast on each notification. The last test in the second branch matters once the
    // failure has been shown: its flag then skips the first branch, and a blocked voice would
    // otherwise be announced on top of the failure.
    if (failed.happened && !m_voiceNoticesShown.testFlag(VoiceNotice::failed)) {
        m_voiceNoticesShown.setFlag(VoiceNotice::failed);
        toast(failed.message.value_or(wbtext::kVoiceFailed.pick(ar)), icons::round::kVolumeOff);
    } else if (blocked.happened && !m_voiceNoticesShown.testFlag(VoiceNotice::blocked) && !failed.happened) {
        m_voiceNoticesShown.setFlag(VoiceNotice::blocked);
        toast(blocked.message.value_or(wbtext::kVoiceBlocked.pick(ar)), icons::round::kVolumeOff);
    }
}

// Brings the widgets in line with the current state. It may be called at any time after
// construction and as often as needed, as it reads its state afresh and starts nothing in the
// controller.
void WhiteboardPage::sync()
{
    const bool ar = isAr();
    const BoardStatus status = m_c->status();
    const bool content = m_c->board().hasContent();
    const bool waiting = waitingStatus(status);
    m_title->setText(wbtext::kHeaderTitle.pick(ar));
    m_newBoard->setActive(content);
    m_newBoard->setEnabled(content);

    m_board->setVisible(content);
    m_start->setVisible(!content);
    // The state is gathered only while the start view is showing; behind a board it keeps what it
    // had last.
    if (!content) {
        WbStartState state;
        state.isAr = ar;
        state.status = status;
        state.voice = m_c->playback().voice();
        state.ideas = m_ideas;
        state.ideasLoading = m_ideasLoad != IdeasLoad::idle;
        state.recent = m_c->session().recent();
        state.now = m_devices.clock.now();
        m_start->sync(state);
    }
    m_pill->setVisible(content);
    const bool playable = status == BoardStatus::playing || status == BoardStatus::paused;
    // The play button acts on a lesson that is playing or paused. In other states it is disabled
    // and shows the pause icon.
    m_playIcon->setEnabled(playable);
    m_playIcon->setIcon(status == BoardStatus::paused ? icons::round::kPlayArrow : icons::round::kPause);
    m_playIcon->setAccessibleName(status == BoardStatus::paused ? QStringLiteral("Play") : QStringLiteral("Pause"));
    m_pdfIcon->setEnabled(!m_sharing);
    m_muteIcon->setIcon(m_c->playback().muted() ? icons::round::kVolumeOff : icons::round::kVolumeUp);
    m_muteIcon->setAccessibleName(m_c->playback().muted() ? QStringLiteral("Unmute") : QStringLiteral("Mute"));
    m_voiceIcon->setIcon(
        m_c->playback().voice() == QStringLiteral("female") ? icons::round::kWoman : icons::round::kMan);
    m_cover->setVisible(m_c->session().isOpening());
    // The cast holds because buildBoardArea() stores an OpeningCover in this member; the same goes
    // for the share button below.
    static_cast<OpeningCover *>(m_cover)->setRunning(m_c->session().isOpening());
    placeOverlays();

    // The small dots under the board need content above them. On an empty board the status goes to
    // the start view, which has large dots of its own.
    const bool thinking = content && (waiting || m_c->playback().isWaiting());
    m_thinking->parentWidget()->setVisible(thinking);
    if (thinking)
        m_thinking->setMessages(
            status == BoardStatus::listening ? QStringList { wbtext::kListening.pick(ar) } : wbThinkingMessages(ar));
    const bool recording = this->recording();
    m_hint->parentWidget()->setVisible(recording);
    m_hint->setText(wbtext::kTapMicToSend.pick(ar));
    // Recording hides the chip but keeps the attachment, so it is back when the recording ends.
    m_chip->parentWidget()->setVisible(m_attachment && !recording);
    if (m_attachment)
        m_chip->sync(*m_attachment, ar);
    // A new attachment or a recording means the next question is under way, so the offer to share
    // gives up its place.
    const bool shareShown = status == BoardStatus::finished && content && !m_attachment && !recording;
    m_share->parentWidget()->setVisible(shareShown);
    static_cast<ShareButton *>(m_share)->sync(wbtext::kShare.pick(ar), m_sharing);

    m_ask->setVisible(!recording);
    m_recordingPill->setVisible(recording);
    const bool fileAttached = m_attachment && m_attachment->kind == WbAttachment::Kind::file;
    m_ask->sync(ar, fileAttached, !waiting, canSend());
    m_mic->setRecording(recording);
    // While recording, the mic is also the way to end it, so it must stay enabled even if the
    // status says an answer is awaited.
    m_mic->setEnabled(recording || !waiting);
    // Whole seconds, rounded down: 1999 ms still reads "0:01".
    if (recording)
        m_recordingPill->sync(m_levels, recordedMs() / 1000);
}

// ---- playback pill, replay, PDF

void WhiteboardPage::toggleVoice()
{
    // Whatever is not "female" counts as male, so an empty or unknown voice becomes "female" on
    // the first tap.
    const bool female = m_c->playback().voice() != QStringLiteral("female");
    m_c->playback().setVoice(female ? QStringLiteral("female") : QStringLiteral("male"));
    toast((female ? wbtext::kVoiceNivo : wbtext::kVoiceTarqo).pick(isAr()),
        female ? icons::round::kWoman : icons::round::kMan);
}

void WhiteboardPage::clearBoard()
{
    m_c->session().clear();
    sync();
}

QCoro::Task<> WhiteboardPage::replay()
{
    // A copy, so the sheet's list and the index chosen from it do not shift if the board changes
    // while the sheet is open.
    const std::vector<BoardPart> parts = m_c->board().parts();
    // With one part or none there is nothing to choose, and the replay starts from the beginning
    // without a sheet.
    if (parts.size() < 2) {
        replayFrom(0);
        co_return;
    }
    m_ask->field()->clearFocus();
    QPointer<WhiteboardPage> self(this);
    const std::optional<int> chosen
        = co_await showWbReplaySheet(this, isAr(), m_pal, parts, &m_devices.device.haptics());
    // Closing the sheet without a choice leaves the lesson as it is.
    if (self && chosen)
        replayFrom(*chosen);
}

void WhiteboardPage::replayFrom(int part)
{
    m_c->playback().replayFrom(part);
    // Following may have been off, so it is turned on again before the view is moved to the start
    // of the chosen part.
    m_board->setFollowing(true);
    m_board->revealPartAt(m_c->board().partTop(part), m_c->board().scale());
}

QCoro::Task<> WhiteboardPage::sharePdf()
{
    // Only a laid-out board can be paged: its width is what the export cuts to.
    if (m_sharing || !m_c->board().hasContent() || !m_c->board().layout() || m_c->board().layout()->width <= 0)
        co_return;
    // Set before the first suspension, so a second tap on either PDF button meets the check above.
    // The sync() after it shows the spinner and disables the icon in the pill.
    m_sharing = true;
    sync();
    QPointer<WhiteboardPage> self(this);
    const Result<void> shared = co_await pdf::IvraPdf::shareBoard(
        this, pdf::sharingFrom(m_devices.media, m_devices.device), m_c->board().exportBoard(), m_c->board().title());
    // If the page is gone, its members are too, so neither the flag nor a toast may be touched.
    if (!self)
        co_return;
    if (!shared) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard PDF failed: ") + shared.error().toString());
        toast(wbtext::kPdfFailed.pick(isAr()), icons::round::kPictureAsPdf, true);
    }
    // Reset after success and failure alike; otherwise sharing would stay locked for the rest of
    // the page's life.
    m_sharing = false;
    sync();
}

// ---- toasts and the care dialog

void WhiteboardPage::toast(const QString &text, uint icon, bool error, bool longer)
{
    ui::Messenger *messenger = ui::Messenger::of(this);
    // Without a messenger above the page the text is dropped, so nothing may depend on a toast
    // having been seen.
    if (!messenger)
        return;
    // A new toast replaces the one on screen instead of waiting for it to run out.
    messenger->hideCurrentSnackBar();
    ui::SnackBarOptions options;
    options.durationMs = longer ? kWbToastTimes.longMs : kWbToastTimes.shortMs;
    // The snack bar's own background and padding are taken away, leaving the toast widget to
    // provide the look.
    options.backgroundColor = Qt::transparent;
    // Over the page itself: in the tab shell the window also holds the rail (or the bottom bar).
    const QWidget *host = messenger->host();
    const QRect page(mapTo(host, QPoint()), size());
    const QRect window = host->rect();
    const int side = kWbPageLayout.toastSide;
    // Each margin is the distance from the host's edge to the page's edge plus the toast's own.
    // For a page from 80 to 480 in a host 480 wide and a side of 16, the left margin is 96 and the
    // right one 16. Both right() values are one short of the true edge, which cancels out in the
    // subtraction.
    options.margin = QMargins(page.left() - window.left() + side, 0, window.right() - page.right() + side,
        window.bottom() - page.bottom() + kWbPageLayout.toastAboveBottom);
    options.padding = QMargins();
    auto *content = new WbToast(text, icon, error, m_pal);
    // The toast is created without a parent, so it has no layout direction to inherit and is given
    // the page's.
    content->setLayoutDirection(layoutDirection());
    messenger->showSnackBar(content, options);
}

// Title and body are taken by value because the caller does not wait: its strings are gone while
// the dialog is still open.
QCoro::Task<> WhiteboardPage::showCare(QString title, QString body)
{
    WbAlert alert;
    alert.icon = icons::round::kFavorite;
    alert.iconColor = m_pal.brand;
    alert.title = std::move(title);
    alert.body = std::move(body);
    alert.bodyColor = wbcolor::kDarkText;
    // The single button is the dialog's one action and uses the brand colour.
    alert.actions.push_back({ wbtext::kCareOk.pick(isAr()), m_pal.brand, 700, Value(true) });
    QPointer<WhiteboardPage> self(this);
    co_await wbShowAlert(this, std::move(alert));
    // The student goes on typing where the question was asked.
    if (self)
        ui::focusOnOpen(self->m_ask->field());
}

} // namespace ivra::whiteboard
