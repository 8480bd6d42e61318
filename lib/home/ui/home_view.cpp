/*
 * Builds the home screen as one scrolled column over a backdrop and keeps it in step with the
 * data, the width and the app language. The first resize settles whether the layout is wide and
 * calls build, which makes the content, has arrange place it and ends in refresh, which fills in
 * the data. After that, crossing the width limit only runs arrange, new data runs refresh, and a
 * language change runs build anew. These steps share m_data and the guarded pointers to the
 * current widgets, so data set before the first resize waits in m_data.
 */
#include "home_view.h"
#include "home_style.h"

#include "home_chips.h"
#include "home_recent.h"
#include "home_texts.h"
#include "home_tiles.h"
#include "plus_button.h"

#include <home/engine/home_rules.h>
#include <i18n/localizations.h>
#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/opaque_face.h>
#include <ui_kit/kit/paint_picture.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/scaffold/centred_column.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/haptics.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::home {

namespace {

constexpr QColor kPage = kit::kDeepNavy;

QLabel *wrapped(const QString &text, const i18n::IvraTextStyle &style, QWidget *parent)
{
    QLabel *label = kit::sheets::styledLabel(text, style, parent);
    // A label that wraps can narrow to the tile it sits in; otherwise its longest line would set
    // the tile's least width.
    label->setWordWrap(true);
    return label;
}

// One line of text drawn at its size, or smaller when the width is short.
class FitText final : public QWidget {
    Q_OBJECT
public:
    FitText(QWidget *parent, i18n::IvraTextStyle style)
        : QWidget(parent)
        , m_style(std::move(style))
    {
        // The height is that of the font at full size, rounded up, so the row keeps its height
        // when the text shrinks.
        setFixedHeight(int(std::ceil(QFontMetricsF(m_style.font).height())));
        // Ignored keeps the text from asking for width: the layout decides, and paintEvent makes
        // the text fit what it gets.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void setText(const QString &text)
    {
        m_text = text;
        // Painted text is unknown to assistive tools, so it is also given as the widget's
        // accessible name.
        setAccessibleName(text);
        // The kept picture shows the former text, so it has to go before the repaint.
        m_picture.drop();
        update();
    }
    [[nodiscard]] const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_picture.paint(painter, *this, event->region(), [this](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing);
            QFont font = m_style.font;
            const double natural = QFontMetricsF(font).horizontalAdvance(m_text);
            // Shrinks in proportion: text 200 wide in a width of 150 turns a 24 px font into 18.
            // The size is cut to a whole pixel and stops at 8, so very long text can still be
            // wider than the widget. Empty text measures 0 and keeps the full size, which also
            // avoids dividing by zero.
            if (natural > width() && natural > 0)
                font.setPixelSize(std::max(8, int(font.pixelSize() * width() / natural)));
            p.setFont(font);
            p.setPen(m_style.color);
            // AlignAbsolute makes left and right mean the real sides. The direction is already
            // weighed here, and Qt could otherwise mirror the side once more.
            p.drawText(QRectF(rect()),
                Qt::AlignVCenter | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, m_text);
        });
    }
    void changeEvent(QEvent *event) override
    {
        // The side the text is drawn on depends on the layout direction, and the picture was made
        // for the former one.
        if (event->type() == QEvent::LayoutDirectionChange)
            m_picture.drop();
        QWidget::changeEvent(event);
    }

private:
    i18n::IvraTextStyle m_style;
    QString m_text;
    // At rest it lies under the backdrop's passing glyphs, and fitting the text shapes it twice.
    kit::PaintPicture m_picture;
};

// The white ask card; the page paints its glow.
class AskCard final : public QWidget {
public:
    explicit AskCard(QWidget *parent)
        : QWidget(parent)
        , m_shadows(new kit::HeldShadows(this))
    {
        // What its boxes cast lies over its face, the opaque middle too.
        new kit::OpaqueFace(this, kAskCardRadius, Qt::white, [this](QPainter &p) { m_shadows->paint(p, rect()); });
    }

    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        kit::paintFace(m_picture, *this, event->region(), kAskCardRadius, Qt::white);
        QPainter p(this);
        m_shadows->paint(p, event->region());
    }

private:
    kit::PaintPicture m_picture;
    kit::HeldShadows *m_shadows;
};

