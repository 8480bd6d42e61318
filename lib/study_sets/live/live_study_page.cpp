/*
 * Turns the session's signals into one of three views inside a cross-fading switcher. A change
 * goes to render(), which compares key() with the key on show, builds a new widget when they
 * differ and otherwise refreshes the present one in place. Upload progress and the ticker take a
 * shorter path, straight to updateWaiting(). The session holds the facts (items made, error,
 * progress), while the page holds the tick count, the device holds and guarded pointers into the
 * view it built last.
 */
#include "live_study_page.h"

#include "live_texts.h"
#include "live_visuals.h"

#include <study_sets/api/live.h>

#include <i18n/typeface.h>
#include <shell/router/app_router.h>
#include <shell/router/ff_parameters.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/errors.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/animation/curves.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace ivra::study {

namespace {

constexpr QColor kLivePage = kit::kDeepNavy;
constexpr int kWideScreen = 700;

// The icon is aligned to the top so that it stays beside the first line when the text wraps. The
// row has no parent yet; the layout it is added to adopts it.
QWidget *note(uint icon, const QColor &tint, const QString &text)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(kit::sheets::iconLabel(icon, 18, tint, row), 0, Qt::AlignTop);
    layout->addWidget(kit::sheets::styledLabel(text,
                          i18n::ivraFont(13.5, 500, { .color = kit::withAlpha(Qt::white, 0.8), .height = 1.4 }), row),
        1);
    return row;
}

// A column of at most maxWidth, centred in a full-width box.
QWidget *centredColumn(QWidget *child, int maxWidth)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    child->setMaximumWidth(maxWidth);
    // An aligned widget would get only its size hint; stretches either side centre it instead.
    row->addStretch();
    // The child alone has a stretch factor, so it grows first and the side stretches share what
    // its maximum leaves: a 900 px box with maxWidth 640 leaves 130 on each side, while a 400 px
    // box gives the child all 400.
    row->addWidget(child, 1);
    row->addStretch();
    return box;
}

} // namespace

// Members are initialised in the order the class declares them, so m_id is already filled when the
// session is made from it. Keep m_id declared before m_session; id itself has been moved from by
// then.
IvraLiveStudyPage::IvraLiveStudyPage(
    QWidget *parent, bool quiz, QString id, LiveSessionContext context, StudyServices services)
    : QWidget(parent)
    , m_services(services)
    , m_id(std::move(id))
    , m_session(new IvraLiveSession(this, quiz, m_id, IvraLive::take(m_id), std::move(context), services.clock))
    , m_awake(services.device.wakeLock())
    , m_ticker(new Timer(this))
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_switcher(new ui::CrossFadeSwitcher(this, kSwitchMs, ui::Curves::easeOutCubic, ui::Curves::easeIn))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kLivePage);
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_switcher);
    // Paired with the destructor, so the id counts as on screen for as long as this page exists.
    IvraLive::setOnScreen(m_id, true);

    // Upload progress bypasses render(), since it can alter the waiting view's texts and orb but
    // not which view is due.
    connect(m_session, &IvraLiveSession::changed, this, &IvraLiveStudyPage::render);
    connect(m_session, &IvraLiveSession::progressed, this, &IvraLiveStudyPage::updateWaiting);
    connect(m_session, &IvraLiveSession::uploaded, this, &IvraLiveStudyPage::onUploaded);
    connect(m_session, &IvraLiveSession::failed, this, &IvraLiveStudyPage::onFailed);
    connect(m_session, &IvraLiveSession::holdingChanged, this, &IvraLiveStudyPage::onHoldingChanged);
    connect(m_session, &IvraLiveSession::firstItems, this, [this] { m_services.device.haptics().mediumImpact(); });
    connect(m_session, &IvraLiveSession::shortSet, this, [this](int made) {
        const bool quiz = m_session->quiz();
        kit::ivraToast(this,
            liveText(quiz ? QStringLiteral("short_q") : QStringLiteral("short_c"), m_session->lecture(),
                QStringLiteral("n"), QString::number(made)));
    });
    connect(m_session, &IvraLiveSession::endedWithWhatWasMade, this, [this](int made) {
        const bool quiz = m_session->quiz();
        kit::ivraToast(this,
            liveText(quiz ? QStringLiteral("rest_q") : QStringLiteral("rest_c"), false, QStringLiteral("n"),
                QString::number(made)),
            true);
    });

    m_ticker->setInterval(kTickMs);
    // Each tick moves the status line to its next wording. Once items exist the timer still fires
    // but changes nothing, because the player has replaced the waiting view.
    connect(m_ticker, &Timer::timeout, this, [this] {
        if (m_session->made() > 0)
            return;
        ++m_tick;
        updateWaiting();
    });
    m_ticker->start();
    // Puts up the first view now instead of waiting for the session to signal.
    render();
}

