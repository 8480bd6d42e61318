/*
 * Loads Lottie JSON from an asset or a URL and plays it through rlottie. Both sources end in
 * load(), which accepts or drops the animation and starts the ticker; each tick has renderFrame()
 * draw into m_frame, and paintEvent() only copies that image to the screen. As long as no
 * animation is held, the fallback icon is painted instead.
 */
#include "lottie_view.h"

#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/colors.h>

#include <ui/animation/ticker.h>
#include <ui/text/icon_painter.h>

#include <core/delete_later.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

#include <rlottie.h>
#include <ui_kit/ui_kit_log.h>

namespace ivra::kit {

namespace {

constexpr int kFetchTimeoutMs = 15000;
// Applies to asset files and downloads alike.
constexpr qint64 kMaxJsonBytes = 8 * 1024 * 1024;

} // namespace

LottieView::LottieView(QWidget *parent, QSizeF size, uint fallbackIcon)
    : QWidget(parent)
    , m_size(size)
    , m_fallbackIcon(fallbackIcon)
    , m_ticker(new ui::Ticker(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(qRound(size.height()));
    connect(m_ticker, &ui::Ticker::tick, this, &LottieView::renderFrame);
}

// Defined here, where rlottie::Animation is a complete type, as the unique_ptr needs to delete it.
LottieView::~LottieView() = default;

bool LottieView::loadAsset(const QString &asset)
{
    QFile file(ivraAssetPath(asset));
    // Failing here leaves an animation loaded earlier in place, whereas load() replaces it even
    // when the new data is invalid.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxJsonBytes) {
        log(lcUiKit(), QStringLiteral("lottie: cannot read ") + asset);
        return false;
    }
    return load(file.readAll(), asset);
}

QCoro::Task<> LottieView::loadUrl(QUrl url)
{
    // The widget may be destroyed while the request is running, so self must be checked after the
    // co_await before any member is used.
    QPointer<LottieView> self(this);
    // Both outlive the finished signal this coroutine resumes from.
    const LaterPtr<QNetworkAccessManager> network(new QNetworkAccessManager);
    QNetworkRequest request(url);
    request.setTransferTimeout(kFetchTimeoutMs);
    const LaterPtr<QNetworkReply> reply(network->get(request));
    co_await reply.get();
    if (!self)
        co_return;
    if (reply->error() != QNetworkReply::NoError || reply->size() > kMaxJsonBytes) {
        log(lcUiKit(),
            QStringLiteral("lottie: cannot fetch ") + url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        co_return;
    }
    load(reply->readAll(), url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
}

bool LottieView::load(const QByteArray &json, const QString &key)
{
    // An empty resource path keeps the animation from reading image files beside it.
    m_animation = rlottie::Animation::loadFromData(json.toStdString(), key.toStdString(), std::string());
    // An animation without frames is dropped as well, because renderFrame() takes the frame number
    // modulo totalFrame().
    if (!m_animation || m_animation->totalFrame() == 0) {
        m_animation.reset();
        log(lcUiKit(), QStringLiteral("lottie: not an animation: ") + key);
        return false;
    }
    m_ticker->start();
    // Draws the first picture at once instead of waiting for a tick.
    renderFrame();
    return true;
}

void LottieView::renderFrame()
{
    if (!m_animation || width() <= 0 || height() <= 0)
        return;
    const double seconds = m_ticker->elapsedMs() / 1000.0;
    // At 30 frames per second and 60 frames in total, 2.5 seconds give 75 % 60, frame 15.
    const auto frame = size_t(seconds * m_animation->frameRate()) % m_animation->totalFrame();
    const qreal dpr = devicePixelRatioF();
    // The buffer is sized in device pixels: a 120 by 80 widget at ratio 1.5 gets 180 by 120. It is
    // reused until that size changes.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_frame.size() != pixels)
        m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels and a reused one the previous frame, so it is cleared
    // before drawing.
    m_frame.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(m_frame.bits()), size_t(pixels.width()),
        size_t(pixels.height()), size_t(m_frame.bytesPerLine()));
    m_animation->renderSync(frame, surface);
    // With the ratio set, paintEvent() draws the image at the widget's logical size.
    m_frame.setDevicePixelRatio(dpr);
    update();
}

void LottieView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_animation && !m_frame.isNull()) {
        p.drawImage(QPointF(0, 0), m_frame);
        return;
    }
    // Zero means no icon. Otherwise the icon takes half the shorter side, centred: 50 at (125, 25)
    // in a 300 by 100 widget.
    if (m_fallbackIcon) {
        const double side = qMin(width(), height()) * 0.5;
        ui::drawIcon(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_fallbackIcon, whiteAt(200));
    }
}

} // namespace ivra::kit