// Exactly 1 takes the singular text; 0 and the rest go through the text with the number filled in.
QString streakCount(qint64 streak)
{
    return streak == 1 ? homeText(QStringLiteral("day1")) : homeText(QStringLiteral("days"), QString::number(streak));
}

} // namespace

// The view keeps clock by reference and haptics as a plain pointer, so both have to outlive it.
// The backdrop is made before the scroll area and, as the earlier sibling, lies underneath.
IvraHomeView::IvraHomeView(QWidget *parent, Actions actions, ui::Haptics *haptics, const Clock &clock)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_haptics(haptics)
    , m_clock(clock)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_scroll(new kit::IvraScrollArea(this))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPage);
    setPalette(palette);
    // Built once the width is known; from then on every text follows the app language.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, [this] {
        // Asks whether a width has come in, not whether it is wide: a narrow view holds false here
        // and is rebuilt as well.
        if (m_wide)
            build();
    });
}

// Null until the first build and replaced at each rebuild, so callers should ask again instead of
// keeping the pointer. The same holds for recentCard.
QWidget *IvraHomeView::plusButton() const
{
    return m_plus;
}

HomeRecentCard *IvraHomeView::recentCard() const
{
    return m_recent;
}

void IvraHomeView::resizeEvent(QResizeEvent *)
{
    m_backdrop->setGeometry(rect());
    m_scroll->setGeometry(rect());
    const bool wide = width() >= kWideMin;
    // An empty m_wide equals neither true nor false, so the first resize gets past this. Later
    // ones do so only on crossing kWideMin: going from 700 to 759 returns here, from 759 to 760
    // goes on.
    if (wide == m_wide)
        return;
    const bool first = !m_wide;
    // Set before build or arrange runs, since arrange reads it through isWide.
    m_wide = wide;
    if (first)
        build();
    else
        arrange();
}

void IvraHomeView::setData(Data data)
{
    // Compared before the move below replaces the old name.
    const bool nameChanged = data.name != m_data.name;
    m_data = std::move(data);
    // An unchanged name leaves the greeting untouched. Before the first build there is no
    // greeting, and buildGreeting later takes the name from m_data.
    if (nameChanged && m_greeting) {
        const QString word = firstWord(m_data.name);
        m_greeting->setText(
            word.isEmpty() ? homeText(QStringLiteral("hello0")) : homeText(QStringLiteral("hello"), word));
    }
    refresh();
}

QWidget *IvraHomeView::buildHeader(kit::HeldShadows &glows)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new kit::IvraEmblem(header, glows, 46));
    row->addSpacing(12);
    QLabel *name = kit::sheets::styledLabel(QStringLiteral("IvraAI"), i18n::ivraFont(25, 800), header);
    // Starts from the label's own font, so the size and weight set by ivraFont stay and only the
    // family changes.
    QFont outfit = name->font();
    outfit.setFamily(QStringLiteral("Outfit"));
    name->setFont(outfit);
    row->addWidget(name);
    row->addStretch(1);
    auto *account = new kit::IvraRoundIcon(header, kit::kRoundIconStyle, icons::round::kPerson, [this] {
        // Felt before the action is looked at, so a tap gives feedback even when onAccount is not
        // set.
        ui::feel(m_haptics, ui::HapticKind::LightImpact);
        if (m_actions.onAccount)
            m_actions.onAccount();
    });
    row->addWidget(account);
    return kit::ivraEnter(header, kHomeEntrances.header);
}

QWidget *IvraHomeView::buildGreeting()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const QString word = firstWord(m_data.name);
    // Kept as a member so that setData can change the words without a rebuild.
    m_greeting = new kit::IvraKineticText(box,
        word.isEmpty() ? homeText(QStringLiteral("hello0")) : homeText(QStringLiteral("hello"), word),
        i18n::ivraFont(30, 800, { .height = 1.15 }));
    column->addWidget(m_greeting);
    QLabel *ready = wrapped(
        homeText(QStringLiteral("ready")), i18n::ivraFont(16, 500, { .color = kit::withAlpha(Qt::white, 0.78) }), box);
    column->addWidget(kit::ivraEnter(ready, kHomeEntrances.greetingLine));
    return box;
}

