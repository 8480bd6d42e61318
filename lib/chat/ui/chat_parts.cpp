/*
 * Draws the small pieces the chat's screens are put together from: icons, elided lines, the
 * avatar, buttons, file chips, photos and the working indicator. The larger ones are built from
 * the smaller: a file chip lays out an icon, a line and, if it can be removed, a button with its
 * own icon. Most paint themselves from a few stored values, and whatever changes those values
 * later asks for a repaint. Photos from the web arrive after the widget is made, so a photo paints
 * a placeholder until its reply is in. The working indicator is driven by two repeating
 * animations, one for its dots and one for its text.
 */
#include "chat_parts.h"

#include "chat_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>

#include <firebase/network.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>

namespace ivra::chat {

namespace {

// The dots' diameter and the gap between them, and below the range their size pulses over. At its
// largest a dot is 7 × 1.1 = 7.7 wide while the centres are 12 apart, so neighbours don't touch.
constexpr int kDot = 7;
constexpr int kDotGap = 5;
constexpr double kDotMin = 0.5;
constexpr double kDotMax = 1.1;
// The share of its full alpha the status line sinks to: 0.88 × 0.55 = 0.484 at the faintest.
constexpr double kStatusMin = 0.55;

const kit::IvraPressStyle kPartRemovePress { .haptic = ui::HapticKind::LightImpact,
    .ringRadius = kit::IvraPressStyle::kRound };
// Has to outlive the buttons made with it, since ChatButton keeps a reference to its style and not
// a copy. With fill and border transparent, the button's own painting leaves nothing behind the
// icon.
const ChatButtonStyle kPartRemoveStyle { Qt::transparent, Qt::transparent, kit::IvraPressStyle::kRound, {}, 0,
    kPartRemovePress };

// 0..1..0 over one period, eased in and out.
double pulse(double t)
{
    // Folds the period in the middle: t = 0.25 and t = 0.75 both give 0.5 before easing, so the
    // fall mirrors the rise and the loop closes without a jump.
    const double half = t < 0.5 ? t * 2 : (1 - t) * 2;
    return ui::Curves::easeInOut.transform(half);
}

} // namespace

ChatIcon::ChatIcon(QWidget *parent, uint icon, int size, QColor color)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(std::move(color))
{
    setFixedSize(size, size);
    // Lets a tap on the icon reach the button that holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChatIcon::setIcon(uint icon)
{
    m_icon = icon;
    update();
}

void ChatIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The last argument tells drawIcon that the layout runs right to left, for icons that have a
    // direction.
    ui::drawIcon(p, rect(), m_icon, m_color, layoutDirection() == Qt::RightToLeft);
}

// Keeps the whole text in m_text, apart from what the label shows. The label's own text is
// replaced on every resize, so the size hint and later cuts start from m_text.
ChatLine::ChatLine(QWidget *parent, QString text, const i18n::IvraTextStyle &style)
    : LaidOutLabel(parent)
    , m_text(std::move(text))
    , m_style(style)
{
    setFont(style.font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, style.color);
    setPalette(palette);
    // File names pass through here; without this QLabel would guess, and could read one that looks
    // like markup as rich text.
    setTextFormat(Qt::PlainText);
    // At the leading edge of the layout, whatever the letters' own direction.
    setAlignment(
        (parent && parent->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    setText(m_text);
}

QSize ChatLine::sizeHint() const
{
    // The whole text, whatever part of it is shown now.
    return { QFontMetrics(font()).horizontalAdvance(m_text) + 2, LaidOutLabel::sizeHint().height() };
}

QSize ChatLine::minimumSizeHint() const
{
    // A minimum width of zero lets a layout squeeze the line below its text, which is when the
    // ellipsis comes in.
    return { 0, LaidOutLabel::minimumSizeHint().height() };
}

void ChatLine::resizeEvent(QResizeEvent *event)
{
    LaidOutLabel::resizeEvent(event);
    setText(QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, width()));
}

ChatAvatar::ChatAvatar(QWidget *parent, int size, kit::HeldShadows &glows)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
    // The glow reaches beyond this widget's edges, where it can't paint, so it is handed to the
    // holder. For the header's 44 pixels the corner radius is 22 and the blur 0.35 × 44 = 15.4.
    glows.cast(this, size / 2.0, { kAvatarGlow.of(size) });
}

void ChatAvatar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_picture.paint(painter, *this, event->region(), [this](QPainter &p) {
        // Loaded at the first paint and shared by the avatars after that. If it can't be loaded,
        // the gradient disc is drawn without a logo.
        static const QImage logo(kit::ivraAssetPath(QStringLiteral("assets/images/ivra_splash_logo.png")));
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, kChatUserTop);
        fill.setColorAt(1, kChatAvatarEnd);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.85), 1.5));
        p.setBrush(fill);
        p.drawEllipse(box);
        // At size 44 the disc is 42 across and the inset 7.48, which leaves a circle of about 27
        // for the logo.
        const double inset = 0.17 * m_size;
        const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
        if (!logo.isNull()) {
            QPainterPath clip;
            clip.addEllipse(inner);
            p.setClipPath(clip);
            p.drawImage(inner, logo);
        }
    });
}

