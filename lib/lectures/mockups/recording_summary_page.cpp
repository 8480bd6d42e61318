/*
 * Builds the recording summary page from top to bottom: a header, a playback panel, the AI row, a
 * two-way switch, action tiles and the summary card. The constructor gets its column from
 * MockupPage before anything else, because that call also creates the shadow holder that the tiles
 * and the card register with. Labels are looked up from the given keys through keyedText, while
 * the summary body is shown exactly as passed in. The buttons, tiles and switch have empty
 * handlers, so using them runs no action on the page.
 */
#include "recording_summary_page.h"
#include "mockups_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/pressable.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/scaffold/segmented.h>
#include <ui_kit/sheets/sheet_style.h>
#include <ui_kit/theme/theme.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

constexpr double kSkipButton = 48;
constexpr double kPauseButton = 64;
constexpr double kGlassRadius = 20;
constexpr int kGlassPadding = 18;
constexpr int kTrackHeight = 6;
constexpr int kTileIcon = 26;
constexpr int kTileIconBox = 48;
// Below this column width the tiles stand two by two, above it in one row.
constexpr int kOneRowWidth = 500;
constexpr int kTileGap = 12;
constexpr int kTileMinWidth = 100;

const kit::IvraRoundIconStyle kHeaderIcon {};
const kit::IvraRoundIconStyle kPauseIcon { .fillAlpha = 0.24 };
// The ring shares the tile's corner radius, so the two outlines stay parallel.
constexpr kit::IvraPressStyle kTilePress { .pressMs = 150, .ringRadius = kActionTileRadius };

constexpr QColor kBadgeStart = kit::kPink;
constexpr QColor kBadgeEnd = kit::kCyan;

// A translucent rounded panel on the page's gradient.
class GlassPanel final : public QWidget {
public:
    explicit GlassPanel(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.18), 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.1));
        // A 1 px pen is centred on its path, so the path is moved in by half a pixel. For a 100 px
        // wide panel it runs from 0.5 to 99.5 and the stroke covers 0 to 100 without being cut off
        // at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kGlassRadius, kGlassRadius);
    }
};

// The playback position bar, at the start of the recording; it fills in the reading direction.
class PositionBar final : public QWidget {
public:
    explicit PositionBar(QWidget *parent)
        : QWidget(parent)
    {
        // Three track heights, 18 px, leave room for the knob: the track fills the middle 6 px,
        // from 6 to 12, and the knob has a radius of 18 / 2 - 1 = 8.
        setFixedHeight(kTrackHeight * 3);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF track(0, (height() - kTrackHeight) / 2.0, width(), kTrackHeight);
        p.setBrush(kit::withAlpha(Qt::white, 0.25));
        p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
        // The knob's centre stays half the height from the starting edge, so the circle is never
        // cut. At 200 px wide and 18 px high it is at 9 from left to right and at 191 from right
        // to left.
        const double knobX = layoutDirection() == Qt::RightToLeft ? width() - height() / 2.0 : height() / 2.0;
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(knobX, height() / 2.0), height() / 2.0 - 1, height() / 2.0 - 1);
    }
};

// The small outlined "1x" chip.
QLabel *speedChip(const QString &text, QWidget *parent)
{
    QLabel *chip = kit::sheets::styledLabel(text, i18n::ivraFont(13, 700), parent);
    // Kept on one line, so that the width playbackCard reads from the chip's size hint is that of
    // the whole text.
    chip->setWordWrap(false);
    chip->setContentsMargins(12, 4, 12, 4);
    chip->setStyleSheet(
        QStringLiteral("border:1px solid %1;border-radius:12px;").arg(kit::cssColour(kit::whiteAt(153))));
    return chip;
}

// The "AI" label on a pink-to-cyan pill.
class AiBadge final : public QLabel {
public:
    AiBadge(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setFont(i18n::ivraFont(13, 800).font);
        setContentsMargins(10, 3, 10, 3);
        setAlignment(Qt::AlignCenter);
        // QLabel draws its text in the palette's WindowText colour, so a changed copy of the
        // palette is set and no style sheet is needed.
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent opens its own, since Qt
            // allows only one active painter on a widget. The pill has to be painted first or it
            // would cover the text.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QLinearGradient fill(0, 0, width(), 0);
            fill.setColorAt(0, kBadgeStart);
            fill.setColorAt(1, kBadgeEnd);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        QLabel::paintEvent(event);
    }
};

