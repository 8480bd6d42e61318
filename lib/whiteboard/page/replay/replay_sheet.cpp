/*
 * Shows the board's parts in a bottom sheet and returns the index of the one to replay. The list
 * rows and the slider are two views of one selection, m_at: a tap on a row or a change from the
 * slider goes to select(), which stores the index, and syncRows() then writes it back to the rows,
 * the slider and the play button. reveal() scrolls the chosen row into view, and syncEdges() shows
 * a fade where the list continues. The play button closes the sheet with m_at as its result, which
 * showWbReplaySheet() hands to its caller.
 */
#include "replay_sheet.h"

#include "part_slider.h"
#include "replay_strings.h"

#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_widgets.h>

#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/sheets/sheet_handle.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/curves.h>
#include <ui/device/haptics.h>
#include <ui/layout/media_query.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ivra::whiteboard {

namespace {

constexpr int kSheetMaxWidth = 560;
constexpr int kRevealMs = 180;
const kit::IvraPressStyle kRowPress { .ringRadius = 14 };
const kit::IvraPressStyle kButtonPress { .pressMs = 150, .ringRadius = 16 };

// One part of the board: its number, title, question and step count.
class PartRow final : public kit::IvraPressable {
public:
    PartRow(QWidget *parent, int index, const QString &title, const QString &question, const QString &steps,
        const WbPalette &pal)
        : kit::IvraPressable(parent, kRowPress, title, nullptr)
        , m_index(index)
        , m_pal(pal)
    {
        setObjectName(QStringLiteral("wb-replay-part-") + QString::number(index));
        setMinimumHeight(56);
        auto *row = new QHBoxLayout(this);
        // The start margin of 54 px keeps the texts clear of the 30 px number badge, which
        // paintEvent draws and the layout knows nothing about.
        wbSetMargins(row, this, 12 + 30 + 12, 8, 12, 8);
        row->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        m_title = wbLabel(title, wbUi(15, wbcolor::kDarkText, 700), this, true);
        // With an ignored width hint a long title wraps within the row instead of forcing the list
        // wider.
        m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(m_title);
        // A question that is empty or merely repeats the title gets no line of its own.
        if (!question.isEmpty() && question != title) {
            auto *q = wbLabel(question, wbUi(12.5, wbcolor::kMuted), this);
            q->setObjectName(QStringLiteral("wb-replay-question"));
            q->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            texts->addWidget(q);
        }
        row->addLayout(texts, 1);
        m_steps = wbLabel(steps, wbUi(12, wbcolor::kMuted), this);
        row->addWidget(m_steps);
        // Runs after all labels exist, so that mouse presses on any of them reach the row itself.
        for (QLabel *label : findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Selection changes the weight of both texts and the colour of the step count here; the tinted
    // box and the filled badge follow from m_selected at the next paint.
    void setSelected(bool selected)
    {
        m_selected = selected;
        QFont title = m_title->font();
        title.setWeight(QFont::Weight(selected ? 800 : 700));
        m_title->setFont(title);
        QFont steps = m_steps->font();
        steps.setWeight(QFont::Weight(selected ? 700 : 500));
        m_steps->setFont(steps);
        QPalette palette = m_steps->palette();
        palette.setColor(QPalette::WindowText, selected ? m_pal.brand : wbcolor::kMuted);
        m_steps->setPalette(palette);
        setChecked(selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_selected) {
            p.setPen(QPen(withAlpha(m_pal.brand, 0.16), 1));
            p.setBrush(withAlpha(m_pal.brand, 0.07));
            p.drawRoundedRect(box, 14, 14);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The badge is placed by hand, so it has to be mirrored by hand to fall into the start
        // margin: x is 12 left-to-right and width() - 42 right-to-left.
        const QRectF badge(rtl ? width() - 12 - 30 : 12, (height() - 30) / 2.0, 30, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(m_selected ? m_pal.brand : withAlpha(m_pal.brand, 0.1));
        p.drawEllipse(badge);
        QFont number(QStringLiteral("Tajawal"));
        number.setPixelSize(14);
        number.setWeight(QFont::ExtraBold);
        p.setFont(number);
        p.setPen(m_selected ? QColor(Qt::white) : m_pal.brand);
        p.drawText(badge, Qt::AlignCenter, QString::number(m_index + 1));
        kit::IvraPressable::paintEvent(event);
    }

private:
    int m_index;
    WbPalette m_pal;
    QLabel *m_title;
    QLabel *m_steps;
    bool m_selected = false;
};

// The white fade over the list's top or bottom edge while more lies beyond it.
class EdgeFade final : public QWidget {
public:
    EdgeFade(QWidget *parent, bool top)
        : QWidget(parent)
        , m_top(top)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(12);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient begins at the list's outer edge, the top of this strip for the upper fade
        // and its bottom for the lower one, and turns transparent towards the rows.
        QLinearGradient fade(0, m_top ? 0 : height(), 0, m_top ? height() : 0);
        fade.setColorAt(0, Qt::white);
        fade.setColorAt(1, withAlpha(Qt::white, 0));
        p.fillRect(rect(), fade);
    }

private:
    bool m_top;
};

class PlayButton final : public kit::IvraPressable {
public:
    PlayButton(QWidget *parent, const QColor &brand)
        : kit::IvraPressable(parent, kButtonPress, QString(), nullptr)
        , m_brand(brand)
    {
        setFixedHeight(52);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->addStretch(1);
        // Room for the 22 px icon that paintEvent draws plus an 8 px gap. Sitting between the two
        // stretches with the label, it keeps icon and text centred as one group.
        row->addSpacing(22 + 8);
        m_label = wbLabel({}, wbUi(16, Qt::white, 700), this);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_label);
        row->addStretch(1);
    }
    void setText(const QString &text)
    {
        // The button was built with an empty name, so the accessible name is set together with the
        // visible text.
        m_label->setText(text);
        setAccessibleName(text);
    }
    [[nodiscard]] QString text() const { return m_label->text(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // At full press the factor is 115, which makes the brand colour slightly darker; at rest
        // it is 100 and leaves the colour unchanged.
        p.setBrush(m_brand.darker(100 + int(15 * press())));
        p.drawRoundedRect(QRectF(rect()), 16, 16);
        const QPoint at = m_label->geometry().topLeft();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The icon follows the label's laid-out position: 30 px before its left edge, or 8 px past
        // its right edge in right-to-left, where the layout has mirrored the reserved space.
        const double x = rtl ? m_label->geometry().right() + 8 : at.x() - 8 - 22;
        ui::drawIcon(p, QRectF(x, (height() - 22) / 2.0, 22, 22), icons::round::kReplay, Qt::white);
        kit::IvraPressable::paintEvent(event);
    }

private:
    QColor m_brand;
    QLabel *m_label;
};

} // namespace

WbReplaySheet::WbReplaySheet(
    std::vector<BoardPart> parts, const WbPalette &pal, bool isAr, ui::Haptics *haptics, int initial)
    : m_parts(std::move(parts))
    , m_haptics(haptics)
    , m_pal(pal)
    , m_isAr(isAr)
    , m_at(std::clamp(initial, 0, std::max(0, int(m_parts.size()) - 1)))
{
    setObjectName(QStringLiteral("wb-replay-sheet"));
    const int n = int(m_parts.size());
    // Without parts the sheet stays empty, and select() then turns down every index.
    if (n == 0)
        return;
    const WbReplayStrings strings(isAr);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 20);
    column->setSpacing(0);
    column->addWidget(new kit::IvraSheetHandle(this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *badge = new QLabel(this);
    badge->setFixedSize(42, 42);
    badge->setAlignment(Qt::AlignCenter);
    // The alpha of 26 out of 255 gives a tint of about 10 % of the brand colour.
    badge->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,26); border-radius: 13px;")
                             .arg(pal.brand.red())
                             .arg(pal.brand.green())
                             .arg(pal.brand.blue()));
    badge->setPixmap(ui::iconPixmap(icons::round::kReplay, 22, pal.brand, false, devicePixelRatioF()));
    header->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(wbLabel(strings.title(), wbUi(18, wbcolor::kDarkText, 800), this));
    titles->addWidget(wbLabel(strings.subtitle(), wbUi(13, wbcolor::kMuted), this, true));
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addSpacing(14);

    auto *listBox = new QWidget(this);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    for (int i = 0; i < n; ++i) {
        auto *row = new PartRow(list, i, titleOf(i), m_parts[size_t(i)].question.trimmed(),
            strings.steps(m_parts[size_t(i)].stepCount), pal);
        row->setOnTap([this, i] { select(i); });
        rows->addWidget(row);
        m_rows << row;
    }
    auto *scroll = new kit::IvraScrollArea(listBox, kit::kScrollBarOnLight);
    scroll->setObjectName(QStringLiteral("wb-replay-list"));
    scroll->setContent(list);
    m_scroll = scroll;
    auto *listStack = new QGridLayout(listBox);
    listStack->setContentsMargins(0, 0, 0, 0);
    listStack->addWidget(scroll, 0, 0);
    // The fades share the grid cell of the scroll area and are created after it, so they lie on
    // top of the rows; being transparent for the mouse, they leave scrolling and taps to the list.
    m_topFade = new EdgeFade(listBox, true);
    m_bottomFade = new EdgeFade(listBox, false);
    listStack->addWidget(m_topFade, 0, 0, Qt::AlignTop);
    listStack->addWidget(m_bottomFade, 0, 0, Qt::AlignBottom);
    const double screen = ui::MediaQuery::of(this).size.height();
    // Leaves 300 px of the screen for the rest of the sheet, but plans at least 100 px for the
    // list before kListMaxHeight caps it: a 700 px screen offers 400, a 380 px screen 100 instead
    // of 80.
    const int maxList = int(std::min(double(kListMaxHeight), std::max(100.0, screen - 300)));
    list->adjustSize();
    // A list shorter than the limit gets just its own height, with no blank space below the last
    // row.
    listBox->setFixedHeight(std::min(maxList, list->sizeHint().height()));
    column->addWidget(listBox);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &WbReplaySheet::syncEdges);
    // The range changes when the list is laid out, even if the position does not move, and the
    // lower fade depends on it.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &WbReplaySheet::syncEdges);

