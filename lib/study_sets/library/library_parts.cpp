/*
 * Draws the pieces of the library page: the spinner, the titled section card, the points and
 * streak panel, the subject chips, the quiz rows and the solution tiles. Their contents are
 * painted directly instead of being built from child widgets; only the section takes a child, laid
 * out below its painted header. Positions are mostly worked out left to right and flipped for
 * right-to-left layouts just before drawing. Size functions and paint code rely on the same
 * constants or the same placing function, so a change to one has to fit the other.
 */
#include "library_parts.h"
#include "library_style.h"

#include "library_texts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/opaque_face.h>
#include <ui_kit/kit/own_line.h>
#include <ui_kit/kit/paragraph_lines.h>
#include <ui_kit/kit/spinner.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui/text/line_box.h>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>

namespace ivra::study {

namespace {

constexpr QColor kPlay = kit::kGreen;
constexpr QColor kTileBorder = kit::kHairline;
// Used both for the layout margins and for the painted header, which keeps the child's edges in
// line with the header's.
constexpr QMarginsF kSectionPadding(18, 16, 18, 18);
const kit::IvraPressStyle kSectionPress { .haptic = ui::HapticKind::LightImpact, .ringRadius = kLibrarySectionRadius };
constexpr double kHeaderHeight = 40;
constexpr double kQuizRow = 44;
constexpr double kQuizGap = 18;

// Mixes each channel linearly: t = 0 gives from, t = 1 gives to. Alpha is not carried over, so the
// result is opaque.
QColor blend(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
        from.greenF() + (to.greenF() - from.greenF()) * t, from.blueF() + (to.blueF() - from.blueF()) * t);
}

bool isRtl(const QWidget *widget)
{
    return widget->layoutDirection() == Qt::RightToLeft;
}

// Whose a text is: the interface's own, or the student's (a title, a subject), which reads in its
// own direction.
enum class Source { Interface, Student };

// Text in a style, one line centred in the box, cut with an ellipsis to its width.
void drawLine(QPainter &p, const QRectF &box, const i18n::IvraTextStyle &style, const QString &text, bool rtl,
    Source source = Source::Interface)
{
    p.setFont(style.font);
    p.setPen(style.color);
    const QFontMetricsF metrics(style.font);
    const QString shown = source == Source::Student ? kit::ownLine(metrics, text, box.width())
                                                    : metrics.elidedText(text, Qt::ElideRight, box.width());
    // The side is already chosen from rtl, and AlignAbsolute stops Qt from swapping left and right
    // once more in a right-to-left layout.
    p.drawText(ui::fontLineBox(box, style.font),
        Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, shown);
}

// box mirrored inside a row of the given width when rtl.
QRectF mirrored(const QRectF &box, double width, bool rtl)
{
    // In a row 300 wide, a box from 16 to 56 moves to 244 to 284. Only the position changes, and
    // mirroring twice gives the first box back.
    return rtl ? QRectF(width - box.right(), box.top(), box.width(), box.height()) : box;
}

} // namespace

QColor studyPaletteColor(int index)
{
    static const std::array<QColor, 6> palette { kit::kCyan, kit::kPink, kit::kAmber, kit::kMint, kit::kGold,
        kit::kPeriwinkle };
    // C++ keeps the sign in a remainder, so 6 is added before the second one: -1 becomes 5 and 7
    // becomes 1. Every int thus lands inside the palette.
    return palette[std::size_t(((index % 6) + 6) % 6)];
}

StudySpinner::StudySpinner(QWidget *parent, int size, double stroke, QColor color)
    : QWidget(parent)
    , m_stroke(stroke)
    , m_color(std::move(color))
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setFixedSize(size, size);
    m_spinner->setRunning(true);
}

void StudySpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The phase is read afresh on each paint, so the widget keeps no angle of its own.
    kit::paintSpinner(p, QRectF(rect()), m_color, m_stroke, m_spinner->phase());
}