IvraLiveStudyPage::~IvraLiveStudyPage()
{
    IvraLive::setOnScreen(m_id, false);
}

void IvraLiveStudyPage::resizeEvent(QResizeEvent *)
{
    // The backdrop is outside the layout, so it has to be sized here, and lowered so that it stays
    // behind the switcher.
    m_backdrop->setGeometry(rect());
    m_backdrop->lower();
}

QWidget *IvraLiveStudyPage::build(const shell::FFParameters &params, LiveSessionContext context, StudyServices services)
{
    const Value kind = params.getParam(QStringLiteral("kind"), base::ParamType::String).value();
    const Value id = params.getParam(QStringLiteral("id"), base::ParamType::String).value();
    return new IvraLiveStudyPage(
        nullptr, kind.toString() != QLatin1String("cards"), id.toString(), std::move(context), services);
}

bool IvraLiveStudyPage::isOnScreen(const QString &id)
{
    return IvraLive::isOnScreen(id);
}

// Items outrank an error: a session that fails after making some keeps its player, and the failure
// view appears only when nothing was made.
IvraLiveStudyPage::View IvraLiveStudyPage::view() const
{
    if (m_session->made() > 0)
        return View::Player;
    return m_session->error() ? View::Failed : View::Waiting;
}

QWidget *IvraLiveStudyPage::currentView() const
{
    return m_switcher->currentChild();
}

QString IvraLiveStudyPage::statusLine() const
{
    const bool lecture = m_session->lecture();
    if (m_session->isUploading()) {
        // Clamped because the figure is shown to the student: 0.456 reads as 46, and a progress
        // slightly above 1 still reads as 100.
        const int percent = int(std::lround(std::clamp(m_session->progress() * 100, 0.0, 100.0)));
        return liveText(QStringLiteral("uploading"), lecture, QStringLiteral("p"), QString::number(percent));
    }
    // Tested after the upload, so a running upload shows its percentage even if the session also
    // reports no answer.
    if (m_session->unanswered())
        return liveText(QStringLiteral("unreached"));
    const char16_t *const writing[2][3] = { { u"c1", u"c2", u"c3" }, { u"q1", u"q2", u"q3" } };
    const char16_t *const reading[3] = { u"r1", u"r2", u"r3" };
    // The three wordings take turns: at tick 4 the step is 1, which gives "q2" for a quiz being
    // written, "c2" for cards, and "r2" in any status other than "writing".
    const int step = m_tick % 3;
    const char16_t *key = m_session->document().status == QLatin1String("writing")
        ? writing[m_session->quiz() ? 1 : 0][step]
        : reading[step];
    return liveText(QString::fromUtf16(key), lecture);
}

void IvraLiveStudyPage::onHoldingChanged(bool holding)
{
    // The hold lasts as long as the object inside the optional. A second emplace would end the old
    // hold before starting the new one, and reset() ends it without a successor.
    if (holding)
        m_background.emplace(m_services.device.backgroundTime());
    else
        m_background.reset();
}

void IvraLiveStudyPage::onUploaded()
{
    // The toast is for files, which have to be uploaded before the student may leave; a lecture
    // can be left from the start.
    if (m_session->lecture())
        return;
    m_services.device.haptics().lightImpact();
    kit::ivraToast(this, liveText(QStringLiteral("left_toast")));
    // Remembered so that onFailed() can withdraw this very toast.
    if (const ui::Messenger *messenger = ui::Messenger::of(this))
        m_leftToast = messenger->currentSnackBar();
}

void IvraLiveStudyPage::onFailed()
{
    // "Upload done" beside the failure would tell the student two things at once.
    ui::Messenger *messenger = ui::Messenger::of(this);
    // Another message may have taken its place since, so the bar is hidden only if it is still the
    // one onUploaded() showed. m_leftToast is null if that bar has been destroyed.
    if (messenger && m_leftToast && messenger->currentSnackBar() == m_leftToast)
        messenger->hideCurrentSnackBar();
}

// Names the view for the switcher. Two states with the same key share one widget, so a new kind of
// view needs a key of its own here and a branch in render().
QString IvraLiveStudyPage::key() const
{
    switch (view()) {
    case View::Player:
        return m_session->quiz() ? QStringLiteral("quiz") : QStringLiteral("cards");
    case View::Failed:
        return QStringLiteral("fail");
    case View::Waiting:
        break;
    }
    return QStringLiteral("warm");
}

