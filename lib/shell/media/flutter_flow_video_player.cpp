/*
 * Switches between a loading, a player and an error page as the media player's signals arrive. A
 * registry shared by all instances lets the one that starts pause the others. Route callbacks and
 * a polling timer pause playback when the page is covered or its tickers are off. The fixed size
 * is worked out again on show, on a new width and once the video is initialized.
 */
#include "flutter_flow_video_player.h"

#include "ripple_spinner.h"

#include <shell/widgets/route_observer.h>
#include <ui_kit/theme/theme.h>

#include <media/media.h>

#include <ui/animation/ticker_mode.h>
#include <ui/layout/media_query.h>
#include <ui/navigation/route.h>
#include <ui/navigation/route_observer.h>

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>
#include <shell/shell_log.h>

namespace ivra::shell {

namespace {

constexpr int kSpinnerTextGap = 20;

// Every video player of the app, so that starting one pauses the others.
QList<FlutterFlowVideoPlayer *> &registry()
{
    // The list holds plain pointers and owns nothing, so an entry must not outlive its widget.
    static QList<FlutterFlowVideoPlayer *> players;
    return players;
}

QWidget *makeLoadingView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *layout = new QVBoxLayout(view);
    layout->setSpacing(kSpinnerTextGap);
    layout->addStretch();
    layout->addWidget(
        new RippleSpinner({ .color = kit::FlutterFlowTheme::of().tertiary() }, view), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Loading"), view), 0, Qt::AlignHCenter);
    layout->addStretch();
    return view;
}

QWidget *makeErrorView(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("Error playing video"), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

FlutterFlowVideoPlayer::FlutterFlowVideoPlayer(
    FlutterFlowVideoPlayerParams params, media::Media &media, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_pages(new QStackedLayout(this))
    , m_loading(makeLoadingView(this))
    , m_error(makeErrorView(this))
    , m_player(media.createVideoPlayer(this))
    , m_muteCheck(this)
{
    // The first widget added to a QStackedLayout becomes the current one, so the loading view
    // shows until a slot switches the page.
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_player);
    m_pages->addWidget(m_error);
    registry() << this;
    connect(m_player, &media::VideoPlayer::initialized, this, &FlutterFlowVideoPlayer::onInitialized);
    connect(m_player, &media::VideoPlayer::errorOccurred, this, &FlutterFlowVideoPlayer::onError);
    connect(m_player, &media::VideoPlayer::playingChanged, this, &FlutterFlowVideoPlayer::onPlayingChanged);
    connect(&m_muteCheck, &Timer::timeout, this, &FlutterFlowVideoPlayer::checkTickerMode);
    updateSize();
    // Comes last, so that a signal raised during this call already finds its slot connected.
    m_player->setSource(QUrl::fromLocalFile(m_params.path));
}

FlutterFlowVideoPlayer::~FlutterFlowVideoPlayer()
{
    // A leftover entry would be dereferenced the next time another player starts.
    registry().removeAll(this);
}

void FlutterFlowVideoPlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateSize();
    // showEvent can come many times, so an active subscription is kept instead of being made
    // again.
    if (!m_routeSubscription.isActive())
        m_routeSubscription = routeObserver().subscribe(this, ui::Route::of(this));
}

void FlutterFlowVideoPlayer::setWidth(double width)
{
    m_params.width = width;
    updateSize();
}

void FlutterFlowVideoPlayer::didPushNext()
{
    m_player->pause();
}

void FlutterFlowVideoPlayer::didPopNext()
{
    // Whether the video was playing before it was covered is not remembered: with autoplay, one
    // the user had paused starts again too.
    const ui::Route *route = ui::Route::of(this);
    if (m_params.autoPlay && m_player->isInitialized() && route && route->isCurrent())
        m_player->play();
}

void FlutterFlowVideoPlayer::onInitialized()
{
    m_pages->setCurrentWidget(m_player);
    // The aspect ratio may be known by now, which changes the height when none was given.
    updateSize();
    if (m_params.autoPlay)
        m_player->play();
}

void FlutterFlowVideoPlayer::onError(const QString &description)
{
    log(lcShell(), QStringLiteral("Error playing video: ") + description);
    m_muteCheck.stop();
    m_pages->setCurrentWidget(m_error);
}

void FlutterFlowVideoPlayer::onPlayingChanged(bool playing)
{
    if (!playing) {
        m_muteCheck.stop();
        return;
    }
    // If a paused player reports playingChanged(false), its handler stops its own poll and
    // returns, so the registry is not walked again from there.
    for (FlutterFlowVideoPlayer *other : registry()) {
        if (other != this && other->m_player->isPlaying())
            other->m_player->pause();
    }
    // Ticker mode has no change signal; while playing, look whether it was switched off.
    m_muteCheck.start(kMuteCheckMs);
    // Checks at once instead of 250 ms later. It must follow the start: when the pause is reported
    // back, onPlayingChanged(false) stops the poll, and a later start would leave it running.
    checkTickerMode();
}

void FlutterFlowVideoPlayer::checkTickerMode()
{
    if (!ui::TickerMode::isEnabled(this))
        m_player->pause();
}

void FlutterFlowVideoPlayer::updateSize()
{
    // A given width or height wins. With width 320 and no known ratio, the height is 320 / (16 /
    // 9) = 180. A ratio of zero or less also falls back to 16/9, which keeps the division valid.
    const double width = m_params.width.value_or(ui::MediaQuery::of(this).size.width());
    const double aspect = m_player->aspectRatio().value_or(kDefaultAspectRatio);
    const double height = m_params.height.value_or(aspect > 0 ? width / aspect : width / kDefaultAspectRatio);
    setFixedSize(int(std::lround(width)), int(std::lround(height)));
}

} // namespace ivra::shell