QWidget *IvraHomeView::buildAskCard(kit::HeldShadows &glows)
{
    // Made without a parent, like the two tiles: arrange adds them to the layout of m_tiles, which
    // makes them its children.
    auto *card = new AskCard(nullptr);
    glows.cast(card, kAskCardRadius, { kAskCardGlow });
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kAskCardPadding);
    column->setSpacing(14);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(
        wrapped(homeText(QStringLiteral("ask_t")), i18n::ivraFont(23, 800, { .color = kit::kNavy }), card));
    texts->addWidget(wrapped(
        homeText(QStringLiteral("ask_s")), i18n::ivraFont(14.5, 500, { .color = kit::kGrey, .height = 1.35 }), card));
    top->addLayout(texts, 1);
    m_plus = new HomePlusButton(card, m_haptics, [this] {
        if (m_actions.onPlus)
            m_actions.onPlus();
    });
    // The button's glow falls on the card, so the card paints it, while the card's own glow went
    // to the scrolled content above.
    card->shadows().cast(m_plus);
    top->addWidget(m_plus, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(new HomeChips(card,
        {
            { QStringLiteral("📷"), homeText(QStringLiteral("tag_snap")), kTagSnapFill },
            { QStringLiteral("🎙️"), homeText(QStringLiteral("tag_rec")), kTagRecordFill },
            { QStringLiteral("📄"), homeText(QStringLiteral("tag_pdf")), kTagPdfFill },
            { QStringLiteral("🧑‍🏫"), homeText(QStringLiteral("tag_tutor")), kTagTutorFill },
        },
        { .fontSize = 13.5, .text = kit::kNavy }));
    return kit::ivraEnter(card, kHomeEntrances.askCard);
}

QWidget *IvraHomeView::buildStreakTile()
{
    // The last argument is the long-press action, which this tile leaves empty, unlike the goals
    // tile.
    auto *tile = new HomeTile(nullptr, homeText(QStringLiteral("streak_t")), m_haptics, m_actions.onStreakTile, {});
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(kTilePadding);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(4);
    QLabel *name = wrapped(homeText(QStringLiteral("streak_t")),
        i18n::ivraFont(14, 700, { .color = kit::withAlpha(Qt::white, 0.8) }), tile);
    title->addWidget(name, 1);
    title->addWidget(new HomePulse(tile, QStringLiteral("🔥"), 30, 0.92, 1.08, 900), 0, Qt::AlignTop);
    column->addLayout(title);
    auto *count = new FitText(tile, i18n::ivraFont(24, 800));
    column->addWidget(count);
    m_dots = new HomeDots(tile, m_clock);
    tile->shadows().cast(m_dots);
    column->addWidget(m_dots);
    column->addWidget(wrapped(homeText(QStringLiteral("streak_s")),
        i18n::ivraFont(11.5, 500, { .color = kit::withAlpha(Qt::white, 0.6) }), tile));
    column->addStretch(1);
    // The count has no member of its own; refresh finds it by this name, so the two strings have
    // to stay the same.
    count->setObjectName(QStringLiteral("streakCount"));
    return kit::ivraEnter(tile, kHomeEntrances.streakTile);
}

QWidget *IvraHomeView::buildGoalsTile()
{
    auto *tile = new HomeTile(
        nullptr, homeText(QStringLiteral("goals_t")), m_haptics, m_actions.onGoalsTile, m_actions.onGoalsTileLongPress);
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(kTilePadding);
    column->setSpacing(10);
    column->addWidget(wrapped(homeText(QStringLiteral("goals_t")),
        i18n::ivraFont(14, 700, { .color = kit::withAlpha(Qt::white, 0.8) }), tile));
    m_ring = new HomeRing(tile, 92);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    // Made empty: refresh writes both the words and their colour from the counts.
    m_goalLine = wrapped(QString(), i18n::ivraFont(13, 600), tile);
    m_goalLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_goalLine);
    column->addStretch(1);
    return kit::ivraEnter(tile, kHomeEntrances.goalsTile);
}