// The base is initialised before m_options, so it reads the title and haptics while options is
// still whole. After the move, the body must use m_options.
LibrarySection::LibrarySection(QWidget *parent, Options options)
    : kit::IvraPressable(parent, kSectionPress, options.title, options.haptics)
    , m_options(std::move(options))
{
    setOnTap(m_options.onTap);
    new kit::OpaqueFace(this, kLibrarySectionRadius, Qt::white, [this](QPainter &p) { paintHeader(p); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kSectionPadding.toMargins());
    column->setSpacing(0);
    // The header is painted and unknown to the layout, so its 40 pixels and a 14 pixel gap are
    // reserved here. With the top margin of 16 the child starts at 70.
    column->addSpacing(int(kHeaderHeight) + 14);
}

void LibrarySection::setChild(QWidget *child)
{
    // The section holds one child at a time. deleteLater lets the old one finish a handler that
    // may be running. The argument must be a different widget, since the current one is already
    // due for deletion.
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    child->setParent(this);
    layout()->addWidget(child);
    // setParent leaves a widget hidden even if it was visible before, so it has to be shown again.
    child->show();
}

void LibrarySection::paintEvent(QPaintEvent *event)
{
    kit::paintFace(m_rim, *this, event->region(), kLibrarySectionRadius, Qt::white);
}

void LibrarySection::paintHeader(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool rtl = isRtl(this);
    const double w = width();
    const QRectF tile = mirrored(QRectF(kSectionPadding.left(), kSectionPadding.top(), 40, 40), w, rtl);
    p.setBrush(kit::withAlpha(m_options.accent, 0.18));
    p.drawRoundedRect(tile, 13, 13);
    ui::drawIcon(p, QRectF(tile.center() - QPointF(11, 11), QSizeF(22, 22)), m_options.icon,
        blend(m_options.accent, kit::kNavy, 0.35), rtl);

    const i18n::IvraTextStyle seeAll = i18n::ivraFont(13.5, 700, { .color = kit::kIndigo });
    const QString seeText = libraryText(QStringLiteral("see_all"));
    // The label's width varies with the language, so it is measured first and the title gets what
    // remains.
    const double seeWidth = QFontMetricsF(seeAll.font).horizontalAdvance(seeText);
    const double end = w - kSectionPadding.right();
    const QRectF chevron = mirrored(QRectF(end - 20, kSectionPadding.top() + 10, 20, 20), w, rtl);
    // The arrow points in the reading direction.
    p.save();
    if (rtl) {
        // Translating by twice the centre and then scaling by -1 sends x to 2c - x, so the arrow
        // turns around inside its own box. The save and restore around it keep the flip away from
        // the texts drawn next.
        p.translate(chevron.center().x() * 2, 0);
        p.scale(-1, 1);
    }
    ui::drawIcon(p, chevron, icons::round::kChevronRight, kit::kIndigo);
    p.restore();
    const QRectF see = mirrored(QRectF(end - 20 - seeWidth, kSectionPadding.top(), seeWidth, 40), w, rtl);
    drawLine(p, see, seeAll, seeText, rtl);
    const double titleStart = kSectionPadding.left() + 40 + 12;
    // At width 340 with a label 50 wide, end is 322 and the title starts at 70, which leaves it
    // 322 - 20 - 50 - 8 - 70 = 174. A longer title is cut there, short of the label.
    const QRectF title
        = mirrored(QRectF(titleStart, kSectionPadding.top(), end - 20 - seeWidth - 8 - titleStart, 40), w, rtl);
    drawLine(p, title, i18n::ivraFont(18, 800, { .color = kit::kNavy }), m_options.title, rtl);
}

LibraryStats::LibraryStats(QWidget *parent, QString points, int streak)
    : QWidget(parent)
    , m_points(std::move(points))
    , m_streak(streak)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is the constant 78 from sizeHint, so new values never need a new layout.
    setFixedHeight(sizeHint().height());
}

void LibraryStats::setValues(QString points, int streak)
{
    m_points = std::move(points);
    m_streak = streak;
    // The picture is kept between paints, so it has to be dropped before the update or the old
    // numbers could be shown again.
    m_picture.drop();
    update();
}

QSize LibraryStats::sizeHint() const
{
    return { 340, 14 + 14 + 50 };
}

void LibraryStats::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_picture.paint(p, *this, event->region(), [this](QPainter &q) { paintStats(q); });
}