// An action tile: a tinted icon over its label, on a white card; the grid paints its shadow.
class ActionTile final : public kit::IvraPressable {
public:
    ActionTile(QWidget *parent, uint icon, const QString &label)
        : IvraPressable(parent, kTilePress, label, nullptr)
        , m_icon(icon)
    {
        auto *column = new QVBoxLayout(this);
        // The icon is painted, not laid out, so the top margin reserves its place: 14 + 48 = 62,
        // just under the circle, which spans 12 to 60. Changing the circle's position or size
        // means changing this margin too.
        column->setContentsMargins(8, 14 + kTileIconBox, 8, 14);
        QLabel *text = kit::sheets::styledLabel(label, i18n::ivraFont(13, 700, { .color = kit::kNavy }), this);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        setOnTap([] {});
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The white face thins as the press grows: alpha is 1 when press() is 0 and 0.92 when it
        // is 1.
        p.setBrush(QColor::fromRgbF(1, 1, 1, 1 - 0.08 * press()));
        p.drawRoundedRect(QRectF(rect()), kActionTileRadius, kActionTileRadius);
        const QRectF box(width() / 2.0 - kTileIconBox / 2.0, 12, kTileIconBox, kTileIconBox);
        p.setBrush(kit::withAlpha(kit::kPeriwinkle, 0.14));
        p.drawEllipse(box);
        // Centres the 26 px glyph in the 48 px circle, 11 px in from each side. In a tile 120 px
        // wide the circle spans 36 to 84 and the glyph 47 to 73.
        const QRectF glyph(box.center() - QPointF(kTileIcon / 2.0, kTileIcon / 2.0), QSizeF(kTileIcon, kTileIcon));
        ui::drawIcon(p, glyph, m_icon, kit::kIndigo, layoutDirection() == Qt::RightToLeft);
    }

private:
    uint m_icon;
};

struct TileEntry {
    uint icon;
    QString label;
};

// The four tiles in one row when the column is wide enough, else two by two. It places them
// itself, so its height follows from the width alone and the page's layout never sees a stale
// arrangement. The tiles stand closer than their shadows reach: holder (what holds the grid)
// paints those under them all.
class TileGrid final : public QWidget {
public:
    TileGrid(QWidget *parent, kit::HeldShadows &holder, const QList<TileEntry> &entries)
        : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        for (const TileEntry &entry : entries) {
            auto *tile = new ActionTile(this, entry.icon, entry.label);
            // The shadow gets the same radius as the painted face, so no corner of it shows a
            // different curve.
            holder.cast(tile, kActionTileRadius, { kActionTileShadow });
            m_tiles << tile;
        }
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        const int columns = columnsFor(width);
        // Rounds up, so a part-filled last row still counts: four tiles in two columns give (4 + 2
        // - 1) / 2 = 2 rows, and in four columns (4 + 4 - 1) / 4 = 1.
        const int rows = int((m_tiles.size() + columns - 1) / columns);
        return rows * tileHeight(tileWidth(width)) + (rows - 1) * kTileGap;
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The preferred size is measured at the narrowest width that still gives a single row.
        const int width = kOneRowWidth;
        return { width, heightForWidth(width) };
    }
    // Two tiles of minimum width and one gap, 2 * 100 + 12 = 212. The height is 0 because the real
    // height depends on the width and comes from heightForWidth.
    [[nodiscard]] QSize minimumSizeHint() const override { return { 2 * kTileMinWidth + kTileGap, 0 }; }

protected:
    // Tiles have no layout of their own to move them, so each resize must place them again.
    void resizeEvent(QResizeEvent *) override { placeTiles(); }

private:
    void placeTiles()
    {
        const int columns = columnsFor(width());
        // These are the helpers heightForWidth also uses, so the placed rows fit the height
        // promised to the page's layout. Changing the arithmetic in only one place would cut tiles
        // off or leave a gap.
        const int w = tileWidth(width());
        const int h = tileHeight(w);
        for (int i = 0; i < m_tiles.size(); ++i) {
            // Computed as if reading from left to right. At a width of 400 there are two columns
            // of 194, so tile 3 lands in column 1, row 1, at x = 206 and y = h + 12.
            const QRect box((i % columns) * (w + kTileGap), (i / columns) * (h + kTileGap), w, h);
            // Mirrors the box inside the grid for right-to-left layouts: at that width tile 0
            // moves from x = 0 to x = 206, so the first tile stays at the leading edge.
            m_tiles[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
        }
    }
    // The limit itself counts as wide: 500 puts all tiles in one row, 499 gives two columns.
    [[nodiscard]] int columnsFor(int width) const { return width >= kOneRowWidth ? int(m_tiles.size()) : 2; }
    [[nodiscard]] int tileWidth(int width) const
    {
        const int columns = columnsFor(width);
        // Gaps are taken off before dividing. Four columns at 500 give (500 - 36) / 4 = 116; two
        // at 499 give 243, and the odd pixel is left over at the trailing edge.
        return (width - (columns - 1) * kTileGap) / columns;
    }
    [[nodiscard]] int tileHeight(int tileWidth) const
    {
        // Labels wrap, so a narrow tile may need an extra line. All tiles take the tallest one's
        // height, which keeps the rows level.
        int tallest = 0;
        for (const QWidget *tile : m_tiles)
            tallest = std::max(tallest, tile->heightForWidth(tileWidth));
        return tallest;
    }

    // In entry order, which decides each tile's place; the grid owns the tiles as their Qt parent.
    QList<QWidget *> m_tiles;
};

QWidget *header(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new kit::IvraRoundIcon(row, kHeaderIcon, icons::round::kArrowBack, [] {}));
    layout->addStretch(1);
    layout->addWidget(new kit::IvraRoundIcon(row, kHeaderIcon, icons::round::kMoreHoriz, [] {}));
    return row;
}