void IvraLiveStudyPage::render()
{
    const QString wanted = key();
    // Rebuilding only on a new key keeps the present widget, and with it whatever the student has
    // done in the player, while the document goes on changing.
    if (m_switcher->currentKey() != wanted) {
        QWidget *next = nullptr;
        if (wanted == QLatin1String("warm"))
            next = buildWaiting();
        else if (wanted == QLatin1String("fail"))
            next = buildFailure();
        else
            next = buildPlayer();
        // The new view was built from the session's present values, so it needs no update after
        // this.
        m_switcher->setChild(next, wanted);
        return;
    }
    if (view() == View::Player)
        updatePlayer();
    else if (view() == View::Waiting)
        updateWaiting();
}

// Builds the parts that stay fixed and leaves the changing ones to updateWaiting(), which reaches
// them through m_orb, m_status and m_departure. All three must be set before the call near the
// end.
QWidget *IvraLiveStudyPage::buildWaiting()
{
    const bool quiz = m_session->quiz();
    const bool lecture = m_session->lecture();
    const std::optional<IvraLiveRequest> &request = m_session->request();
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 10, 16, 0);
    top->setSpacing(12);
    top->addWidget(new kit::IvraRoundIcon(
        view, kit::kRoundIconStyle, icons::round::kClose, [this] { close(); }, 44));
    QLabel *title = kit::sheets::styledLabel(
        liveText(quiz ? QStringLiteral("quiz_t") : QStringLiteral("cards_t")), i18n::ivraFont(20, 800), view);
    title->setWordWrap(false);
    top->addWidget(title, 1);
    column->addLayout(top);

    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(20, 18, 20, 24);
    list->setSpacing(0);
    m_orb = new LiveOrb(body, quiz ? icons::round::kQuiz : icons::round::kStyle);
    list->addWidget(m_orb, 0, Qt::AlignHCenter);
    list->addSpacing(22);
    m_status = kit::sheets::styledLabel(statusLine(), i18n::ivraFont(18, 800), body);
    // Wraps: the longer lines (the server out of reach) take two on a phone.
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumHeight(30);
    list->addWidget(m_status);
    // The request is optional, so without one, or with an empty title, the pill and its spacing
    // are left out.
    if (request && !request->title.isEmpty()) {
        list->addSpacing(10);
        auto *pill = new QWidget(body);
        pill->setObjectName(QStringLiteral("livePill"));
        // The id selector keeps the border and background on the pill itself; a bare rule would
        // also apply to the icon and label inside it.
        pill->setStyleSheet(QStringLiteral("#livePill { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                .arg(kit::cssColour(kit::whiteAt(26)), kit::cssColour(kit::whiteAt(41))));
        auto *pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(12, 6, 12, 6);
        pillRow->setSpacing(6);
        pillRow->addWidget(kit::sheets::iconLabel(
            lecture ? icons::round::kMic : icons::round::kDescription, 15, kit::withAlpha(Qt::white, 0.8), pill));
        const i18n::IvraTextStyle pillStyle = i18n::ivraFont(12.5, 600, { .color = kit::withAlpha(Qt::white, 0.85) });
        // Elided at 240 px and kept from wrapping, so a long title cannot widen the pill beyond a
        // phone's column.
        QLabel *name = kit::sheets::styledLabel(
            ui::elidedText(pill, QFontMetricsF(pillStyle.font), request->title, 240, ui::Elision::Expected), pillStyle,
            pill);
        name->setWordWrap(false);
        pillRow->addWidget(name);
        list->addWidget(pill, 0, Qt::AlignHCenter);
    }
    list->addSpacing(26);
    list->addWidget(new LiveSkeleton(body, quiz));
    list->addSpacing(22);
    list->addWidget(note(
        icons::round::kBolt, kit::kGold, liveText(quiz ? QStringLiteral("appear_q") : QStringLiteral("appear_c"))));
    list->addSpacing(10);
    // An empty holder that keeps the note's place in the column, so updateWaiting() can swap the
    // note without disturbing its neighbours.
    auto *departure = new QWidget(body);
    auto *departureLayout = new QVBoxLayout(departure);
    departureLayout->setContentsMargins(0, 0, 0, 0);
    list->addWidget(departure);
    list->addStretch(1);
    m_departure = departure;

    auto *scroll = new kit::IvraScrollArea(view);
    // The width is read once, when the view is built: a page 820 px wide gets a column of up to
    // 640, and one of 390 px falls under the 520 limit and uses its full width.
    scroll->setContent(centredColumn(body, width() >= kWideScreen ? 640 : 520));
    column->addWidget(scroll, 1);
    updateWaiting();
    return view;
}

void IvraLiveStudyPage::updateWaiting()
{
    // Progress can arrive while another view is up. The orb, the status label and the departure
    // holder belong to the same waiting view, so this check stands for all three.
    if (!m_status)
        return;
    m_status->setText(statusLine());
    const IvraLiveSession &session = *m_session;
    const bool lecture = session.lecture();
    // No value means there is no fraction to show, which is the case whenever nothing is being
    // uploaded.
    m_orb->setFraction(session.isUploading() ? std::optional<double>(session.progress()) : std::nullopt);
    // The departure note: a lecture can always be left; a file once it is uploaded.
    const bool stay = !lecture && (session.isUploading() || (!session.sent() && !session.seen() && !session.error()));
    // A file at 40% of its upload gets "stay" with the amber cloud; once it has been sent and the
    // upload is over, the same call gives the "left" text with the mint bell.
    const QString text = lecture || !stay
        ? liveText(session.quiz() ? QStringLiteral("left_q") : QStringLiteral("left_c"), lecture)
        : liveText(QStringLiteral("stay"));
    QLayout *holder = m_departure->layout();
    // Taking an item out of a layout leaves its widget alive and still a child of the holder, so
    // both are deleted, the widget first because it is reached through the item. Without this the
    // old notes would pile up.
    if (QLayoutItem *old = holder->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    holder->addWidget(note(
        stay ? icons::round::kCloudUpload : icons::round::kNotificationsActive, stay ? kit::kAmber : kit::kMint, text));
}

QWidget *IvraLiveStudyPage::buildFailure()
{
    auto *view = new QWidget;
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(20, 20, 20, 20);
    // This stretch and the one at the end centre the card vertically.
    outer->addStretch(1);
    // Paints its button's glow over its face.
    auto *card = new kit::ShadowHolder;
    // Qt does not paint a style sheet's background on a plain QWidget subclass without this
    // attribute.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setObjectName(QStringLiteral("liveFailCard"));
    card->setStyleSheet(QStringLiteral("#liveFailCard { background: white; border-radius: 26px; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(0);
    auto *circle = new QLabel(card);
    circle->setFixedSize(64, 64);
    circle->setAlignment(Qt::AlignCenter);
    // A radius of 32 is half the fixed 64 px side, which makes the label a full circle.
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: 32px;")
                              .arg(kit::cssColour(kit::withAlpha(kit::kDanger, 26 / 255.0))));
    // Drawn at the screen's pixel ratio so that the icon stays sharp on dense displays.
    circle->setPixmap(
        ui::iconPixmap(icons::round::kSentimentDissatisfied, 34, kit::kDanger, false, devicePixelRatioF()));
    column->addWidget(circle, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    QLabel *title = kit::sheets::styledLabel(
        liveText(QStringLiteral("fail_t")), i18n::ivraFont(20, 800, { .color = kit::kNavy }), card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    QLabel *message = kit::sheets::styledLabel(kit::IvraErrors::message(this, m_session->error()),
        i18n::ivraFont(15, 500, { .color = kit::kGrey, .height = 1.45 }), card);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    column->addSpacing(20);
    // Retry is offered only for a session started here; otherwise closing is the one way on.
    if (m_session->startedHere()) {
        auto *tryAgain = new kit::IvraGlowButton(card, kit::kGlowButtonStyle,
            {
                .label = liveText(QStringLiteral("try")),
                .onTap = [this] { retry(); },
                .icon = icons::round::kRefresh,
                .height = 54,
                .color = kit::kNavy,
                .textColor = Qt::white,
            });
        column->addWidget(tryAgain);
        card->shadows().cast(tryAgain);
        column->addSpacing(10);
    }
    auto *closeButton = new QPushButton(liveText(QStringLiteral("close")), card);
    closeButton->setFlat(true);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setFont(i18n::ivraFont(15, 700).font);
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }").arg(kit::cssColour(kit::kIndigo)));
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    column->addWidget(closeButton, 0, Qt::AlignHCenter);
    outer->addWidget(centredColumn(card, 460));
    outer->addStretch(1);
    return view;
}

// A QCoro task starts running when called, so the button can drop the returned task and the work
// still goes ahead. Nothing after the co_await touches the page. The view is not switched here:
// that happens when the session's change reaches render().
QCoro::Task<> IvraLiveStudyPage::retry()
{
    m_services.device.haptics().lightImpact();
    // Starts the wordings again from the first.
    m_tick = 0;
    co_await m_session->retry();
}

// Goes back when there is a page beneath, and otherwise opens a named route, so a page opened
// directly still has somewhere to go. Without a router only the tap is felt.
void IvraLiveStudyPage::close()
{
    m_services.device.haptics().lightImpact();
    ui::Router *router = shell::routerFor(this);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->goNamed(QStringLiteral("quizzpage2"));
}

} // namespace ivra::study
