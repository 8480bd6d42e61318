/*
 * Draws the home page's recent activity: a glass card holding either rows in a grid or a single
 * note in their place. setItems() is where content changes: it discards the old widgets, builds a
 * note or fresh rows, then hands over to place(), which alone decides the grid cells, stretches
 * and hairlines. setColumns() goes through place() too, so a new column count moves the same rows
 * without rebuilding them. A tap travels back as the row's index in the list last given to
 * setItems(). Rows paint themselves, taking icon and accent from styleOf() and their second line
 * from recentMeta().
 */
#include "home_recent.h"

#include "home_style.h"
#include "home_texts.h"
#include "home_tiles.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/own_line.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/bidi.h>

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::home {

namespace {

struct KindStyle {
    // A key into the home text table, not the text itself; recentMeta() looks it up when it builds
    // the line.
    const char *label;
    QRgb accent;
    uint icon;
};

KindStyle styleOf(IvraActivityKind kind)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later. A value outside the listed ones drops through to the solution's style below.
    switch (kind) {
    case IvraActivityKind::lesson:
        return { "k_lesson", 0xFF5C6BFF, icons::round::kDraw };
    case IvraActivityKind::cards:
        return { "k_cards", 0xFFFF7AB6, icons::round::kStyle };
    case IvraActivityKind::quiz:
        return { "k_quiz", 0xFF7CF0B0, icons::round::kQuiz };
    case IvraActivityKind::solution:
        return { "k_solution", 0xFF3FD0FF, icons::round::kLightbulb };
    case IvraActivityKind::recording:
        return { "k_recording", 0xFFFFB020, icons::round::kMic };
    }
    return { "k_solution", 0xFF3FD0FF, icons::round::kLightbulb };
}

constexpr double kRecentChip = 42;
const kit::IvraPressStyle kRowPress = { .pressMs = 150, .haptic = ui::HapticKind::LightImpact, .ringRadius = 14 };

QColor lighter(const QColor &accent)
{
    // Moves each channel 35% of the way to white, so that the icon stands out from the chip, which
    // is the same accent at low alpha. A red of 92 becomes 92 + 163 * 0.35, about 149, and 255
    // stays 255.
    const double t = 0.35;
    return QColor::fromRgbF(accent.redF() + (1 - accent.redF()) * t, accent.greenF() + (1 - accent.greenF()) * t,
        accent.blueF() + (1 - accent.blueF()) * t);
}

class RecentSpinner final : public QWidget {
public:
    explicit RecentSpinner(QWidget *parent)
        : QWidget(parent)
        , m_spinner(new kit::SpinnerAnimation(this))
    {
        setFixedSize(24, 24);
        m_spinner->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintSpinner(p, QRectF(rect()), Qt::white, 2.5, m_spinner->phase());
    }

private:
    kit::SpinnerAnimation *m_spinner;
};

} // namespace

QString recentMeta(const IvraActivity &item)
{
    // Trimmed first, so a sub of blanks alone counts as empty and a padded one still matches a
    // duplicate. Isolation waits until after the loop, because its marks would make equal texts
    // compare as different. A sub equal to the label is dropped as a duplicate and leaves index 0,
    // which is not isolated.
    const QString sub = item.sub.trimmed();
    QStringList parts;
    for (const QString &part : { homeText(QString::fromLatin1(styleOf(item.kind).label)), sub, item.ago.trimmed() }) {
        if (!part.isEmpty() && !parts.contains(part))
            parts.append(part);
    }
    // The subject is the server's: isolated, an Arabic one keeps the age's digits out of its run.
    if (const qsizetype at = parts.indexOf(sub); at > 0)
        parts[at] = isolated(sub);
    return parts.join(QStringLiteral("  ·  "));
}

// The base class is initialised before m_item, so the title or its fallback is read while item is
// still whole; only then is it moved. An item without a title takes its meta line as the name.
HomeRecentRow::HomeRecentRow(
    QWidget *parent, IvraActivity item, bool hairline, ui::Haptics *haptics, std::function<void()> onTap)
    : IvraPressable(parent, kRowPress, item.title.isEmpty() ? recentMeta(item) : item.title, haptics)
    , m_item(std::move(item))
    , m_hairline(hairline)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

