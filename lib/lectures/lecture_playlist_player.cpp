/*
 * Shows the lecture's audio card and passes its input to the engine, which holds the playback
 * state. Control runs in a loop: the buttons and the slider call the engine, its changed signal
 * calls refresh(), and refresh() copies the engine's state back into the widgets. Two outside
 * events reach the engine too: the app going to the background, and another page covering this
 * one, which a timer polls for. The controls and the error row share the card, and refresh() shows
 * one or the other.
 */
#include "lecture_playlist_player.h"

#include "engine/lecture_player_engine.h"

#include <lectures/lectures_log.h>

#include <core/detached.h>
#include <ui/device/app_lifecycle.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/kit/slider_parts.h>
#include <ui_kit/kit/spinner.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

constexpr int kSkipSeconds = 10;
constexpr int kRoundButtonSize = 44;
constexpr int kSpinnerBox = 19;
constexpr double kSpinnerStroke = 2.2;
constexpr kit::IvraPressStyle kPress = { .ringRadius = kit::IvraPressStyle::kRound };

QFont sized(int pixels, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The page's route is the topmost full page of its navigator: dialogs and sheets over it do
// not count. True outside any route.
bool isTopPage(const QWidget *widget)
{
    const ui::Route *route = ui::Route::of(widget);
    if (!route || !route->navigator())
        return true;
    // Walks from the top down, and the first full page decides. With a home page, the lecture page
    // and a dialog on top, the dialog is skipped and the lecture page is found, so the result is
    // true; a full page above it makes it false.
    const auto &routes = route->navigator()->routes();
    for (auto it = routes.crbegin(); it != routes.crend(); ++it)
        if ((*it)->isPage())
            return *it == route;
    // A navigator without a full page counts as not covered, so watchRoute() sees no change.
    return true;
}

// An icon button that paints its glyph, named after it; the round one fills a circle and can
// show a spinner.
class IconButton : public kit::IvraPressable {
public:
    IconButton(QSize size, uint icon, QColor color, QWidget *parent)
        : kit::IvraPressable(parent, kPress, kit::iconName(icon), nullptr)
        , m_icon(icon)
        , m_color(std::move(color))
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn in a box of 27 by 27 pixels, moved so that its centre falls on the button's,
        // whatever the button's size.
        const QRectF box(QPointF(0, 0), QSizeF(27, 27));
        ui::drawIcon(painter, box.translated(rect().center() - box.center()), m_icon, m_color);
    }

    uint m_icon;
    QColor m_color;
};

} // namespace

class LecturePlaylistPlayer::RoundButton final : public kit::IvraPressable {
public:
    RoundButton(QColor fill, QWidget *parent)
        : kit::IvraPressable(parent, kPress, kit::iconName(icons::round::kPlayArrow), nullptr)
        , m_fill(std::move(fill))
        , m_spinner(new kit::SpinnerAnimation(this))
    {
        setFixedSize(kRoundButtonSize, kRoundButtonSize);
    }
    // Takes the engine's state and repaints. It hides QWidget::show(), so a call through a
    // RoundButton needs both arguments.
    void show(bool busy, bool playing)
    {
        m_busy = busy;
        m_playing = playing;
        m_spinner->setRunning(busy);
        // Named for what a press does, as the icon shows it.
        setAccessibleName(kit::iconName(playing ? icons::round::kPause : icons::round::kPlayArrow));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawEllipse(rect());
        // Taken from a QRectF, which gives 22 for a 44 pixel button; the integer QRect::center()
        // would give 21 and put the glyph off the middle.
        const QPointF centre = QRectF(rect()).center();
        // Busy wins over playing: the spinner replaces the glyph, while the accessible name still
        // says play or pause.
        if (m_busy) {
            const QRectF box(centre - QPointF(kSpinnerBox / 2.0, kSpinnerBox / 2.0), QSizeF(kSpinnerBox, kSpinnerBox));
            kit::paintSpinner(painter, box, Qt::white, kSpinnerStroke, m_spinner->phase());
            return;
        }
        const QRectF box(centre - QPointF(14, 14), QSizeF(28, 28));
        ui::drawIcon(painter, box, m_playing ? icons::round::kPause : icons::round::kPlayArrow, Qt::white);
    }

private:
    QColor m_fill;
    kit::SpinnerAnimation *m_spinner;
    bool m_busy = false;
    bool m_playing = false;
};