void LibraryStats::changeEvent(QEvent *event)
{
    // These events change the labels, the side each part sits on or the fonts while the values
    // stay the same, so setValues would not drop the picture for them.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange
        || event->type() == QEvent::FontChange)
        m_picture.drop();
    QWidget::changeEvent(event);
}

void LibraryStats::paintStats(QPainter &p) const
{
    // Half a pixel inwards puts the one pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.16), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.09));
    p.drawRoundedRect(box, 22, 22);

    const bool rtl = isRtl(this);
    const double w = width();
    const double inner = w - 32;
    // The two cells share what is left after the divider and 14 pixels on each side of it. At
    // width 340, inner is 308 and a cell is 139.5; the divider sits at 169.5, and the second cell
    // runs from 184.5 to 324, ending 16 short of the edge.
    const double cell = (inner - 1 - 14 - 14) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(Qt::white, 0.16));
    p.drawRect(mirrored(QRectF(16 + cell + 14, (height() - 34) / 2.0, 1, 34), w, rtl));

    const auto drawCell = [&](double x, const QString &emoji, const QString &value, const QString &label) {
        QFont emojiFont = p.font();
        emojiFont.setPixelSize(26);
        p.setFont(emojiFont);
        p.setPen(Qt::white);
        p.drawText(mirrored(QRectF(x, 0, 32, height()), w, rtl), Qt::AlignCenter, emoji);
        const double textX = x + 32 + 10;
        // 42 is the emoji's 32 and the gap of 10. drawLine cuts the texts to this width, so a long
        // value cannot run into the other cell.
        const double textW = cell - 42;
        QFont valueFont(QStringLiteral("Outfit"));
        valueFont.setPixelSize(22);
        valueFont.setWeight(QFont::Black);
        i18n::IvraTextStyle valueStyle { valueFont, 22, {}, Qt::white };
        const double valueH = QFontMetricsF(valueFont).height();
        const i18n::IvraTextStyle labelStyle = i18n::ivraFont(12, 600, { .color = kit::withAlpha(Qt::white, 0.7) });
        const double labelH = QFontMetricsF(labelStyle.font).height();
        // The value and its label are centred as one block, using the measured heights of their
        // fonts.
        const double top = (height() - valueH - labelH) / 2;
        drawLine(p, mirrored(QRectF(textX, top, textW, valueH), w, rtl), valueStyle, value, rtl);
        drawLine(p, mirrored(QRectF(textX, top + valueH, textW, labelH), w, rtl), labelStyle, label, rtl);
    };
    drawCell(16, QStringLiteral("🏆"), m_points, libraryText(QStringLiteral("points")));
    drawCell(16 + cell + 1 + 28, QStringLiteral("🔥"), QString::number(m_streak), libraryText(QStringLiteral("streak")));
}

SubjectChips::SubjectChips(QWidget *parent, QStringList subjects)
    : QWidget(parent)
    , m_subjects(std::move(subjects))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The number of rows depends on the width, and without this flag a layout would not ask
    // heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

constexpr double kChipPadX = 12;
constexpr double kChipPadY = 10;
constexpr double kChipSpacing = 8;
constexpr double kChipMaxText = 200;

i18n::IvraTextStyle chipStyle()
{
    return i18n::ivraFont(13.5, 700, { .color = kit::kNavy });
}

} // namespace

// Flows the chips into rows, left to right; paintEvent does the mirroring. With width 300, two
// chips with 100 pixel texts are 24 + 18 + 6 + 100 = 148 wide each. The second would start at 156
// and end at 304, so it opens a new row.
std::vector<QRectF> SubjectChips::place(double width) const
{
    const QFontMetricsF metrics(chipStyle().font);
    // 18 is the size of the emoji's box, so a chip is at least 38 high even with a small font.
    const double height = qMax(metrics.height(), 18.0) + 2 * kChipPadY;
    std::vector<QRectF> boxes;
    double x = 0;
    double y = 0;
    for (const QString &subject : m_subjects) {
        const double text = qMin(kChipMaxText, metrics.horizontalAdvance(subject));
        // A chip is never wider than the row; its text box shrinks with it and drawLine cuts the
        // text.
        const double w = qMin(width, 2 * kChipPadX + 18 + 6 + text);
        // The test on x lets the first chip of a row stay where it is, so a chip as wide as the
        // row leaves no empty row above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += height + kChipSpacing;
        }
        boxes.emplace_back(x, y, w, height);
        x += w + kChipSpacing;
    }
    return boxes;
}