void HomeRecentRow::setHairline(bool hairline)
{
    m_hairline = hairline;
    update();
}

QSize HomeRecentRow::sizeHint() const
{
    return { 300, kHeight };
}

void HomeRecentRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    // Takes x as the distance from the leading edge and mirrors it for right-to-left. In a 300 px
    // row the chip, at x 0 and 42 wide, starts at 300 - 0 - 42 = 258 when mirrored. Boxes that go
    // through here need no direction logic of their own.
    const auto place = [&](double x, double y, double bw, double bh) {
        return rtl ? QRectF(w - x - bw, y, bw, bh) : QRectF(x, y, bw, bh);
    };
    if (m_hairline)
        p.fillRect(QRectF(0, 0, w, 1), kit::withAlpha(Qt::white, 0.08));
    if (const double ink = press(); ink > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(Qt::white, 0.06 * ink));
        p.drawRoundedRect(QRectF(rect()).adjusted(-4, 2, 4, -2), 14, 14);
    }
    const KindStyle style = styleOf(m_item.kind);
    const QColor accent = QColor::fromRgba(style.accent);
    const QRectF chip = place(0, (height() - kRecentChip) / 2, kRecentChip, kRecentChip);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(accent, 0.18));
    p.drawRoundedRect(chip, 13, 13);
    ui::drawIcon(p, QRectF(chip.center() - QPointF(11, 11), QSizeF(22, 22)), style.icon, lighter(accent));

    const QRectF chevron = place(w - 20, (height() - 20) / 2.0, 20, 20);
    ui::drawIcon(p, chevron, icons::round::kChevronRight, kit::withAlpha(Qt::white, 0.45), rtl);

    const double textX = kRecentChip + 12;
    // Leaves out the chip with its 12 px gap, the 20 px chevron and 8 px before it: a 300 px row
    // has 300 - 54 - 28 = 218 px for text. Clamped at 0, since a very narrow row would give a
    // negative width.
    const double textW = std::max(0.0, w - textX - 20 - 8);
    // The side is already worked out from the direction. AlignAbsolute stops Qt from swapping left
    // and right a second time in a right-to-left layout.
    const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const i18n::IvraTextStyle title = i18n::ivraFont(15, 700);
    const i18n::IvraTextStyle meta = i18n::ivraFont(12.5, 600, { .color = kit::withAlpha(Qt::white, 0.6) });
    const QString metaText = recentMeta(m_item);
    const double titleH = QFontMetricsF(title.font).height();
    const double metaH = QFontMetricsF(meta.font).height();
    // Centres the two lines and the 3 px between them as one block. With line heights of 19 and 16
    // the title starts at (62 - 19 - 3 - 16) / 2 = 12.
    const double top = (height() - titleH - 3 - metaH) / 2;
    p.setFont(title.font);
    p.setPen(title.color);
    p.drawText(place(textX, top, textW, titleH), side | Qt::AlignVCenter,
        kit::ownLine(QFontMetricsF(title.font), m_item.title, textW));
    p.setFont(meta.font);
    p.setPen(meta.color);
    p.drawText(place(textX, top + titleH + 3, textW, metaH), side | Qt::AlignVCenter,
        QFontMetricsF(meta.font).elidedText(metaText, Qt::ElideRight, textW));
}

// columns must be at least 1, because place() divides by it. The closing setItems() call needs
// m_body and m_grid, which the initialiser list has already made, and puts the spinner up as the
// first content.
HomeRecentCard::HomeRecentCard(QWidget *parent, int columns, ui::Haptics *haptics, std::function<void(int)> onTap)
    : QWidget(parent)
    , m_columns(columns)
    , m_haptics(haptics)
    , m_onTap(std::move(onTap))
    , m_body(new QWidget(this))
    , m_grid(new QGridLayout(m_body))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 12, 10);
    column->setSpacing(10);
    column->addWidget(kit::sheets::styledLabel(homeText(QStringLiteral("recent_t")), i18n::ivraFont(17, 800), this));
    column->addWidget(m_body);
    m_grid->setContentsMargins(0, 0, 6, 0);
    m_grid->setHorizontalSpacing(18);
    m_grid->setVerticalSpacing(0);
    setItems(std::nullopt);
}