LecturePlaylistPlayer::LecturePlaylistPlayer(
    LecturePlayerInputs inputs, LecturePlayerContext context, ui::AppLifecycle &lifecycle, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_engine(new LecturePlayerEngine(this, std::move(context)))
    , m_routeWatcher(this)
{
    setFixedHeight(m_inputs.height);
    // Must come before refresh() and the engine's signals, which write into the widgets made here.
    build();
    connect(m_engine, &LecturePlayerEngine::changed, this, &LecturePlaylistPlayer::refresh);
    connect(&lifecycle, &ui::AppLifecycle::stateChanged, this, [this](ui::AppLifecycleState state) {
        // Inactive alone (a system overlay) keeps playing.
        if (state == ui::AppLifecycleState::Paused || state == ui::AppLifecycleState::Hidden)
            m_engine->pauseForBackground();
    });
    connect(&m_routeWatcher, &Timer::timeout, this, &LecturePlaylistPlayer::watchRoute);
    // Waits for the event loop, so that the code creating the player can finish placing it before
    // its route is looked up. This first reading is what watchRoute() compares with.
    singleShot(0, this, [this] {
        m_routeWasCurrent = isTopPage(this);
        m_routeWatcher.start(kRouteWatchMs);
    });
    // The lengths go in before the URLs, so the engine already has them when the list arrives.
    m_engine->setInputs(m_inputs.totalSeconds, m_inputs.chunkSeconds);
    m_engine->setUrls(m_inputs.audioUrls);
    // Fills the widgets once, even if the engine has signalled no change yet.
    refresh();
}

LecturePlaylistPlayer::~LecturePlaylistPlayer() = default;

void LecturePlaylistPlayer::setAudioUrls(const QStringList &urls)
{
    m_inputs.audioUrls = urls;
    // The list is not compared here: the page calls this for later records even when their URLs
    // are unchanged.
    m_engine->setUrls(urls);
}

void LecturePlaylistPlayer::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);

    m_controls = new QWidget(this);
    auto *column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addStretch();
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_title = new QLabel(m_controls);
    m_title->setFont(sized(16, QFont::DemiBold));
    // Lets the layout make the label narrower than its text, so a long title is cut off instead of
    // pushing the buttons out of the card.
    m_title->setMinimumWidth(1);
    m_time = new QLabel(m_controls);
    // "elapsed / total" reads left to right in every language.
    m_time->setLayoutDirection(Qt::LeftToRight);
    texts->addWidget(m_title);
    texts->addWidget(m_time);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    auto *back = new IconButton(QSize(38, 44), icons::round::kReplay10, m_inputs.accentColor, m_controls);
    connect(back, &QAbstractButton::clicked, this, [this] { m_engine->skipSeconds(-kSkipSeconds); });
    row->addWidget(back);
    row->addSpacing(6);
    m_playButton = new RoundButton(m_inputs.accentColor, m_controls);
    connect(m_playButton, &QAbstractButton::clicked, this,
        [this] { startDetached(m_engine->togglePlayback(), lcLectures(), QStringLiteral("Play or pause")); });
    row->addWidget(m_playButton);
    row->addSpacing(6);
    auto *forward = new IconButton(QSize(38, 44), icons::round::kForward10, m_inputs.accentColor, m_controls);
    connect(forward, &QAbstractButton::clicked, this, [this] { m_engine->skipSeconds(kSkipSeconds); });
    row->addWidget(forward);
    column->addLayout(row);

    m_slider = new QSlider(Qt::Horizontal, m_controls);
    // Keeps arrow keys from moving the handle. Such a move emits none of the three signals
    // connected below, so the engine would not learn of it.
    m_slider->setFocusPolicy(Qt::NoFocus);
    connect(m_slider, &QSlider::sliderPressed, this, [this] { m_engine->beginSliderSeek(); });
    connect(m_slider, &QSlider::sliderMoved, this, [this](int value) { m_engine->updateSliderSeek(value); });
    // Ends the seek begun by the press. sliderReleased carries no value, so the final position is
    // read from the slider.
    connect(m_slider, &QSlider::sliderReleased, this, [this] { m_engine->endSliderSeek(m_slider->value()); });
    column->addWidget(m_slider);
    column->addStretch();
    outer->addWidget(m_controls);

    m_errorRow = new QWidget(this);
    auto *errorLayout = new QHBoxLayout(m_errorRow);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->setSpacing(10);
    auto *errorIcon = new QLabel(m_errorRow);
    errorIcon->setPixmap(ui::iconPixmap(icons::round::kErrorOutline, 22, m_inputs.accentColor));
    errorLayout->addWidget(errorIcon);
    m_errorText = new QLabel(m_errorRow);
    m_errorText->setFont(sized(13, QFont::Normal));
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(QStringLiteral("color: %1").arg(m_inputs.textColor.name()));
    errorLayout->addWidget(m_errorText, 1);
    auto *refreshButton = new IconButton(QSize(40, 40), icons::round::kRefresh, m_inputs.accentColor, m_errorRow);
    connect(refreshButton, &QAbstractButton::clicked, this, [this] { m_engine->loadLecture(true); });
    errorLayout->addWidget(refreshButton);
    outer->addWidget(m_errorRow);

    m_title->setText(m_inputs.title);
    m_title->setStyleSheet(QStringLiteral("color: %1").arg(m_inputs.textColor.name()));
    applyDirection();
}

