/*
 * Builds the inside of a recording card from one IvraRecordingItem. RecordingCardBody stacks a
 * painted header, a status chip, the preview box when there is a summary text, and the Share and
 * Open buttons. The header and the buttons work out their own right-to-left layout while painting,
 * from the widget's layout direction; the rest is left to Qt layouts and labels. The texts are
 * copied in at construction, so a changed item needs a new card body.
 */
#include "recording_card.h"
#include "recordings_style.h"

#include "recordings_texts.h"

#include <core/bidi.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/own_line.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/scaffold/chip.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui/text/line_box.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

constexpr QColor kAccent = kit::kIndigo;
constexpr QColor kButtonFill = kit::kLavender;
// Side of the microphone tile and also the fixed height of the header, so title and meta row must
// fit into it.
constexpr double kTile = 48;
constexpr double kCardTileGap = 14;
constexpr double kMetaHeight = 18;
constexpr double kTitleLine = 1.25;

const kit::IvraPressStyle kButtonPress { .pressMs = 120, .ringRadius = 14 };

// Tile, one-line title and the meta row, painted so the title can be cut with an ellipsis.
class CardHeader final : public QWidget {
public:
    CardHeader(QWidget *parent, const IvraRecordingItem &item)
        : QWidget(parent)
        , m_title(item.title)
        , m_date(item.dateText)
        , m_length(item.lengthText)
    {
        setFixedHeight(int(kTile));
        // Taps on the header pass through to the widget beneath, so the card around can take them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double w = width();
        // Mirrors a box laid out from the left edge: at a width of 300 the tile's 0 to 48 becomes
        // 252 to 300 in right-to-left.
        const auto place
            = [&](QRectF box) { return rtl ? QRectF(w - box.right(), box.top(), box.width(), box.height()) : box; };
        const QRectF tile = place(QRectF(0, 0, kTile, kTile));
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(kit::kPink, 0.15));
        p.drawRoundedRect(tile, 15, 15);
        ui::drawIcon(p, QRectF(tile.center() - QPointF(13, 13), QSizeF(26, 26)), icons::round::kGraphicEq,
            kRecordingMicInk, rtl);

        const double x = kTile + kCardTileGap;
        // Never below 20, so a header narrower than the tile still passes on a positive width.
        const double textW = qMax(20.0, w - x);
        // Leading: the painter follows the widget's direction and flips it for right-to-left.
        const Qt::Alignment start = Qt::AlignLeading;
        const i18n::IvraTextStyle title = i18n::ivraFont(16.5, 800, { .color = kit::kNavy, .height = kTitleLine });
        const double line = title.fontSize * kTitleLine;
        // Centres the title, a 4 px gap and the meta row in the tile's height: at a font size of
        // 16.5 the line is 20.625 and top is (48 - 20.625 - 4 - 18) / 2, about 2.7.
        const double top = (kTile - line - 4 - kMetaHeight) / 2;
        p.setFont(title.font);
        p.setPen(kit::kNavy);
        p.drawText(place(ui::fontLineBox(QRectF(x, top, textW, line), title.font)), start | Qt::AlignVCenter,
            kit::ownLine(QFontMetricsF(title.font), m_title, textW));

        const i18n::IvraTextStyle meta = i18n::ivraFont(13, 600, { .color = kit::kGrey });
        const QFontMetricsF metrics(meta.font);
        const double y = top + line + 4;
        double mx = x;
        // Draws an icon and its text at mx, then moves mx on by 19 (15 for the icon, 4 for the
        // gap), the text's width and another 12. An empty value returns before mx moves, so
        // without a date the length takes the date's place.
        const auto drawMeta = [&](uint icon, const QString &value) {
            if (value.isEmpty())
                return;
            // Isolated, so "1 h 05 min" keeps its own order inside a right-to-left line.
            const QString text = isolated(value);
            const double textWidth = metrics.horizontalAdvance(text);
            ui::drawIcon(p, place(QRectF(mx, y + (kMetaHeight - 15) / 2, 15, 15)), icon, kit::kGrey, rtl);
            p.setFont(meta.font);
            p.setPen(kit::kGrey);
            p.drawText(place(QRectF(mx + 19, y, textWidth + 1, kMetaHeight)), start | Qt::AlignVCenter, text);
            mx += 19 + textWidth + 12;
        };
        drawMeta(icons::round::kSchedule, m_date);
        drawMeta(icons::round::kTimer, m_length);
    }

private:
    QString m_title;
    QString m_date;
    QString m_length;
};