QWidget *playbackCard(QWidget *parent, const RecordingSummaryKeys &keys)
{
    auto *card = new GlassPanel(parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kGlassPadding, kGlassPadding, kGlassPadding, kGlassPadding);
    column->setSpacing(14);

    const i18n::IvraTextStyle timeStyle = i18n::ivraFont(13, 600, { .color = kit::withAlpha(Qt::white, 0.8) });
    auto *times = new QHBoxLayout;
    times->setSpacing(12);
    QLabel *start = kit::sheets::styledLabel(keyedText(keys.start), timeStyle, card);
    start->setWordWrap(false);
    times->addWidget(start);
    // Stretch 1 gives the bar all the width the two unwrapped times leave.
    times->addWidget(new PositionBar(card), 1);
    QLabel *end = kit::sheets::styledLabel(keyedText(keys.end), timeStyle, card);
    end->setWordWrap(false);
    times->addWidget(end);
    column->addLayout(times);

    // The chip holds the leading edge, the buttons the middle; a spacer as wide as the chip
    // on the trailing side keeps them centred.
    auto *controls = new QHBoxLayout;
    controls->setSpacing(16);
    QLabel *chip = speedChip(keyedText(keys.speed), card);
    controls->addWidget(chip, 0, Qt::AlignVCenter);
    controls->addStretch(1);
    controls->addWidget(new kit::IvraRoundIcon(
        card, kHeaderIcon, icons::round::kReplay10, [] {}, kSkipButton));
    controls->addWidget(new kit::IvraRoundIcon(
        card, kPauseIcon, icons::round::kPause, [] {}, kPauseButton));
    controls->addWidget(new kit::IvraRoundIcon(
        card, kHeaderIcon, icons::round::kForward10, [] {}, kSkipButton));
    controls->addStretch(1);
    // Read once while building, so the chip's font, text and margins must be set before this.
    controls->addSpacing(chip->sizeHint().width());
    column->addLayout(controls);
    return card;
}

QWidget *aiModeRow(QWidget *parent, const RecordingSummaryKeys &keys)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel *mode = kit::sheets::styledLabel(keyedText(keys.aiMode), i18n::ivraFont(16, 700), row);
    mode->setWordWrap(false);
    layout->addWidget(mode);
    // " ON" brings its own space, so it sits right after the badge.
    auto *badge = new QHBoxLayout;
    badge->setSpacing(2);
    badge->addWidget(new AiBadge(keyedText(keys.aiBadge), row));
    QLabel *on = kit::sheets::styledLabel(keyedText(keys.aiOn), i18n::ivraFont(16, 800, { .color = kit::kGold }), row);
    on->setWordWrap(false);
    badge->addWidget(on);
    layout->addLayout(badge);
    // Takes the spare width, so the text and badge stay together at the leading edge.
    layout->addStretch(1);
    return row;
}

MockupCard *summaryCard(QWidget *parent, const QString &heading)
{
    auto *card = new MockupCard(parent, 20);
    // Replaces the card's own spacing of 8.
    card->column()->setSpacing(10);
    card->column()->addWidget(leadingLabel(heading, i18n::ivraFont(17, 800, { .color = kit::kNavy }), card));
    return card;
}

} // namespace

RecordingSummaryPage::RecordingSummaryPage(
    QWidget *parent, const RecordingSummaryKeys &keys, const QString &body, ui::Haptics *haptics)
    : MockupPage(parent)
{
    // Has to come first: shadows(), used below for the tiles and the card, points nowhere until
    // this call has run.
    QVBoxLayout *column = gradientScrollColumn();
    // The width-limited widget that carries the column; it serves as parent for the sections.
    QWidget *content = column->parentWidget();
    column->addWidget(header(content));
    column->addWidget(playbackCard(content, keys));
    column->addWidget(aiModeRow(content, keys));
    // Starts on the first segment, the summary. The change handler is empty, so choosing the other
    // one leaves the card's text as it is.
    column->addWidget(new kit::IvraSegmented(
        content, { keyedText(keys.summary), keyedText(keys.transcription) }, 0, [](int) {}, haptics));
    // The order here is the reading order: in two columns the first pair forms the top row and the
    // second pair the bottom row.
    auto *tiles = new TileGrid(content, shadows(),
        {
            { icons::round::kTranslate, keyedText(keys.translate) },
            { icons::round::kTune, keyedText(keys.adjustTone) },
            { icons::round::kAutorenew, keyedText(keys.rephrase) },
            { icons::round::kFormatListBulleted, keyedText(keys.addStructure) },
        });
    column->addWidget(tiles);
    MockupCard *summary = summaryCard(content, keyedText(keys.heading));
    m_body = leadingLabel(body, kit::FlutterFlowTheme::of().bodyLarge(), summary);
    summary->column()->addWidget(m_body);
    summary->castOn(shadows());
    column->addWidget(summary);
}

QString RecordingSummaryPage::body() const
{
    // Read back from the label, so there is no second copy to keep in step.
    return m_body->text();
}

} // namespace ivra::lectures