void LecturePlaylistPlayer::applyDirection()
{
    // AlignAbsolute stops Qt from mirroring the side chosen here. Without it, AlignRight on the
    // title would turn into left in a right-to-left layout, while the time label, fixed to
    // left-to-right, would stay at the right.
    const bool rtl = isRightToLeft();
    // The texts keep to the card's leading edge whatever their own script's direction.
    const Qt::Alignment leading = Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    m_title->setAlignment(leading);
    m_time->setAlignment(leading);
    // A right-to-left slider starts at the right, so the played part is the one after the handle.
    QColor inactive = m_inputs.textColor;
    inactive.setAlphaF(0.18f);
    const QString played = m_inputs.accentColor.name();
    // HexArgb keeps the alpha; a plain name() drops it and would draw the part ahead in the full
    // text colour.
    const QString ahead = inactive.name(QColor::HexArgb);
    const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
    // The filled part, %3, takes the played colour %2, and the empty part, %4, takes the faint %1.
    // The negative margin lets the handle reach 5 pixels above and below the 3 pixel groove.
    m_slider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 3px; background: transparent; }"
                                           "QSlider::%3:horizontal { background: %2; border-radius: 1px; }"
                                           "QSlider::%4:horizontal { background: %1; border-radius: 1px; }"
                                           "QSlider::handle:horizontal { background: %2; width: 12px; height: 12px;"
                                           " margin: -5px 0; border-radius: 6px; }")
                                .arg(ahead, played, kit::sliderFilledPart(direction), kit::sliderEmptyPart(direction)));
}

void LecturePlaylistPlayer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The alignments and slider parts are worked out from the direction by hand, so they must be
    // set again when it changes.
    if (event->type() == QEvent::LayoutDirectionChange)
        applyDirection();
}

void LecturePlaylistPlayer::refresh()
{
    const auto &error = m_engine->error();
    m_errorRow->setVisible(error.has_value());
    m_controls->setVisible(!error.has_value());
    // The hidden controls keep their old values; the first refresh after the error clears brings
    // them up to date.
    if (error) {
        m_errorText->setText(error->isEmpty() ? QStringLiteral("Audio unavailable") : *error);
        return;
    }
    const bool scrubbing = m_engine->isScrubbing();
    QColor timeColor = m_inputs.textColor;
    if (!scrubbing)
        timeColor.setAlphaF(0.65f);
    m_time->setFont(sized(12, scrubbing ? QFont::DemiBold : QFont::Normal));
    // The faded colour is also written with its alpha, which a plain name() would lose.
    m_time->setStyleSheet(
        QStringLiteral("color: %1").arg(scrubbing ? m_inputs.accentColor.name() : timeColor.name(QColor::HexArgb)));
    m_time->setText(m_engine->timeText());
    m_playButton->show(m_engine->isBusy(), m_engine->isPlaying());
    // During a drag the handle belongs to the user; writing the engine's position would pull it
    // away from the pointer.
    if (!m_slider->isSliderDown()) {
        // Values that come from the engine must not go out again as the slider's own signals.
        const QSignalBlocker quiet(m_slider);
        // The range comes first because setValue() clamps to it: with an old maximum of 60000, a
        // value of 90000 would stop at 60000.
        m_slider->setRange(0, int(m_engine->sliderMaxMs()));
        m_slider->setValue(int(m_engine->sliderValueMs()));
    }
}

void LecturePlaylistPlayer::watchRoute()
{
    const bool current = isTopPage(this);
    // Acts only on the step from uncovered to covered: readings of true, true, false, false make
    // one call, at the third. Coming back does not start playback again, and a page opened and
    // closed between two readings goes unnoticed.
    if (m_routeWasCurrent && !current)
        m_engine->pauseAndResetForNavigation();
    m_routeWasCurrent = current;
}

void LecturePlaylistPlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), m_inputs.borderRadius, m_inputs.borderRadius);
    // Painted here as a rounded shape, so the corners outside it keep what lies behind the card.
    painter.fillPath(card, m_inputs.backgroundColor);
}

} // namespace ivra::lectures
