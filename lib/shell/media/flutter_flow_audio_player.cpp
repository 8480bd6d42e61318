/*
 * Plays one audio source from a card whose controls and player drive each other. Clicks and slider
 * drags go to the player; its state, position and duration signals come back through refreshButton
 * and refreshTime, which redraw the controls. openPlayer creates and connects a player, both at
 * construction and when setAudio brings another source. Showing the card subscribes it to its
 * route, so that didPushNext can pause playback.
 */
#include "flutter_flow_audio_player.h"

#include <shell/widgets/route_observer.h>
#include <ui_kit/kit/slider_parts.h>

#include <media/media.h>

#include <ui/navigation/route.h>
#include <ui/navigation/route_observer.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace ivra::shell {

namespace {

constexpr int kButtonSize = 48;
constexpr int kPadding = 12;

// Draws each character independently from the 36 in the alphabet, as bounded(36) gives 0 to 35;
// characters may repeat.
QString randomId(int length)
{
    static const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
    QString id;
    for (int i = 0; i < length; ++i)
        id += kAlphabet.at(QRandomGenerator::global()->bounded(kAlphabet.size()));
    return id;
}

// A style without a valid colour leaves the label's own text colour in place.
void applyStyle(QLabel *label, const i18n::IvraTextStyle &style)
{
    label->setFont(style.font);
    if (style.color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, style.color);
        label->setPalette(palette);
    }
}

// Whole hours are dropped and part seconds cut off: 3725900 ms is 3725 s, which is 62 minutes and
// 5 seconds, shown as "02:05".
QString minutesAndSeconds(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// m_params is declared before m_title, so it already holds the title when the label is made;
// params itself has been moved from by then.
FlutterFlowAudioPlayer::FlutterFlowAudioPlayer(
    FlutterFlowAudioPlayerParams params, media::Media &media, QWidget *parent)
    : QFrame(parent)
    , m_params(std::move(params))
    , m_media(media)
    , m_title(new QLabel(m_params.title, this))
    , m_time(new QLabel(this))
    , m_button(new QToolButton(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("audioCard"));
    setStyleSheet(QStringLiteral("#audioCard { background: %1; border-radius: 8px; }")
                      .arg(m_params.fillColor.name(QColor::HexArgb)));
    applyStyle(m_title, m_params.titleTextStyle);
    applyStyle(m_time, m_params.playbackDurationTextStyle);

    m_slider->setAccessibleName(QStringLiteral("position"));
    m_button->setFixedSize(kButtonSize, kButtonSize);
    m_button->setIconSize(QSize(kIconSize, kIconSize));
    m_button->setAutoRaise(true);
    m_button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; }").arg(kButtonSize / 2));

    styleSlider();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_time);
    top->addLayout(texts, 1);
    top->addWidget(m_button);
    layout->addLayout(top);
    layout->addWidget(m_slider);

    // The player is looked up at each click, so this connection stays valid after setAudio
    // replaces it.
    connect(m_button, &QToolButton::clicked, this,
        [this] { m_player->isPlaying() ? m_player->pause() : m_player->play(); });
    // sliderMoved comes only from the user's dragging, not from setValue, so refreshTime can move
    // the handle without causing a seek. Slider values are milliseconds.
    connect(m_slider, &QSlider::sliderMoved, this, [this](int ms) { m_player->seek(ms); });
    openPlayer();
}

void FlutterFlowAudioPlayer::styleSlider()
{
    // Each arg call fills the lowest markers still left, so the calls must keep this order. The
    // -3px margin lets the 12 px handle stand out 3 px above and below the 6 px groove.
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider { min-height: %5px; }"
        "QSlider::groove:horizontal { height: %1px; border-radius: %2px; background: %4; }"
        "QSlider::%6:horizontal { height: %1px; border-radius: %2px; background: %3; }"
        "QSlider::handle:horizontal { width: 12px; height: 12px; margin: -3px 0; border-radius: 6px; background: %3; }")
                                .arg(kTrackHeight)
                                .arg(kTrackRadius)
                                .arg(m_params.activeTrackColor.name(QColor::HexArgb),
                                    m_params.inactiveTrackColor.name(QColor::HexArgb))
                                .arg(kOverlayRadius * 2)
                                .arg(kit::sliderFilledPart(layoutDirection())));
}

// The name of the slider's filled part depends on the layout direction, so the style sheet is
// rebuilt when that changes.
void FlutterFlowAudioPlayer::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        styleSlider();
}

void FlutterFlowAudioPlayer::setAudio(const QUrl &audio, const QString &title)
{
    m_title->setText(title);
    m_params.title = title;
    // The title has been updated by now even for the same source, whose playback carries on
    // undisturbed.
    if (audio == m_params.audio)
        return;
    m_params.audio = audio;
    // Deleting the old player also ends its signal connections. It must happen before openPlayer,
    // which overwrites the pointer.
    delete m_player;
    openPlayer();
}

// Signals are connected before the source is set, so none sent while it opens is missed. The two
// refreshes at the end show the starting state even if no signal comes.
void FlutterFlowAudioPlayer::openPlayer()
{
    m_playerId = randomId(kIdLength);
    m_player = m_media.createAudioPlayer(this);
    m_player->setObjectName(m_playerId);
    connect(m_player, &media::AudioPlayer::stateChanged, this, &FlutterFlowAudioPlayer::refreshButton);
    connect(m_player, &media::AudioPlayer::positionChanged, this, &FlutterFlowAudioPlayer::refreshTime);
    connect(m_player, &media::AudioPlayer::durationChanged, this, &FlutterFlowAudioPlayer::refreshTime);
    m_player->setSource(m_params.audio);
    refreshButton();
    refreshTime();
}

void FlutterFlowAudioPlayer::refreshButton()
{
    const bool playing = m_player->isPlaying();
    m_button->setIcon(ui::makeIcon(
        playing ? icons::round::kPause : icons::round::kPlayArrow, kIconSize, m_params.playbackButtonColor));
    m_button->setAccessibleName(playing ? QStringLiteral("pause") : QStringLiteral("play"));
}

void FlutterFlowAudioPlayer::refreshTime()
{
    m_time->setText(timeText(m_player->position(), m_player->duration()));
    // The range is set before the value because a slider clamps its value to the current range:
    // with a maximum of 99, position 5000 would become 99.
    m_slider->setRange(0, int(m_player->duration()));
    // While the user holds the handle, playback must not pull it away.
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(m_player->position()));
}

QString FlutterFlowAudioPlayer::timeText(qint64 positionMs, qint64 durationMs)
{
    return minutesAndSeconds(positionMs) + QLatin1Char('/') + minutesAndSeconds(durationMs);
}

// Only pauses; nothing here resumes playback when the covering page goes.
void FlutterFlowAudioPlayer::didPushNext()
{
    m_player->pause();
}

void FlutterFlowAudioPlayer::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // A card can be shown many times, and the check keeps it to one active subscription. The route
    // is looked up on showing, as the card may not be in a page yet during construction.
    if (!m_routeSubscription.isActive())
        m_routeSubscription = routeObserver().subscribe(this, ui::Route::of(this));
}

} // namespace ivra::shell