int SubjectChips::heightForWidth(int width) const
{
    const auto boxes = place(width);
    // All chips are equally high and y only grows, so the last box is also the lowest. Rounding up
    // keeps its bottom edge from being clipped.
    return boxes.empty() ? 0 : int(std::ceil(boxes.back().bottom()));
}

QSize SubjectChips::sizeHint() const
{
    return { 300, heightForWidth(300) };
}

void SubjectChips::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = isRtl(this);
    // The same placing as in heightForWidth, so the painted rows fit the height given to the
    // layout.
    const auto boxes = place(width());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRectF box = mirrored(boxes[i], width(), rtl);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(studyPaletteColor(int(i)), 0.14));
        p.drawRoundedRect(box, 14, 14);
        QFont emoji = p.font();
        emoji.setPixelSize(15);
        p.setFont(emoji);
        p.setPen(kit::kNavy);
        const QRectF inner = box.adjusted(kChipPadX, 0, -kChipPadX, 0);
        // Starts from the unmirrored box, because mirrored() must be applied exactly once. The
        // padding in inner is the same on both sides, so that one can come from the mirrored box.
        p.drawText(mirrored(QRectF(boxes[i].left() + kChipPadX, box.top(), 18, box.height()), width(), rtl),
            Qt::AlignCenter, QStringLiteral("🃏"));
        // 24 is the emoji's 18 and a gap of 6, taken off at the side where reading starts.
        const QRectF text = rtl ? inner.adjusted(0, 0, -24, 0) : inner.adjusted(24, 0, 0, 0);
        drawLine(p, text, chipStyle(), m_subjects[int(i)], rtl, Source::Student);
    }
}

QuizRows::QuizRows(QWidget *parent, std::vector<IvraQuizItem> items)
    : QWidget(parent)
    , m_items(std::move(items))
{
    setFixedHeight(sizeHint().height());
}

QSize QuizRows::sizeHint() const
{
    const int n = int(m_items.size());
    // Gaps lie only between rows: three rows take 132 + 36 = 168. No rows need their own case, as
    // the formula would give -18.
    return { 300, n == 0 ? 0 : int(n * kQuizRow + (n - 1) * kQuizGap) };
}

void QuizRows::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = isRtl(this);
    const double w = width();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const IvraQuizItem &item = m_items[i];
        const double top = double(i) * (kQuizRow + kQuizGap);
        if (i > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(kLibraryDivider);
            // The line runs through the middle of the gap: the second row starts at 62, so it lies
            // at 53, nine pixels below the first row's end.
            p.drawRect(QRectF(0, top - kQuizGap / 2, w, 1));
        }
        const QRectF tile = mirrored(QRectF(0, top, 44, 44), w, rtl);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(studyPaletteColor(int(i)), 0.16));
        p.drawRoundedRect(tile, 14, 14);
        QFont emoji = p.font();
        emoji.setPixelSize(22);
        p.setFont(emoji);
        p.setPen(kit::kNavy);
        p.drawText(tile, Qt::AlignCenter, item.emoji);
        ui::drawIcon(p, mirrored(QRectF(w - 28, top + 8, 28, 28), w, rtl), icons::round::kPlayCircleFilled, kPlay, rtl);
        const i18n::IvraTextStyle title = i18n::ivraFont(14.5, 800, { .color = kit::kNavy });
        const i18n::IvraTextStyle sub = i18n::ivraFont(12.5, 600, { .color = kit::kGrey });
        const double titleH = QFontMetricsF(title.font).height();
        const double subH = QFontMetricsF(sub.font).height();
        const double textTop = top + (kQuizRow - titleH - 2 - subH) / 2;
        // Takes off the tile, a gap of 12, the play icon and a gap of 8. At width 300 the text is
        // 208 wide, from 56 to 264, and the icon starts at 272.
        const double textW = w - 44 - 12 - 28 - 8;
        drawLine(p, mirrored(QRectF(56, textTop, textW, titleH), w, rtl), title, item.title, rtl, Source::Student);
        const QString subtitle
            = library::quizSubtitle(item, libraryText(QStringLiteral("qs"), QString::number(item.count)));
        // Unlike the title, the subtitle is drawn as interface text, though it may begin with the
        // student's subject.
        drawLine(p, mirrored(QRectF(56, textTop + titleH + 2, textW, subH), w, rtl), sub, subtitle, rtl);
    }
}

