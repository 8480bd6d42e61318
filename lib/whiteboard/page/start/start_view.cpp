/*
 * Shows either the thinking dots or a scrollable start page, as the board's status asks. State
 * enters through sync(), which sets the visible half and then compares a text signature of what
 * the page displays; only a changed signature rebuilds the page. A rebuild replaces the whole
 * content except the ideas switcher, which moves from the old page to the new one so that its
 * chips survive and can cross-fade. Taps leave through the callbacks in m_actions, and those may
 * cause another sync() while the tapped widget is still on the stack.
 */
#include "start_view.h"

#include "lesson_row.h"
#include "start_cards.h"

#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/page/date_label.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_texts.h>
#include <whiteboard/page/page_widgets.h>

#include <ui_kit/kit/scroll_area.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/text/icons.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ivra::whiteboard {

namespace {

// Heights above this get the roomier top spacing; exactly 640 does not.
constexpr int kTallBoardArea = 640;
const kit::IvraPressStyle kLinkPress { .ringRadius = 6 };

QLabel *heading(const QString &text, QWidget *parent)
{
    return wbLabel(text, wbUi(14, wbcolor::kDarkText, 700), parent);
}

} // namespace

// Has to cover whatever the page shows, since a change left out here causes no rebuild. Lessons
// past kShownLessons are skipped because they have no row, and of the current time only the date
// counts, so passing minutes rebuild nothing.
QString WbStartState::signature() const
{
    QStringList parts { isAr ? QStringLiteral("ar") : QStringLiteral("en"), voice,
        ideas ? ideas->join(u'|') : QStringLiteral("-"), ideasLoading ? QStringLiteral("L") : QString(),
        now.date().toString(Qt::ISODate) };
    for (size_t i = 0; i < recent.size() && i < size_t(WbStartView::kShownLessons); ++i)
        parts << recent[i].id << recent[i].title << QString::number(recent[i].turnCount)
              << recent[i].updatedAt.toString(Qt::ISODate);
    // A control character as separator keeps neighbouring fields apart: "ab", "c" and "a", "bc"
    // must not give the same text.
    return parts.join(QChar(0x1F));
}

WbStartView::WbStartView(QWidget *parent, const QColor &brand, Actions actions)
    : QWidget(parent)
    , m_brand(brand)
    , m_actions(std::move(actions))
    , m_thinking(new WbThinkingDots(this, false))
    , m_scroll(new kit::IvraScrollArea(this, kit::kScrollBarOnLight))
    , m_ideas(new ui::CrossFadeSwitcher(this, kIdeasSwitchMs))
{
    m_ideas->hide(); // until the first content takes it
    m_thinking->setColors(brand, wbcolor::kMuted);
    m_scroll->setObjectName(QStringLiteral("wb-start-scroll"));
    // Both widgets share one grid cell, and sync() shows one of them at a time.
    auto *stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_scroll, 0, 0);
    stack->addWidget(m_thinking, 0, 0, Qt::AlignCenter);
    m_thinking->setMinimumWidth(300);
    m_thinking->hide();
}

void WbStartView::sync(const WbStartState &state)
{
    const bool waiting = state.status == BoardStatus::thinking || state.status == BoardStatus::listening;
    m_thinking->setVisible(waiting);
    m_scroll->setVisible(!waiting);
    if (waiting)
        m_thinking->setMessages(state.status == BoardStatus::listening
                ? QStringList { wbtext::kListening.pick(state.isAr) }
                : wbThinkingMessages(state.isAr));
    // Tallness belongs to the view and not to the state, but it changes the spacing, so it is
    // added here. The status is left out, as it only switches visibility above.
    const QString signature = state.signature() + (m_tall ? QStringLiteral("T") : QString());
    if (signature == m_signature)
        return;
    m_signature = signature;
    m_state = state;
    rebuild(state);
}

