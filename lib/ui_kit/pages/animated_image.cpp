/*
 * Decodes the frames of an animation once in the constructor and afterwards only chooses among
 * them. The ticker requests repaints, and paintEvent() works out the current frame from the
 * elapsed time, so late or dropped ticks do not slow the animation down.
 */
#include "animated_image.h"

#include <ui_kit/kit/asset_path.h>

#include <ui/animation/ticker.h>

#include <QImageReader>
#include <QPainter>

namespace ivra::kit {

namespace {

constexpr int kDefaultDelayMs = 100; // frames that give no delay of their own
// Frames beyond this count are not read, which bounds the memory the decoded images take.
constexpr int kMaxFrames = 500;

} // namespace

AnimatedImage::AnimatedImage(QWidget *parent, const QString &asset, QSizeF size)
    : QWidget(parent)
    , m_size(size)
    , m_ticker(new ui::Ticker(this))
{
    setFixedSize(size.toSize());
    QImageReader reader(ivraAssetPath(asset));
    while (int(m_frames.size()) < kMaxFrames) {
        QImage image = reader.read();
        if (image.isNull())
            break;
        // A delay of zero or less is replaced, so each frame adds a positive time to m_loopMs.
        const int delay = reader.nextImageDelay() > 0 ? reader.nextImageDelay() : kDefaultDelayMs;
        m_frames.push_back({ std::move(image), delay });
        m_loopMs += delay;
    }
    connect(m_ticker, &ui::Ticker::tick, this, [this] { update(); });
    // A still image needs no repaints from the clock.
    if (m_frames.size() > 1)
        m_ticker->start();
}

void AnimatedImage::paintEvent(QPaintEvent *)
{
    if (m_frames.empty())
        return;
    // With delays 100, 50 and 200 the loop lasts 350 ms; at 480 ms at is 130, the first frame
    // takes off 100, and the remaining 30 falls within the second.
    qint64 at = m_loopMs > 0 ? m_ticker->elapsedMs() % m_loopMs : 0;
    const Frame *shown = &m_frames.front();
    for (const Frame &frame : m_frames) {
        shown = &frame;
        if (at < frame.delayMs)
            break;
        at -= frame.delayMs;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(shown->image.size()).scaled(size(), Qt::KeepAspectRatio);
    p.drawImage(
        QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), shown->image);
}

} // namespace ivra::kit