// A small tinted button of the card: icon and label, or label and trailing icon.
class CardButton final : public kit::IvraPressable {
public:
    CardButton(QWidget *parent, const QString &label, uint icon, bool iconAfter, std::function<void()> onTap)
        : kit::IvraPressable(parent, kButtonPress, label, nullptr)
        , m_label(label)
        , m_icon(icon)
        , m_iconAfter(iconAfter)
    {
        setOnTap(std::move(onTap));
        const QFontMetricsF metrics(style().font);
        // Label width rounded up, 12 px padding on both sides, the 17 px icon and a 6 px gap: a
        // 40.2 px label gives 41 + 47 = 88.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(m_label))) + 24 + 17 + 6, 38);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(1 - 0.3 * press());
        p.setPen(Qt::NoPen);
        p.setBrush(kButtonFill);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // In reading order: icon first, or label first with the icon after it.
        const bool iconLeft = m_iconAfter == rtl;
        const QRectF inner = QRectF(rect()).adjusted(12, 0, -12, 0);
        const QRectF iconBox = iconLeft ? QRectF(inner.left(), (height() - 17) / 2.0, 17, 17)
                                        : QRectF(inner.right() - 17, (height() - 17) / 2.0, 17, 17);
        // save and restore confine the flip to the icon; without them the label below would be
        // drawn mirrored too.
        p.save();
        if (rtl && m_iconAfter) {
            // The Open arrow points the way the text reads.
            p.translate(iconBox.center());
            p.scale(-1, 1);
            p.translate(-iconBox.center());
        }
        ui::drawIcon(p, iconBox, m_icon, kAccent);
        p.restore();
        p.setFont(style().font);
        p.setPen(kAccent);
        // The icon's side loses 23 px, its 17 plus the gap of 6, and the label is centred in what
        // remains.
        p.drawText(iconLeft ? inner.adjusted(23, 0, 0, 0) : inner.adjusted(0, 0, -23, 0), Qt::AlignCenter, m_label);
        p.setOpacity(1);
        kit::IvraPressable::paintEvent(event);
    }

private:
    // The constructor measures with this font and paintEvent draws with it; a change to one
    // without the other would cut or misplace the label.
    static i18n::IvraTextStyle style() { return i18n::ivraFont(13.5, 800, { .color = kAccent }); }

    QString m_label;
    uint m_icon;
    bool m_iconAfter;
};

// The "AI summary" box over the preview text.
class PreviewBox final : public QWidget {
public:
    PreviewBox(QWidget *parent, const QString &preview)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(6);
        column->addWidget(kit::sheets::styledLabel(recordingsText(QStringLiteral("summary")),
            i18n::ivraFont(11.5, 800, { .color = kAccent, .spacing = 0.8 }), this));
        QLabel *text = kit::sheets::styledLabel(
            preview, i18n::ivraFont(14.5, 500, { .color = kit::kInk, .height = 1.45 }), this);
        text->setWordWrap(true);
        column->addWidget(text);
    }

protected:
    // Paints just the background: Qt draws a parent before its children, so the labels land on
    // top.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kRecordingPreviewFill);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

} // namespace

// onShare must hold a function, as the Share tap calls it unchecked.
RecordingCardBody::RecordingCardBody(QWidget *parent, const IvraRecordingItem &item,
    std::function<void(QWidget *)> onShare, std::function<void()> onOpen)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new CardHeader(this, item));
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(item.summarized
            ? new kit::IvraChip(this, recordingsText(QStringLiteral("ready")), kit::kGreen, icons::round::kAutoAwesome)
            : new kit::IvraChip(
                this, recordingsText(QStringLiteral("draft")), kit::kAmber, icons::round::kHourglassBottom));
    chipRow->addStretch(1);
    column->addLayout(chipRow);
    // A preview of nothing but spaces counts as empty and gets no box.
    if (!item.preview.trimmed().isEmpty())
        column->addWidget(new PreviewBox(this, item.preview));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto *share = new CardButton(this, recordingsText(QStringLiteral("share")), icons::round::kIosShare, false, {});
    // Set after construction, because the callback hands over the button itself, which does not
    // exist while its constructor's arguments are built.
    share->setOnTap([share, onShare = std::move(onShare)] { onShare(share); });
    m_share = share;
    m_open = new CardButton(
        this, recordingsText(QStringLiteral("open")), icons::round::kPlayArrow, true, std::move(onOpen));
    buttons->addWidget(m_share);
    buttons->addWidget(m_open);
    column->addLayout(buttons);
}

} // namespace ivra::lectures