void WbStartView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool tall = height() > kTallBoardArea;
    if (tall != m_tall) {
        m_tall = tall;
        // A real signature starts with the language and is never empty, so clearing it forces
        // sync() to rebuild.
        m_signature.clear();
        sync(m_state);
    }
}

// Builds the new page completely before the old one is taken out. m_signature and m_state are
// already up to date when sync() calls this.
void WbStartView::rebuild(const WbStartState &state)
{
    const bool ar = state.isAr;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("wb-start"));
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(20, 12, 20, 20);
    auto *columnBox = new QWidget(content);
    columnBox->setMaximumWidth(kMaxWidth);
    outer->addStretch(1);
    // The stretch of 100 against 1 gives the column nearly all the width up to kMaxWidth; beyond
    // that the two sides share the rest and keep it centred.
    outer->addWidget(columnBox, 100);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(m_tall ? 28 : 8);
    column->addWidget(new WbLogo(columnBox, m_brand, 76, 22, true), 0, Qt::AlignHCenter);
    column->addSpacing(18 - 16 - 4);
    auto *title = wbLabel(wbtext::kStartTitle.pick(ar), wbUi(22, wbcolor::kDarkText, 800), columnBox, true);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto *subtitle = wbLabel(wbtext::kStartSubtitle.pick(ar), wbUi(14.5, wbcolor::kMuted), columnBox, true);
    subtitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(subtitle);
    column->addSpacing(22);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(10);
    const struct {
        uint icon;
        WbText label;
        std::function<void()> tap;
    } actions[] = {
        { icons::outlined::kPhotoCamera, wbtext::kSnapPhoto, m_actions.snapPhoto },
        { icons::outlined::kDescription, wbtext::kUploadFile, m_actions.uploadFile },
        { icons::round::kMicNone, wbtext::kAskByVoice, m_actions.askByVoice },
    };
    for (const auto &action : actions) {
        auto *card = new WbActionCard(columnBox, action.icon, action.label.pick(ar), m_brand);
        card->setOnTap(action.tap);
        cards->addWidget(card, 1);
    }
    column->addLayout(cards);
    column->addSpacing(22);
    column->addWidget(heading(wbtext::kVoiceHeading.pick(ar), columnBox));
    column->addSpacing(10);
    auto *voices = new QHBoxLayout;
    voices->setSpacing(10);
    const struct {
        const char *voice;
        uint icon;
        WbText label;
    } options[] = { { "male", icons::round::kMan, wbtext::kVoiceMale },
        { "female", icons::round::kWoman, wbtext::kVoiceFemale } };
    for (const auto &option : options) {
        const QString voice = QString::fromLatin1(option.voice);
        // A voice other than "male" or "female" leaves both options unselected.
        auto *button = new WbVoiceOption(columnBox, option.icon, option.label.pick(ar), state.voice == voice, m_brand);
        // The callback and the voice are captured by value, so the tap depends neither on the
        // loop's variables nor on the state passed in. The callback is called without a test and
        // must be set, as must open and ask below.
        button->setOnTap([set = m_actions.setVoice, voice] { set(voice); });
        voices->addWidget(button, 1);
    }
    column->addLayout(voices);
    column->addSpacing(24);
    // Tests whether a list is present, not whether it has entries: while ideas load, the built-in
    // heading stands over the pills.
    column->addWidget(heading((state.ideas ? wbtext::kIdeasPicked : wbtext::kIdeasBuiltIn).pick(ar), columnBox));
    column->addSpacing(10);
    // Adding the switcher here reparents it out of the old page. This must happen before that page
    // is deleted, or the switcher would be deleted with it.
    column->addWidget(m_ideas);
    // The constructor hid it explicitly, so it would not appear along with its new parent.
    m_ideas->show();
    switchIdeas(state);

    if (!state.recent.empty()) {
        column->addSpacing(26);
        auto *recentRow = new QHBoxLayout;
        recentRow->addWidget(heading(wbtext::kRecentHeading.pick(ar), columnBox), 1);
        auto *link = new kit::IvraPressable(columnBox, kLinkPress, wbtext::kSeeAll.pick(ar), nullptr);
        link->setObjectName(QStringLiteral("wb-see-all"));
        auto *linkLayout = new QHBoxLayout(link);
        linkLayout->setContentsMargins(4, 2, 4, 2);
        auto *linkText = wbLabel(wbtext::kSeeAll.pick(ar), wbUi(13.5, m_brand, 600), link);
        // Lets a press on the text reach the link around it.
        linkText->setAttribute(Qt::WA_TransparentForMouseEvents);
        linkLayout->addWidget(linkText);
        link->setOnTap(m_actions.seeAll);
        recentRow->addWidget(link);
        column->addLayout(recentRow);
        column->addSpacing(8);
        for (size_t i = 0; i < state.recent.size() && i < size_t(kShownLessons); ++i) {
            const SessionSummary &session = state.recent[i];
            const QString subtitleText = wbDateLabel(session.updatedAt, state.now, ar) + QStringLiteral(" · ")
                + wbAnswers(session.turnCount, ar);
            // No delete callback is passed, so these rows show the chevron. The id is copied
            // because the row outlives the reference to the session.
            column->addWidget(new WbLessonRow(columnBox, m_brand, session.title, subtitleText,
                [open = m_actions.open, id = session.id] { open(id); }));
        }
    }
    column->addStretch(1);
    // Taken out first: the old rows may be inside the tap that brought us here.
    QWidget *old = m_scroll->takeWidget();
    // Repointed before the old page goes, so shownLessons() does not read its rows.
    m_content = content;
    // The cast holds because the constructor made m_scroll as an IvraScrollArea.
    static_cast<kit::IvraScrollArea *>(m_scroll)->setContent(content);
    if (old)
        old->deleteLater(); // parentless now, so hidden
}