ChatButton::ChatButton(
    QWidget *parent, const ChatButtonStyle &st, const QString &name, ui::Haptics *haptics, std::function<void()> onTap)
    : IvraPressable(parent, st.press, name, haptics)
    , m_st(st)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(st.padding);
    m_row->setSpacing(st.spacing);
    setOnTap(std::move(onTap));
}

void ChatButton::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Capping the radius at half the height turns kRound into a stadium: a button 40 high has a
    // box of 39 and a radius of 19.5.
    const double radius = std::min(m_st.radius, box.height() / 2);
    QColor fill = m_st.fill;
    // Pressing adds up to 0.1 of alpha, so a fill of 0.12 rises to 0.22. A fully transparent fill
    // is left alone, or a bare icon button would flash a background.
    if (press() > 0 && fill.alpha() > 0)
        fill.setAlphaF(std::min(1.0, fill.alphaF() + 0.1 * press()));
    p.setPen(m_st.border.alpha() > 0 ? QPen(m_st.border, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    IvraPressable::paintEvent(event);
}

ChatFileChip::ChatFileChip(
    QWidget *parent, const QString &fileName, std::function<void()> onRemove, ui::Haptics *haptics)
    : QWidget(parent)
{
    // Lower-cased first, so "NOTES.PDF" gets the PDF icon too.
    const bool pdf = fileName.toLower().endsWith(QStringLiteral(".pdf"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(new ChatIcon(this, pdf ? icons::outlined::kPictureAsPdf : icons::outlined::kDescription, 20,
        pdf ? kChatPdf : kChatDocument));
    row->addWidget(new ChatLine(this, fileName, i18n::ivraFont(13.5, 700)), 1);
    if (onRemove) {
        auto *remove = new ChatButton(this, kPartRemoveStyle, QStringLiteral("remove"), haptics, std::move(onRemove));
        remove->row()->addWidget(new ChatIcon(remove, icons::round::kClose, 18, kit::withAlpha(Qt::white, 0.85)));
        row->addWidget(remove);
    }
    // The chip is no wider than its contents ask for, but may be narrower; the name, which has the
    // stretch, then gives way and is elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void ChatFileChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.2), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.12));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

ChatPhoto::ChatPhoto(QWidget *parent, const QString &url, QSize size, double radius)
    : QWidget(parent)
    , m_radius(radius)
{
    // With no width given, only the height is fixed and the layout decides the width.
    if (size.width() > 0)
        setFixedSize(size);
    else
        setFixedHeight(size.height());
    load(url);
}

// A local file is read at once and a web address in the background; any other scheme counts as
// broken straight away.
void ChatPhoto::load(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.isLocalFile()) {
        m_image = QImage(parsed.toLocalFile());
        m_broken = m_image.isNull();
        return;
    }
    if (parsed.scheme() != u"http" && parsed.scheme() != u"https") {
        m_broken = true;
        return;
    }
    // The reply is the photo's: it goes (and stops) with it.
    QNetworkReply *reply = firebase::sharedNetworkAccess().get(QNetworkRequest(parsed));
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // A network error and bytes that are no readable image both end as a null image, and so as
        // the broken icon.
        m_image = reply->error() == QNetworkReply::NoError ? QImage::fromData(reply->readAll()) : QImage();
        m_broken = m_image.isNull();
        // Deleted later because this runs inside the reply's own signal.
        reply->deleteLater();
        update();
    });
}

void ChatPhoto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    // A null image means still loading or broken. Both get the pale fill, and m_broken adds the
    // icon, sized for a 64-pixel thumb as 40 × 2 / 3 = 26.
    if (m_image.isNull()) {
        p.fillRect(rect(), kit::withAlpha(Qt::white, 0.1));
        if (m_broken) {
            const int icon = std::min({ 40, width(), height() }) * 2 / 3;
            ui::drawIcon(p,
                QRectF(QPointF(0, 0), QSizeF(icon, icon)).translated((width() - icon) / 2.0, (height() - icon) / 2.0),
                icons::round::kBrokenImage, kit::withAlpha(Qt::white, 0.7));
        }
        return;
    }
    // Cropped to fill.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A 400 × 300 picture in a 64 × 64 box scales to 85.3 × 64 and starts at x = -10.7, so equal
    // strips are lost left and right.
    const QRectF target(
        (width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
    p.drawImage(target, m_image);
}

// The dots run on a period of 920 ms and the text on one of 1800 ms. The dots need a repaint at
// each tick; the text changes through the label's palette, which repaints the label.
ChatWorking::ChatWorking(QWidget *parent, const QString &status)
    : QWidget(parent)
    , m_dots(new ui::AnimationController(this, kDotMs * 2))
    , m_pulse(new ui::AnimationController(this, kStatusPulseMs * 2))
    , m_label(new QLabel(status, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3 * kDot + 2 * kDotGap + 8 + 4, 0, 0, 0);
    m_label->setFont(i18n::ivraFont(14.5, 600).font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, kit::withAlpha(Qt::white, 0.88));
    m_label->setPalette(palette);
    row->addWidget(m_label, 1);
    connect(m_dots, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_pulse, &ui::AnimationController::valueChanged, this, [this](double t) {
        QPalette palette = m_label->palette();
        // Runs against the pulse: full at t = 0, faintest at t = 0.5.
        palette.setColor(
            QPalette::WindowText, kit::withAlpha(Qt::white, 0.88 * (kStatusMin + (1 - kStatusMin) * (1 - pulse(t)))));
        m_label->setPalette(palette);
    });
    m_dots->repeat();
    m_pulse->repeat();
    setMinimumHeight(24);
}

void ChatWorking::setStatus(const QString &status)
{
    m_label->setText(status);
}

void ChatWorking::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kChatAccent);
    const double period = 2.0 * kDotMs;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 3; ++i) {
        double t = m_dots->value() - i * kDotStaggerMs / period;
        // Brings the shifted phase back into 0..1. Dots follow each other by 160 / 920 = 0.174 of
        // a period, so at value 0.1 the third is at -0.248, which wraps to 0.752.
        t -= std::floor(t);
        const double scale = kDotMin + (kDotMax - kDotMin) * pulse(t);
        const double x = 2 + i * (kDot + kDotGap) + kDot / 2.0;
        // The centres lie at 5.5, 17.5 and 29.5 from the leading edge, counted from the right in a
        // right-to-left layout.
        const QPointF centre(rtl ? width() - x : x, height() / 2.0);
        p.drawEllipse(centre, kDot / 2.0 * scale, kDot / 2.0 * scale);
    }
}

} // namespace ivra::chat