// With columns, the tiles divide the width the widget is given. Without, they form a strip of
// fixed width tiles and the widget takes the strip's full width.
SolutionTiles::SolutionTiles(QWidget *parent, std::vector<IvraLibrarySolution> items, std::optional<int> columns)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_columns(columns)
{
    setFixedHeight(kHeight);
    if (!m_columns)
        setFixedWidth(int(m_items.size()) * (kStripTileWidth + kGap) - kGap);
}

QSize SolutionTiles::sizeHint() const
{
    // In strip mode width() is the fixed width set by the constructor.
    return { m_columns ? 300 : width(), kHeight };
}

void SolutionTiles::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = isRtl(this);
    // Items beyond the column count are not painted. With fewer items the width is still divided
    // by the columns, so one item in two columns fills half the row, less half the gap, and does
    // not stretch.
    const int count = m_columns ? qMin(*m_columns, int(m_items.size())) : int(m_items.size());
    const double tileWidth = m_columns ? (width() - (*m_columns - 1) * kGap) / double(*m_columns) : kStripTileWidth;
    for (int i = 0; i < count; ++i)
        paintTile(p, mirrored(QRectF(i * (tileWidth + kGap), 0, tileWidth, kHeight), width(), rtl), i);
}

void SolutionTiles::paintTile(QPainter &p, const QRectF &box, int index) const
{
    const bool rtl = isRtl(this);
    const IvraLibrarySolution &item = m_items[std::size_t(index)];
    p.setPen(QPen(kTileBorder, 1));
    p.setBrush(kLibraryTileFill);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    const QRectF inner = box.adjusted(12, 12, -12, -12);
    // box arrives already mirrored within the widget, so the side of the circle inside it is
    // chosen here by hand.
    const QRectF circle
        = rtl ? QRectF(inner.right() - 28, inner.top(), 28, 28) : QRectF(inner.topLeft(), QSizeF(28, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(studyPaletteColor(index));
    p.drawEllipse(circle);
    ui::drawIcon(p, QRectF(circle.center() - QPointF(9, 9), QSizeF(18, 18)), icons::round::kCheck, Qt::white, rtl);
    const QString fallback = libraryText(QStringLiteral("solution"));
    // Trimming before the test makes a subject of spaces fall back to the translated word as well.
    // The title below does the same, so a solution with neither shows that word twice.
    const QString subject = item.subject.trimmed().isEmpty() ? fallback : item.subject.trimmed();
    // 36 is the circle's 28 and a gap of 8, left free on the circle's side.
    const QRectF subjectBox = rtl ? QRectF(inner.left(), inner.top(), inner.width() - 36, 28)
                                  : QRectF(inner.left() + 36, inner.top(), inner.width() - 36, 28);
    drawLine(p, subjectBox, i18n::ivraFont(11.5, 700, { .color = kit::kGrey }), subject, rtl, Source::Student);

    const i18n::IvraTextStyle titleStyle = i18n::ivraFont(13.5, 700, { .color = kit::kNavy });
    const QString title = item.title.trimmed().isEmpty() ? fallback : item.title.trimmed();
    const double lineH = titleStyle.fontSize * 1.2;
    // At most two lines from the bottom, the second cut with an ellipsis.
    const kit::ParagraphLines lines(title, titleStyle.font, inner.width(), 2, layoutDirection());
    // The title hangs from the bottom edge: at 16.2 a line, one line starts 16.2 above it and two
    // start 32.4 above it.
    const double top = inner.bottom() - lines.lineCount() * lineH;
    p.setFont(titleStyle.font);
    p.setPen(titleStyle.color);
    for (int i = 0; i < lines.lineCount(); ++i)
        lines.drawLine(
            p, i, QRectF(inner.left(), top + i * lineH, inner.width(), lineH), rtl ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace ivra::study
