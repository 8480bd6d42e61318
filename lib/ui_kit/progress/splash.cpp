#include "splash.h"
#include "splash_style.h"

#include <i18n/localizations.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/kit/png_asset.h>

#include <ui/animation/ticker.h>
#include <ui/layout/media_query.h>

#include <core/clock.h>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <optional>

namespace ivra::kit {

namespace {

const QString kProductName = QStringLiteral("IvraAI");
constexpr int kGoldFrom = 4; // "AI"
constexpr double kLetterRise = 18;
constexpr double kTaglineRise = 8;
constexpr double kLetterGap = 12;

std::optional<qint64> &timelineStart()
{
    static std::optional<qint64> start;
    return start;
}

// A soft disc that brightens with glow and a ring that grows and fades with ring.
void paintGlow(QPainter &p, const QRectF &square, double glow, double ring)
{
    const QPointF c = square.center();
    const double r = 0.75 * qMin(square.width(), square.height()) / 2;
    QRadialGradient fill(c, r);
    fill.setColorAt(0, whiteAt(qRound(255 * 0.16 * qBound(0.0, glow, 1.0))));
    fill.setColorAt(1, whiteAt(0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    const double ringRadius = r * (0.35 + 0.6 * ring);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(whiteAt(qRound(255 * 0.35 * qBound(0.0, 1 - ring, 1.0))), 2.5));
    p.drawEllipse(c, ringRadius, ringRadius);
}

QFont letterFont(double size)
{
    QFont font(QStringLiteral("Outfit"));
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QFont taglineFont(bool arabic)
{
    QFont font(QStringLiteral("Readex Pro"));
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, arabic ? 0 : 0.3);
    return font;
}

// The font itself when its face has every character of text, without fallbacks: loading a font
// that may fall back makes Qt ask fontconfig for the family's fallback list, a slow look-up
// before the splash's first frame that the product name and the English tagline never need.
// Coverage is the face's, not the size's, and the splash repaints at every frame with a new size:
// each face and text is checked once.
QFont ownGlyphsWhereCovered(const QFont &font, const QString &text)
{
    static QHash<QString, bool> coveredByFace;
    QFont own = font;
    own.setStyleStrategy(QFont::NoFontMerging);
    const QString key = font.family() + u'\n' + QString::number(font.weight()) + u'\n' + text;
    auto covered = coveredByFace.constFind(key);
    if (covered == coveredByFace.constEnd()) {
        const QFontMetricsF metrics(own);
        const QList<uint> characters = text.toUcs4();
        covered = coveredByFace.insert(
            key, std::all_of(characters.begin(), characters.end(), [&](uint c) { return metrics.inFontUcs4(c); }));
    }
    return *covered ? own : font;
}

bool arabicTagline()
{
    return i18n::FFLocalizations::of().languageCode() == QLatin1String("ar");
}

} // namespace

IvraSplash::IvraSplash(QWidget *parent, const Clock &clock)
    : QWidget(parent)
    , m_clock(clock)
    , m_ticker(new ui::Ticker(this))
    , m_logo(readPngAsset(kIvraLogoAsset))
{
    (void)timelineMs(m_clock); // the first splash starts the shared timeline
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_ticker, &ui::Ticker::tick, this, [this] { update(); });
    m_ticker->start();
}

void IvraSplash::beginReadingLogo()
{
    beginReadingPngAsset(kIvraLogoAsset);
}

qint64 IvraSplash::timelineMs(const Clock &clock)
{
    std::optional<qint64> &start = timelineStart();
    const qint64 now = clock.elapsedMs();
    if (!start)
        start = now;
    return qMax<qint64>(0, now - *start);
}

void IvraSplash::restartTimeline()
{
    timelineStart().reset();
}

QString IvraSplash::tagline() const
{
    return arabicTagline() ? QString::fromUtf16(u"ذاكر بذكاء، مو بتعب") : QStringLiteral("Study smarter, not harder");
}

void IvraSplash::paintEvent(QPaintEvent *)
{
    const SplashFrame f = frame();
    const QSizeF screen = ui::MediaQuery::of(this).size;
    const double s = SplashTimeline::logoSize(screen.isEmpty() ? QSizeF(size()) : screen);
    const bool arabic = arabicTagline();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), kNavy);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, kNavy);
    background.setColorAt(1, kIndigo);
    p.setOpacity(qBound(0.0, f.background, 1.0));
    p.fillRect(rect(), background);
    p.setOpacity(1);

    const QPointF centre = QRectF(rect()).center();
    const double glowSide = 2.4 * s;
    paintGlow(p, QRectF(centre.x() - glowSide / 2, centre.y() - glowSide / 2 - (0.1 * s + 41), glowSide, glowSide),
        f.glow, f.ring);

    const QFont letters = ownGlyphsWhereCovered(letterFont(SplashTimeline::letterSize(s)), kProductName);
    const QFontMetricsF letterMetrics(letters);
    const QString taglineText = tagline();
    const QFont taglineFace = ownGlyphsWhereCovered(taglineFont(arabic), taglineText);
    const QFontMetricsF taglineMetrics(taglineFace);
    const double letterHeight = SplashTimeline::letterSize(s); // line height 1.0
    const double columnHeight = s + 0.2 * s + letterHeight + kLetterGap + taglineMetrics.height();
    double y = centre.y() - columnHeight / 2;

    // Logo: fades in with the glow and pops to its size, then breathes.
    const double logoScale = (0.55 + 0.45 * f.pop) * f.pulse;
    p.save();
    p.setOpacity(qBound(0.0, f.glow, 1.0));
    p.translate(centre.x(), y + s / 2);
    p.scale(logoScale, logoScale);
    p.drawImage(QRectF(-s / 2, -s / 2, s, s), m_logo);
    p.restore();
    y += 1.2 * s;

    // The product name always runs left to right, whatever the interface language.
    double rowWidth = 0;
    for (const QChar letter : kProductName)
        rowWidth += letterMetrics.horizontalAdvance(letter);
    double x = centre.x() - rowWidth / 2;
    p.setFont(letters);
    p.setLayoutDirection(Qt::LeftToRight);
    for (int i = 0; i < kProductName.size(); ++i) {
        const QString letter(kProductName[i]);
        const double advance = letterMetrics.horizontalAdvance(letter);
        p.setOpacity(qBound(0.0, f.letters[i], 1.0));
        p.setPen(i >= kGoldFrom ? kSplashGold : Qt::white);
        const double dy = (1 - f.letters[i]) * kLetterRise;
        p.drawText(QRectF(x, y + dy, advance + 2, letterHeight), Qt::AlignLeft | Qt::AlignVCenter, letter);
        x += advance;
    }
    y += letterHeight + kLetterGap;

    p.setOpacity(qBound(0.0, f.tagline, 1.0));
    p.setFont(taglineFace);
    p.setPen(whiteAt(qRound(255 * 0.78)));
    p.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(
        QRectF(0, y + (1 - f.tagline) * kTaglineRise, width(), taglineMetrics.height()), Qt::AlignCenter, taglineText);
}

} // namespace ivra::kit
