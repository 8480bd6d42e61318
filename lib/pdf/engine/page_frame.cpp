/*
 * Paints what surrounds a page's content: the background, a thin rule and a centred footer group.
 * The two footer texts are laid out first because their widths decide where the group starts; its
 * parts are then placed from left to right. The background fills the whole page, so this has to
 * run before the content is painted.
 */
#include "page_frame.h"

#include "pdf_style.h"
#include "text_measurer.h"
#include <pdf/api/ivra_pdf.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ivra::pdf {

namespace {

constexpr double kLogo = 34;
constexpr double kLogoRadius = 9;
constexpr double kLogoGap = 10;
constexpr double kDotGap = 11;
constexpr double kDotRadius = 2.5;
constexpr double kFooterTextMax = 300;

// The part of image that covers a square, cropping its longer side evenly.
QRectF coverSource(const QImage &image)
{
    // A double, so halving an odd difference keeps its fraction. An image of 300 x 200 gives the
    // 200 square that starts at x = 50.
    const double side = std::min(image.width(), image.height());
    return QRectF((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

} // namespace

void paintFrame(QPainter &painter, const QImage &logo, int pageNumber, int pageCount, const PdfTextMeasurer &measurer)
{
    painter.fillRect(QRectF(0, 0, PdfPage::kWidth, PdfPage::kHeight), PdfColors::kPage);

    const auto name = measurer.layout(QStringLiteral("IvraAI"), IvraPdf::font(22, PdfColors::kTitle, { .weight = 700 }),
        kFooterTextMax, PdfAlign::Start);
    // The number is printed as passed, so the first page has to come in as 1.
    const auto number = measurer.layout(QStringLiteral("%1 / %2").arg(pageNumber).arg(pageCount),
        IvraPdf::font(22, PdfColors::kSecondary), kFooterTextMax, PdfAlign::Start);
    // Both sides of the dot get kDotGap. With a name 80 wide and a number 50 wide the group is 80
    // + 34 + 10 + 22 + 50 = 196.
    const double total = name->width() + kLogo + kLogoGap + 2 * kDotGap + number->width();
    const double left = (PdfPage::kWidth - total) / 2;
    const double centreY = PdfPage::kFooterCentreY;

    painter.save();
    painter.setPen(QPen(PdfColors::alpha(PdfColors::kAccent, 0.14), 1.5));
    painter.drawLine(QPointF(PdfPage::kContentLeft, PdfPage::kFooterRuleY),
        QPointF(PdfPage::kContentLeft + PdfPage::kContentWidth, PdfPage::kFooterRuleY));

    // 17 is half of kLogo, so the box is centred on the same line as the texts.
    const QRectF logoBox(left, centreY - 17, kLogo, kLogo);
    QPainterPath rounded;
    rounded.addRoundedRect(logoBox, kLogoRadius, kLogoRadius);
    // Rounds the corners of both the ground and the image.
    painter.setClipPath(rounded);
    // The app's logo is drawn for dark grounds, so it sits on the brand's navy, as in its emblem.
    QLinearGradient ground(logoBox.topLeft(), logoBox.bottomRight());
    ground.setColorAt(0, PdfColors::kRuleStart);
    ground.setColorAt(1, PdfColors::kTitle);
    painter.fillRect(logoBox, ground);
    // Qt draws nothing for a null image, so the ground alone would show.
    painter.drawImage(logoBox, logo, coverSource(logo));
    // Without this the name, dot and number would be clipped away, as they lie outside the logo
    // box. restore() brings back the caller's own clip.
    painter.setClipping(false);

    const double nameX = left + kLogo + kLogoGap;
    name->paint(painter, QPointF(nameX, centreY - name->height() / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(PdfColors::kSecondary);
    painter.drawEllipse(QPointF(nameX + name->width() + kDotGap, centreY), kDotRadius, kDotRadius);
    number->paint(painter, QPointF(nameX + name->width() + 2 * kDotGap, centreY - number->height() / 2));
    painter.restore();
}

} // namespace ivra::pdf