    column->addSpacing(10);
    // The strings are captured by value because the slider calls this long after the constructor's
    // local is gone. The part number is spoken from 1 while i counts from 0.
    m_slider = new WbPartSlider(this, pal, [this, strings](int i) {
        return strings.partOf(i + 1, int(m_parts.size())) + QStringLiteral(": ") + titleOf(i);
    });
    m_slider->setObjectName(QStringLiteral("wb-replay-slider"));
    m_slider->setAccessibleName(strings.title());
    QList<int> counts;
    for (const BoardPart &part : m_parts)
        counts << part.stepCount;
    m_slider->setCounts(counts);
    m_slider->setValue(m_at);
    connect(m_slider, &WbPartSlider::changed, this, &WbReplaySheet::select);
    column->addWidget(m_slider);
    column->addSpacing(14);
    auto *play = new PlayButton(this, pal.brand);
    // m_at is read when the button is tapped, so the result is the selection at that moment.
    play->setOnTap([this] { kit::sheets::closeOwnRoute(this, Value(m_at)); });
    m_play = play;
    column->addWidget(play);
    // Comes last because it writes to the rows, the slider and the play button, which all have to
    // exist by then.
    syncRows();
}

QString WbReplaySheet::titleOf(int part) const
{
    // The index is not checked here, so callers pass one within m_parts. An untitled part is named
    // by its number, counted from 1.
    const QString title = m_parts[size_t(part)].title;
    return title.isEmpty() ? WbReplayStrings(m_isAr).part(part + 1) : title;
}

QString WbReplaySheet::playText() const
{
    return static_cast<PlayButton *>(m_play)->text();
}

void WbReplaySheet::select(int part)
{
    // Choosing the current part again does nothing, so a repeated tap gives no haptic click and no
    // scrolling.
    if (part == m_at || part < 0 || part >= int(m_parts.size()))
        return;
    ui::feel(m_haptics, ui::HapticKind::SelectionClick);
    // The direction has to be taken before m_at is overwritten; reveal() uses it to decide which
    // edge the row is aligned to.
    const bool forward = part > m_at;
    m_at = part;
    syncRows();
    reveal(part, forward);
}

void WbReplaySheet::syncRows()
{
    for (int i = 0; i < int(m_rows.size()); ++i)
        static_cast<PartRow *>(m_rows[i])->setSelected(i == m_at);
    // setValue() does not emit changed(), so writing back a selection that came from the slider
    // starts no loop.
    m_slider->setValue(m_at);
    static_cast<PlayButton *>(m_play)->setText(WbReplayStrings(m_isAr).play(m_at == 0));
    // Bolder titles may wrap differently and change the list's height, so the fades are checked
    // again from the event loop instead of at once.
    QTimer::singleShot(0, this, &WbReplaySheet::syncEdges);
}

void WbReplaySheet::reveal(int part, bool forward)
{
    QWidget *row = m_rows.value(part);
    if (!row)
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int viewport = m_scroll->viewport()->height();
    const int top = row->y();
    const int bottom = row->y() + row->height();
    // Scrolls just far enough to show the whole row, and not at all if it is already visible. With
    // a 200 px viewport at 0, moving forward to a row from 186 to 242 gives a target of 42. The
    // last branch covers a row that lies off the opposite side because the user scrolled away.
    int target = bar->value();
    if (forward && bottom > bar->value() + viewport)
        target = bottom - viewport;
    else if (!forward && top < bar->value())
        target = top;
    else if (top < bar->value() || bottom > bar->value() + viewport)
        target = forward ? bottom - viewport : top;
    if (target == bar->value())
        return;
    // A temporary animation drives the scroll bar; the bar is the connection's context, so no
    // value is delivered after it is destroyed.
    auto *glide = new ui::AnimatedValue(this, kRevealMs, bar->value(), ui::Curves::easeOut);
    connect(glide, &ui::AnimatedValue::changed, bar, [bar](double v) { bar->setValue(int(std::round(v))); });
    glide->animateTo(target);
    // Deleted after twice the running time, well past the end of the glide. If the sheet goes
    // first it takes the glide along, and the timer call is dropped with it.
    QTimer::singleShot(kRevealMs * 2, glide, &QObject::deleteLater);
}

void WbReplaySheet::syncEdges()
{
    if (!m_scroll)
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // A leftover of a single pixel does not count as more content, so rounding cannot keep a fade
    // visible at the end of the list.
    const bool top = bar->value() > 1;
    const bool bottom = bar->maximum() - bar->value() > 1;
    if (top != m_fadeTop || bottom != m_fadeBottom) {
        m_fadeTop = top;
        m_fadeBottom = bottom;
        m_topFade->setVisible(top);
        m_bottomFade->setVisible(bottom);
    }
}

void WbReplaySheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The shape runs 24 px past the bottom edge, where its lower corners are cut off, so only the
    // top of the sheet looks rounded.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 24), 24, 24);
}

QCoro::Task<std::optional<int>> showWbReplaySheet(
    QWidget *context, bool isAr, WbPalette pal, std::vector<BoardPart> parts, ui::Haptics *haptics)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    options.maxWidth = kSheetMaxWidth;
    // The builder owns copies of the parts and the palette, but haptics is a plain pointer and has
    // to outlive the sheet.
    const ui::WidgetBuilder builder
        = [parts, pal, isAr, haptics] { return new WbReplaySheet(parts, pal, isAr, haptics, 0); };
    const Value chosen = co_await ui::showModalBottomSheet(context, builder, options);
    // The play button closes with an integer; any other result means that no part was chosen.
    if (!chosen.isInt())
        co_return std::nullopt;
    co_return int(chosen.toInt());
}

} // namespace ivra::whiteboard