// Changes the switcher's child only when its key differs, so a rebuild for another reason, such as
// a new voice, leaves the current chips or the running pulse alone. A present list wins over the
// loading flag; with neither, the built-in ideas are shown.
void WbStartView::switchIdeas(const WbStartState &state)
{
    const QString loadingKey = QStringLiteral("ideas-loading");
    if (!state.ideas && state.ideasLoading) {
        if (m_ideas->currentKey() != loadingKey || !m_ideas->currentChild()) {
            auto *placeholder = new WbIdeasPlaceholder(nullptr, m_brand);
            placeholder->setObjectName(loadingKey);
            m_ideas->setChild(placeholder, loadingKey);
        }
        return;
    }
    const QStringList ideas = state.ideas ? *state.ideas : wbBuiltInIdeas(state.isAr);
    // The joined texts serve as the key: the same ideas in another order count as new content.
    const QString key = ideas.join(u'|');
    if (m_ideas->currentKey() == key && m_ideas->currentChild())
        return;
    // Created without a parent, since it is handed to the switcher below; the chips get theirs
    // from addWidget().
    auto *wrap = new WbWrap(nullptr, 8, 8);
    wrap->setObjectName(key);
    for (const QString &idea : ideas) {
        auto *chip = new WbIdeaChip(nullptr, idea, m_brand);
        chip->setOnTap([ask = m_actions.ask, idea] { ask(idea); });
        wrap->addWidget(chip);
    }
    m_ideas->setChild(wrap, key);
}

// Reads only the switcher's current child, so chips still fading out are not counted, and the
// loading pills give an empty list.
QStringList WbStartView::shownIdeas() const
{
    QStringList out;
    if (QWidget *current = m_ideas->currentChild())
        for (const WbIdeaChip *chip : current->findChildren<WbIdeaChip *>())
            out << chip->text();
    return out;
}

// Lists titles as the rows show them, so a lesson without a title appears as a dash.
QStringList WbStartView::shownLessons() const
{
    QStringList out;
    if (m_content)
        for (const WbLessonRow *row : m_content->findChildren<WbLessonRow *>())
            out << row->title();
    return out;
}

} // namespace ivra::whiteboard