void IvraHomeView::build()
{
    // Paints the glows of the emblem and the ask card, which reach past their boxes.
    auto *content = new kit::ShadowHolder;
    QVBoxLayout *column = kit::centredColumn(content, kMaxWidth, {}).layout;
    const auto gap = [column, this] {
        // Has no height yet. arrange sizes each gap by its place in m_gaps, so gaps have to be
        // added from top to bottom.
        m_gaps.push_back(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        column->addSpacerItem(m_gaps.back());
    };
    // The old spacers belong to the old content's layout, which frees them; here only the pointers
    // are dropped.
    m_gaps.clear();
    column->addWidget(buildHeader(content->shadows()));
    gap();
    column->addWidget(buildGreeting());
    gap();
    m_tiles = new QWidget(content);
    // These members hold what ivraEnter returned, not the bare card and tiles, and that is what
    // arrange puts into its layouts.
    m_ask = buildAskCard(content->shadows());
    m_streak = buildStreakTile();
    m_goals = buildGoalsTile();
    column->addWidget(m_tiles);
    gap();
    m_recent = new HomeRecentCard(nullptr, 1, m_haptics, [this](int index) {
        if (m_actions.onRecentTap)
            m_actions.onRecentTap(index);
    });
    column->addWidget(kit::ivraEnter(m_recent, kHomeEntrances.recent));
    column->addStretch(1);

    QWidget *old = m_scroll->takeWidget();
    // Deletion waits for the event loop, so a handler of the old content that is still running
    // does not lose its widget midway.
    if (old)
        old->deleteLater();
    // arrange works on m_content, so this comes first; the content then enters the scroll area
    // already laid out for the width.
    m_content = content;
    arrange();
    m_scroll->setContent(content);
    // Has to follow setContent: the content has no parent until then, and refresh looks for the
    // streak count among this view's descendants.
    refresh();
}

void IvraHomeView::arrange()
{
    if (!m_content)
        return;
    const bool wide = isWide();
    const HomeArrangement &arrangement = wide ? kHomeWide : kHomeNarrow;
    m_content->layout()->setContentsMargins(arrangement.content);
    for (size_t i = 0; i < m_gaps.size(); ++i)
        m_gaps[i]->changeSize(0, arrangement.gaps.at(i), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The tiles keep their parent: only the layout around them is made anew.
    delete m_tiles->layout();
    // A widget takes a new layout only once the old one is gone, hence the delete above. On the
    // first run there is none, and deleting null does nothing.
    if (wide) {
        auto *row = new QHBoxLayout(m_tiles);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(arrangement.tileGap);
        // The stretches share the width 5 to 3 to 3: 1100 px left after the gaps gives 500, 300
        // and 300, as far as the tiles' least widths allow.
        row->addWidget(m_ask, 5);
        row->addWidget(m_streak, 3);
        row->addWidget(m_goals, 3);
    } else {
        auto *column = new QVBoxLayout(m_tiles);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_ask);
        column->addSpacing(arrangement.askCardBelow);
        auto *row = new QHBoxLayout;
        row->setSpacing(arrangement.tileGap);
        row->addWidget(m_streak, 1);
        row->addWidget(m_goals, 1);
        column->addLayout(row);
    }
    m_recent->setColumns(wide ? 2 : 1);
    // Changing a spacer's size does not by itself make the layout measure again, so the new gaps
    // need this to take effect.
    m_content->layout()->invalidate();
}

void IvraHomeView::refresh()
{
    // build makes the recent card after the other parts, so once it is there, the dots, the ring
    // and the goal line used below are too.
    if (!m_recent)
        return;
    // Runs again on the same button at each refresh, so the wrapper has to bear repeated calls.
    // What it returns is not used.
    if (m_actions.plusWrapper && m_plus)
        m_actions.plusWrapper(m_plus);
    if (auto *count = findChild<FitText *>(QStringLiteral("streakCount")))
        count->setText(streakCount(m_data.streak));
    m_dots->setLit(litDays(m_data.streak));
    const qint64 goal = effectiveGoal(m_data.goal);
    m_ring->setProgress(goalTileProgress(m_data.done, m_data.goal));
    // Compares with the effective goal, which the line also shows, not with the raw m_data.goal.
    // With an effective goal of 4, 3 done shows both numbers in faint white, and 4 done switches
    // to the finished text in mint.
    const bool reached = m_data.done >= goal;
    m_goalLine->setText(reached
            ? homeText(QStringLiteral("goals_done"))
            : homeText(QStringLiteral("goals_s"), QString::number(m_data.done), QString::number(goal)));
    // A label draws its text in the palette's WindowText; starting from its current palette leaves
    // the other colours alone.
    QPalette palette = m_goalLine->palette();
    palette.setColor(QPalette::WindowText, reached ? kit::kMint : kit::withAlpha(Qt::white, 0.75));
    m_goalLine->setPalette(palette);
    // recent is handed on as it is, absent included, so loading stays distinct from an empty list.
    m_recent->setItems(m_data.recent, m_data.recentUnanswered);
}

} // namespace ivra::home

#include "home_view.moc"