void HomeRecentCard::setItems(const std::optional<std::vector<IvraActivity>> &items, bool unanswered)
{
    // Being unanswered matters only while there is no list, so the flag is cleared before the
    // comparison; otherwise it could force a rebuild of identical rows.
    unanswered = unanswered && !items;
    // m_filled lets the constructor's call through: its empty optional equals the initial m_items,
    // and without the flag no spinner would be made. Later calls with equal content return here,
    // so the entrances don't replay.
    if (m_filled && items == m_items && unanswered == m_unanswered)
        return;
    m_filled = true;
    m_items = items;
    m_unanswered = unanswered;
    m_rows.clear();
    m_note = nullptr;
    // For a row the grid holds the entrance's wrapper, so deleting that takes the row along as its
    // child. deleteLater() puts this off until the event loop runs, while the pointers in m_rows
    // and m_note are dropped at once.
    while (QLayoutItem *old = m_grid->takeAt(0)) {
        if (QWidget *widget = old->widget())
            widget->deleteLater();
        delete old;
    }
    if (unanswered) {
        QLabel *waiting = kit::sheets::styledLabel(homeText(QStringLiteral("recent_wait")),
            i18n::ivraFont(14, 500, { .color = kit::withAlpha(Qt::white, 0.7), .height = 1.35 }), m_body);
        waiting->setWordWrap(true);
        m_note = waiting;
    } else if (!items) {
        m_note = new RecentSpinner(m_body);
    } else if (items->empty()) {
        QLabel *none = kit::sheets::styledLabel(homeText(QStringLiteral("recent_none")),
            i18n::ivraFont(14, 500, { .color = kit::withAlpha(Qt::white, 0.7), .height = 1.35 }), m_body);
        none->setWordWrap(true);
        m_note = none;
    }
    for (int i = 0; items && i < int(items->size()); ++i) {
        auto *row = new HomeRecentRow(m_body, (*items)[size_t(i)], false, m_haptics, [this, i] {
            if (m_onTap)
                m_onTap(i);
        });
        m_rows.push_back(row);
        // The entrance wraps the row; place() lays the wrapper out as the row's parent.
        kit::IvraEntranceMotion entrance = kRecentRowEntrance;
        // Staggers the entrances by position: with 60 ms steps the third row starts 120 ms after
        // the first.
        entrance.delayMs = i * kRecentRowStepMs;
        (void)kit::ivraEnter(row, entrance);
    }
    place();
}

void HomeRecentCard::setColumns(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    place();
}

void HomeRecentCard::place()
{
    // The widgets stay; only their cells change.
    while (QLayoutItem *old = m_grid->takeAt(0))
        delete old;
    // QGridLayout keeps its column count after the items are taken out. Going from two columns to
    // one, the second would keep its stretch and go on claiming half the width.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    if (m_note) {
        // The same condition under which setItems() makes the spinner. The text notes get no
        // alignment, so they fill the full span and can wrap across it.
        const bool spinner = !m_items && !m_unanswered;
        const Qt::Alignment align = spinner ? Qt::AlignHCenter : Qt::Alignment(); // the spinner in the middle
        m_grid->addWidget(m_note, 0, 0, 1, m_columns, align);
        return;
    }
    for (int i = 0; i < int(m_rows.size()); ++i) {
        m_rows[size_t(i)]->setHairline(i >= m_columns);
        // Each row sits in its entrance's wrapper.
        m_grid->addWidget(m_rows[size_t(i)]->parentWidget(), i / m_columns, i % m_columns);
    }
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c, 1);
}

void HomeRecentCard::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    m_glass.paint(p, *this, event->region());
}

} // namespace ivra::home
