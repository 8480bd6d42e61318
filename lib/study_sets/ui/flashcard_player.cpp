/*
 * Plays a set of flashcards, one card at a time, with a header of counts, time and progress above
 * it and a summary with a tip beside or below it. Taps, swipes and live updates go to m_session,
 * which holds the position, the marks and the flipped state; its answer picks the haptic, and a
 * redraw is requested through m_queuedRefresh. refresh() then swaps the header, card and controls
 * in place, or rebuilds everything through buildChrome() when the set is empty or finished.
 * Translations stay apart in m_translations and are laid over the session's cards for display.
 */
#include "flashcard_player.h"

#include "flashcard_parts.h"
#include "flip_card.h"
#include "quiz_parts.h"
#include "study_parts.h"
#include "study_style.h"
#include "translation_toggle.h"

#include <study_sets/study_texts.h>
#include <study_sets/study_translate.h>

#include <base/answer_parsers.h>
#include <chat/api/ask_ai.h>
#include <i18n/typeface.h>
#include <pdf/api/share_button.h>
#include <pdf/api/share_pdf.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/shadow_box.h>
#include <ui_kit/kit/swap_widget.h>
#include <ui_kit/progress/review.h>
#include <ui_kit/sheets/sheet_style.h>

#include <firebase/firebase_app.h>
#include <ui/animation/cross_fade_switcher.h>
#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>
#include <ui/device/device.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

constexpr int kSecondMs = 1000;
constexpr int kCardSwitchMs = 280;
// The limit is inclusive: 40 shown cards still pass 1 as the second argument of setSegments in
// buildHeader(), 41 pass 0.
constexpr int kDenseSegments = 40;
constexpr int kCompletionFadeMs = 300;
constexpr int kFlagPopMs = 600;
constexpr WaitingBar::Style kWaitingStyle = { 46, 16, 0.25, 16, 2.0, 14.5 };

// Every colour is meant for the navy page, so the neutral states are white at different strengths:
// 7% for a card not yet written, 18% for a plain one, 75% for the current one.
QColor segmentColor(CardSegment segment)
{
    switch (segment) {
    case CardSegment::Unwritten:
        return kit::withAlpha(Qt::white, 0.07);
    case CardSegment::Mastered:
        return kit::kMint;
    case CardSegment::Review:
        return kit::kAmber;
    case CardSegment::Current:
        return kit::withAlpha(Qt::white, 0.75);
    // Other leaves the switch and shares the final return with any value outside the enum, so the
    // function returns a colour on every path.
    case CardSegment::Other:
        break;
    }
    return kit::withAlpha(Qt::white, 0.18);
}

// The columns buildChrome() passes in are created without a parent; they join the widget tree
// here, through the scroll area.
QScrollArea *list(QWidget *parent, QWidget *content)
{
    auto *scroll = new kit::IvraScrollArea(parent);
    scroll->setContent(content);
    return scroll;
}

constexpr double kCompletionRadius = 26;

// A white card of the kit with its soft shadow, padded, holding a column.
kit::ShadowBox *whiteCard(QWidget *parent, QVBoxLayout **column, double radius, int padding)
{
    // The layout is handed back through column, which is written without a check and so must not
    // be null. The shadow is not set up here: both callers follow with castOn() to name the holder
    // that paints it.
    auto *card = new kit::ShadowBox(parent, kit::ivraCard(radius));
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(padding, padding, padding, padding);
    (*column)->setSpacing(0);
    return card;
}

} // namespace

// The text and the answers are moved into m_session, so from here on they must be read from the
// session and not from options. The clock start is taken here, which makes the time tile count
// from the moment the player is created.
IvraFlashcardPlayer::IvraFlashcardPlayer(QWidget *parent, StudyServices services, Options options)
    : QWidget(parent)
    , m_services(services)
    , m_session(std::move(options.text), std::move(options.qAs), options.target, options.done)
    , m_onClose(std::move(options.onClose))
    , m_clockStartMs(services.clock.elapsedMs())
    , m_second(new Timer(this))
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_content(new QWidget(this))
{
    // Qt fills the background from the palette's Window colour, and for a child widget only when
    // auto-fill is on, so the flag and the palette change belong together.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPageNavy);
    setPalette(palette);
    // The clock only needs its own text redrawn each second.
    connect(m_second, &Timer::timeout, this, [this] {
        // The header of an empty set has no time tile, so the timer can fire with none to update.
        // Each header built for a set with cards points m_timeStat at its new tile.
        if (m_timeStat)
            m_timeStat->setValue(timeText());
    });
    m_second->start(kSecondMs);
    // Needs m_content and the session, so it comes last. It runs before the widget has its final
    // size; resizeEvent() builds again if the real width calls for the other layout.
    buildChrome();
}

// A subject that is missing and one that is only spaces end up alike: both become an empty string
// after trimming and give way to the general "cards" text.
QString IvraFlashcardPlayer::title() const
{
    const QString subject = base::extractSubject(m_session.text()).value_or(QString()).trimmed();
    return subject.isEmpty() ? cards::_x(QStringLiteral("cards")) : subject;
}

// restart() leaves m_clockStartMs alone, so a second round goes on counting from the first one's
// start.
QString IvraFlashcardPlayer::timeText() const
{
    return studyTimeText(m_services.clock.elapsedMs() - m_clockStartMs);
}

// A translation shown for this index wins; otherwise the session's own card is used. value() gives
// a default card for an index out of range instead of failing, so an empty set does not crash
// here.
StudyCard IvraFlashcardPlayer::shownCard() const
{
    const int index = m_session.index();
    return m_translations.shownOf(index).value_or(m_session.cards().value(index));
}

FlipCard *IvraFlashcardPlayer::card() const
{
    return m_card;
}

// Takes over the newest state of a set that may still be being written. The session compares it
// with what it had and says whether the player moved on or the set came to its end, which can thus
// happen without a tap.
void IvraFlashcardPlayer::setLiveValues(QString text, QStringList qAs, std::optional<int> target, bool done)
{
    switch (m_session.update(std::move(text), std::move(qAs), target, done)) {
    case IvraFlashcardSession::Update::Advanced:
        m_services.device.haptics().selectionClick();
        break;
    case IvraFlashcardSession::Update::Finished:
        finishedSet();
        break;
    case IvraFlashcardSession::Update::None:
        break;
    }
    // Requested even for None: the text, the card count or the target may have changed without
    // moving the position, and the header shows all three.
    m_queuedRefresh.request();
}

void IvraFlashcardPlayer::go(int card)
{
    afterGo(m_session.go(card));
}

void IvraFlashcardPlayer::mark(bool known)
{
    // This haptic answers the choice itself; the one for the outcome, such as moving on or
    // finishing, follows in afterGo().
    if (known)
        m_services.device.haptics().mediumImpact();
    else
        m_services.device.haptics().lightImpact();
    afterGo(m_session.mark(known));
}

// The common end of go() and mark(). Nothing returns before the request, so a step without effect
// gives no haptic and no redraw. Waiting does redraw although the card stays, because
// buildControls() may now have to add the waiting bar.
void IvraFlashcardPlayer::afterGo(IvraFlashcardSession::Go outcome)
{
    switch (outcome) {
    case IvraFlashcardSession::Go::Nothing:
        return;
    case IvraFlashcardSession::Go::Waiting:
        m_services.device.haptics().lightImpact();
        break;
    case IvraFlashcardSession::Go::Finished:
        m_services.device.haptics().mediumImpact();
        finishedSet();
        break;
    case IvraFlashcardSession::Go::Moved:
        m_services.device.haptics().selectionClick();
        break;
    }
    // refresh() replaces the very buttons whose taps lead here, so the handlers go through
    // m_queuedRefresh and do not call it themselves.
    m_queuedRefresh.request();
}

void IvraFlashcardPlayer::finishedSet()
{
    // Both a tap and a live update can finish the set and come here. The session decides whether a
    // review is due, so neither caller has to keep count.
    if (m_session.takeReviewRequest())
        kit::IvraReview::success({ &m_services.prefs, &m_services.clock, &m_services.device }, this);
}

void IvraFlashcardPlayer::flip()
{
    m_services.device.haptics().lightImpact();
    m_session.flip();
    m_queuedRefresh.request();
}

void IvraFlashcardPlayer::restart()
{
    m_services.device.haptics().lightImpact();
    m_session.restart();
    m_queuedRefresh.request();
}

void IvraFlashcardPlayer::swipe(double velocity)
{
    // A step of 0 means the swipe does not count and go() is skipped. The layout direction goes
    // into swipeStep, so the result is already a step in card order: from index 4, a step of -1
    // goes to 3 in either direction of reading.
    if (const int step = swipeStep(velocity, layoutDirection() == Qt::RightToLeft))
        go(m_session.index() + step);
}

QCoro::Task<> IvraFlashcardPlayer::toggleTranslation()
{
    // Index and card are fixed before the first suspension. The user may move to another card
    // while the translation runs, and the result must still be filed under the card it was asked
    // for; reading the session after the wait could pair it with the wrong one.
    const int index = m_session.index();
    const StudyCard card = m_session.cards().value(index);
    // Named and moved in: GCC 12 destroys the temporaries of a co_await expression twice.
    std::function<QCoro::Task<std::optional<StudyCard>>(QString)> translate = [card, this](QString language) {
        // card is captured by value, so a live update that replaces the session's list cannot pull
        // it away during the translation.
        return translateStudyCard(&m_services.firebase, card, std::move(language), this);
    };
    std::function<void()> changed = [this] { m_queuedRefresh.request(); };
    QString failText = cards::_x(QStringLiteral("tr_fail"));
    QCoro::Task<> toggled = study::toggleTranslation<StudyCard>(this, &m_services.state, &m_services.device.haptics(),
        &m_translations, index, std::move(translate), std::move(changed), std::move(failText));
    co_await std::move(toggled);
}

void IvraFlashcardPlayer::askAI()
{
    // The untranslated cards, in their order.
    QStringList cards;
    for (const StudyCard &card : m_session.cards())
        cards << studyCardText(card);
    chat::IvraAskAI::open(this, m_services.device.haptics(), chat::IvraChatTopic::flashcards(m_session.text(), cards));
}

// Centres the content under a maximum width and picks one or two columns. At 800 the layout is
// narrow: the content is 720 wide and starts at x = 40. At 1000 it is wide and fills the window;
// at 1400 it is capped at 1180 and starts at x = 110.
void IvraFlashcardPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    const bool wide = width() >= 900;
    const int maxWidth = wide ? 1180 : 720;
    const int width = qMin(this->width(), maxWidth);
    m_content->setGeometry((this->width() - width) / 2, 0, width, height());
    // A full rebuild happens just when the width crosses 900; other resizes move the existing
    // widgets. m_wide is set first because buildChrome() reads it.
    if (wide != m_wide) {
        m_wide = wide;
        buildChrome();
    }
}

void IvraFlashcardPlayer::buildChrome()
{
    // The old widgets go before the new ones are made, since m_content can hold one layout at a
    // time. Clearing the key makes showCard() build a new card, and place it without a slide, even
    // if the index is the same as before.
    clearForRebuild(m_content);
    m_cardKey.clear();
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = buildHeader();
    m_column->addWidget(m_header);
    // An empty set gets the header and a centred line, and returns before buildStage(), so no
    // stage column is set up by this build. refresh() checks the count first and comes back here
    // until cards arrive.
    if (m_session.count() == 0) {
        m_body = studyLabel(m_content, cards::_x(QStringLiteral("none")), i18n::ivraFont(17, 700));
        static_cast<QLabel *>(m_body.data())->setAlignment(Qt::AlignCenter);
        m_column->addWidget(m_body, 1);
        return;
    }
    // Remembers which stage this build shows. After restart() the session is no longer finished
    // while the completion view is still up, and this flag is what tells refresh() to rebuild.
    m_stageFinished = m_session.finished();
    // Each scrolled column paints the shadows of its cards.
    auto *stageColumn = new kit::ShadowHolder;
    auto *stageLayout = new QVBoxLayout(stageColumn);
    stageLayout->setSpacing(0);
    stageLayout->addWidget(buildStage(stageColumn));
    // In the narrow layout one holder serves both parts, since they scroll together; in the wide
    // one each column scrolls alone and needs its own holder for its shadows.
    kit::ShadowHolder *summaryColumn = m_wide ? new kit::ShadowHolder : stageColumn;
    const QList<QLayoutItem *> summary = buildSummary(summaryColumn);
    if (m_wide) {
        stageLayout->setContentsMargins(20, 12, 10, 24);
        stageLayout->addStretch(1);
        auto *summaryLayout = new QVBoxLayout(summaryColumn);
        summaryLayout->setContentsMargins(10, 12, 20, 24);
        summaryLayout->setSpacing(14);
        // The items come from buildSummary() without an owner, and the layout takes them over.
        // addItem() does not reparent a widget, so the cards must already be children of the
        // column this layout belongs to; that is why buildSummary() is given summaryColumn.
        for (QLayoutItem *card : summary)
            summaryLayout->addItem(card);
        summaryLayout->addStretch(1);
        m_body = new QWidget(m_content);
        auto *row = new QHBoxLayout(m_body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The stretch factors share the width 6 to 5: of 1100 pixels the stage gets 600 and the
        // summary 500. The summary keeps 20 at the outer edge and 10 at the inner one, mirrored by
        // the stage.
        row->addWidget(list(m_body, stageColumn), 6);
        row->addWidget(list(m_body, summaryColumn), 5);
    } else {
        stageLayout->setContentsMargins(16, 10, 16, 28);
        stageLayout->addSpacing(18);
        for (QLayoutItem *card : summary) {
            stageLayout->addItem(card);
            stageLayout->addSpacing(14);
        }
        stageLayout->addStretch(1);
        m_body = list(m_content, stageColumn);
    }
    m_column->addWidget(m_body, 1);
}

void IvraFlashcardPlayer::refresh()
{
    // The completion view and the empty set have nothing to keep from one state to the next.
    if (m_session.count() == 0 || !m_stageColumn || m_session.finished() || m_stageFinished) {
        buildChrome();
        return;
    }
    // The plain step from card to card. Swapping three parts keeps the scroll areas, the summary
    // and the card switcher alive, so the scroll position stays and the switcher can fade from the
    // old card to the new.
    QWidget *header = buildHeader();
    kit::swapWidget(m_column, m_header, header);
    m_header = header;
    showCard();
    QWidget *controls = buildControls();
    kit::swapWidget(m_stageColumn, m_controls, controls);
    m_controls = controls;
}

QWidget *IvraFlashcardPlayer::buildHeader()
{
    auto *header = new QWidget(m_content);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(16, 10, 16, 6);
    column->setSpacing(0);
    const int n = m_session.count();

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(new kit::IvraRoundIcon(header, kit::kRoundIconStyle, icons::round::kArrowBack, [this] {
        m_services.device.haptics().lightImpact();
        if (m_onClose)
            m_onClose();
    }));
    row->addSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(studyLabel(header, title(), i18n::ivraFont(20, 800), true));
    if (n > 0) {
        auto *sub = new QHBoxLayout;
        sub->setSpacing(8);
        // The index starts at 0, so the first card reads as 1. The total here is the session's
        // shownCount(), while the chip beside it uses the count of cards there are.
        const QString line = m_session.finished()
            ? cards::_x(QStringLiteral("done_t"))
            : cards::_x(QStringLiteral("card_of"),
                { { "i", QString::number(m_session.index() + 1) }, { "n", QString::number(m_session.shownCount()) } });
        sub->addWidget(
            studyLabel(header, line, i18n::ivraFont(13.5, 600, { .color = kit::withAlpha(Qt::white, 0.72) }), true), 1);
        // target() is dereferenced on the strength of live(), so live() may be true only while a
        // target is set.
        if (m_session.live())
            sub->addWidget(new LiveChip(header,
                cards::_x(QStringLiteral("ready"),
                    { { "n", QString::number(n) }, { "t", QString::number(*m_session.target()) } })));
        titles->addLayout(sub);
    }
    row->addLayout(titles, 1);
    if (n > 0) {
        auto *translate = new StudyHeaderButton(header, icons::round::kTranslate, 44, [this] { toggleTranslation(); });
        translate->setActive(m_translations.shown());
        translate->setBusy(m_translations.busy());
        row->addWidget(translate);
        row->addSpacing(8);
        row->addWidget(pdfButton(header));
    }
    column->addLayout(row);
    if (n == 0)
        return header;

    column->addSpacing(14);
    auto *stats = new QHBoxLayout;
    stats->setSpacing(8);
    stats->addWidget(new CardStat(header, icons::round::kCheckCircle, kit::kMint,
        QString::number(m_session.masteredCount()), cards::_x(QStringLiteral("mastered"))));
    stats->addWidget(new CardStat(header, icons::round::kReplay, kit::kAmber, QString::number(m_session.reviewCount()),
        cards::_x(QStringLiteral("review"))));
    m_timeStat = new CardStat(header, icons::round::kTimer, kit::kCyan, timeText(), cards::_x(QStringLiteral("time")));
    stats->addWidget(m_timeStat);
    column->addLayout(stats);
    column->addSpacing(12);

    const int shown = m_session.shownCount();
    auto *progress = new ProgressRow(header, 8, 1, 0);
    progress->setRowRadius(8);
    QList<ProgressSegment> segments;
    // One segment for each shown card, in card order, so the bar and the "card i of n" line run
    // over the same number.
    for (int i = 0; i < shown; ++i)
        segments.append({ segmentColor(m_session.segment(i)), 8.0, false });
    progress->setSegments(segments, shown > kDenseSegments ? 0 : 1);
    column->addWidget(progress);
    return header;
}

QWidget *IvraFlashcardPlayer::pdfButton(QWidget *parent)
{
    // The export reads the set's text alone, never the cards as shown or translated.
    auto *circle = new StudyBox(parent, { .fill = kit::withAlpha(Qt::white, 0.12), .radius = 22 });
    // Half of 44 is the radius of 22, which makes the box a full circle; change the two together.
    circle->setFixedSize(44, 44);
    auto *layout = new QHBoxLayout(circle);
    layout->setContentsMargins(0, 0, 0, 0);
    // The text is copied into the callback when the header is built, so the button needs nothing
    // from the player later. A redraw that builds a new header also brings the newest text.
    const auto share = [text = m_session.text(), sharing = pdf::sharingFrom(m_services.media, m_services.device)](
                           QWidget *context) { return pdf::shareFlashcardsPdf(context, sharing, text); };
    layout->addWidget(
        new pdf::IvraPdfShareButton(circle, share, Qt::white, m_services.device.haptics()), 0, Qt::AlignCenter);
    return circle;
}

QWidget *IvraFlashcardPlayer::buildStage(kit::ShadowHolder *parent)
{
    auto *stage = new QWidget(parent);
    m_stageColumn = new QVBoxLayout(stage);
    m_stageColumn->setContentsMargins(0, 0, 0, 0);
    m_stageColumn->setSpacing(0);
    // The completion view has neither switcher nor controls, so both pointers are cleared rather
    // than left on widgets that buildChrome() has removed.
    if (m_session.finished()) {
        m_cardSwitcher = nullptr;
        m_controls = nullptr;
        m_stageColumn->addWidget(buildCompletion(stage, parent->shadows()));
        return stage;
    }
    // The switcher must exist before showCard(), which puts the card into it and reads its width.
    m_cardSwitcher = new ui::CrossFadeSwitcher(stage, kCardSwitchMs);
    m_stageColumn->addWidget(m_cardSwitcher);
    showCard();
    m_controls = buildControls();
    m_stageColumn->addWidget(m_controls);
    return stage;
}

void IvraFlashcardPlayer::showCard()
{
    // The key is the index plus the language state, such as "card3t" for index 3 translated and
    // "card3f" for it untranslated. Moving on or toggling the translation changes it and brings a
    // new card.
    const QString key
        = QStringLiteral("card") + QString::number(m_session.index()) + (m_translations.shown() ? u"t"_qs : u"f"_qs);
    // The same key means the card on screen can stay, so a flip turns the existing FlipCard.
    // Building a new one here would cross-fade instead of turning.
    if (key == m_cardKey && m_card) {
        m_card->setFlipped(m_session.flipped());
        return;
    }
    // Must be read before the key is overwritten. It is false for the first card after
    // buildChrome(), which therefore appears in place.
    const bool replacing = !m_cardKey.isEmpty();
    m_cardKey = key;
    const StudyCard shown = shownCard();
    m_card = new FlipCard(
        nullptr, new CardFace(nullptr, true, cards::_x(QStringLiteral("question")), shown.question),
        new CardFace(nullptr, false, cards::_x(QStringLiteral("answer")), shown.answer), [this] { flip(); },
        [this](double velocity) { swipe(velocity); }, m_services.clock);
    m_cardSwitcher->setChild(m_card, key);
    m_card->setFlipped(m_session.flipped());
    if (replacing) {
        const int sign = layoutDirection() == Qt::RightToLeft ? -1 : 1;
        // The offset is 6% of the switcher's width, signed by the direction of travel: with
        // direction 1 and a width of 500 it is 30, and -30 in a right-to-left layout, so the card
        // comes in from the side the reader expects.
        slideIn(m_card, sign * m_session.direction() * 0.06 * m_cardSwitcher->width(), kCardSwitchMs);
    }
}

QWidget *IvraFlashcardPlayer::buildControls()
{
    // Paints the show button's glow.
    auto *controls = new kit::ShadowHolder;
    auto *column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    const bool flipped = m_session.flipped();
    QLabel *hint = studyLabel(controls, cards::_x(flipped ? QStringLiteral("tap_q") : QStringLiteral("tap_a")),
        i18n::ivraFont(13, 600, { .color = kit::withAlpha(Qt::white, 0.60) }));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addSpacing(14);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    const int index = m_session.index();
    std::function<void()> previous;
    // On the first card previous stays an empty function, which is how the button is told to be
    // faded and inert.
    if (index > 0)
        previous = [this] { go(m_session.index() - 1); };
    // Qt mirrors the row itself in a right-to-left layout, so the buttons keep their order and
    // their actions; the chevrons are swapped by hand because an icon is not mirrored with it.
    row->addWidget(new CardNavButton(
        controls, rtl ? icons::round::kChevronRight : icons::round::kChevronLeft, std::move(previous)));
    // The marks are offered once the answer is in view; before that the middle of the row holds
    // the show button, which flips the card as a tap on it does.
    if (!flipped) {
        auto *show = new kit::IvraGlowButton(controls, kit::kGlowButtonStyle,
            { .label = cards::_x(QStringLiteral("show")),
                .onTap = [this] { flip(); },
                .icon = icons::round::kFlip,
                .height = 54 });
        row->addWidget(show, 1);
        controls->shadows().cast(show);
    } else {
        row->addWidget(new CardChoiceButton(controls, icons::round::kReplay, cards::_x(QStringLiteral("learning")),
                           kit::kAmber, [this] { mark(false); }),
            1);
        row->addWidget(new CardChoiceButton(controls, icons::round::kCheck, cards::_x(QStringLiteral("got")),
                           kit::kMint, [this] { mark(true); }),
            1);
    }
    // Next has an action on the last card too. Whether going past it finishes the set or waits for
    // more cards is the session's answer, handled in afterGo().
    row->addWidget(new CardNavButton(controls, rtl ? icons::round::kChevronLeft : icons::round::kChevronRight,
        [this] { go(m_session.index() + 1); }));
    column->addLayout(row);
    // Both conditions are needed: the user has to be waiting for a card, and the set has to be
    // still growing.
    if (m_session.waiting() && m_session.live()) {
        column->addSpacing(12);
        column->addWidget(new WaitingBar(controls, cards::_x(QStringLiteral("writing_more")), kWaitingStyle));
    }
    return controls;
}

QWidget *IvraFlashcardPlayer::buildCompletion(QWidget *parent, kit::HeldShadows &holder)
{
    QVBoxLayout *column = nullptr;
    // The fade plays on a wrapper; the card's shadow, which holder paints, fades with it.
    auto *wrapper = new QWidget(parent);
    // The card is a child of the wrapper because the fade is put on the wrapper, while the flag's
    // own scaling runs inside it.
    kit::ShadowBox *card = whiteCard(wrapper, &column, kCompletionRadius, 24);
    card->castOn(holder);
    QLabel *flag = kit::sheets::iconLabel(icons::round::kEmojiEvents, 64, kit::kAmber, card);
    (new ui::EntranceEffect(flag))->scale(0.3, 1.0, ui::Motion(kFlagPopMs, ui::Curves::elasticOut)).start();
    column->addWidget(flag, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    QLabel *title
        = studyLabel(card, cards::_x(QStringLiteral("done_t")), i18n::ivraFont(23, 800, { .color = kit::kNavy }));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(8);
    // Counts the cards marked as known against all cards of the set, for example 7 of 10.
    QLabel *text = studyLabel(card,
        cards::_x(QStringLiteral("done_s"),
            { { "k", QString::number(m_session.masteredCount()) }, { "n", QString::number(m_session.count()) } }),
        i18n::ivraFont(15.5, 500, { .color = kit::kGrey, .height = 1.45 }));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(20);
    column->addWidget(
        new NavyBarButton(card, icons::round::kRestartAlt, cards::_x(QStringLiteral("again")), [this] { restart(); }));
    auto *wrap = new QVBoxLayout(wrapper);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(card);
    (new ui::EntranceEffect(wrapper))->fade(0, 1, ui::Motion(kCompletionFadeMs)).start();
    return wrapper;
}

// Returns one or two items: the summary card when the text has a key part or highlights, and then
// the tip, which is there in any case. Each item must be added to a layout by the caller, which
// then owns it; the widgets themselves belong to parent.
QList<QLayoutItem *> IvraFlashcardPlayer::buildSummary(kit::ShadowHolder *parent)
{
    QList<QLayoutItem *> items;
    const QString key = base::extractKey(m_session.text()).trimmed();
    const QString highlights = base::extractHighlights(m_session.text()).trimmed();
    // Either part alone is enough for the card, and each is left out with its own spacing when it
    // is blank after trimming, so no empty heading appears.
    if (!key.isEmpty() || !highlights.isEmpty()) {
        QVBoxLayout *column = nullptr;
        kit::ShadowBox *card = whiteCard(parent, &column, 24, 18);
        card->castOn(parent->shadows());
        auto *heading = new QHBoxLayout;
        heading->setSpacing(10);
        auto *iconBox = new StudyBox(card, { .fill = kit::withAlpha(kit::kPeriwinkle, 0.14), .radius = 11 });
        iconBox->setFixedSize(34, 34);
        auto *iconLayout = new QHBoxLayout(iconBox);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        iconLayout->addWidget(
            kit::sheets::iconLabel(icons::round::kMenuBook, 19, kIndigoText, iconBox), 0, Qt::AlignCenter);
        heading->addWidget(iconBox);
        heading->addWidget(
            studyLabel(card, cards::_x(QStringLiteral("summary")), i18n::ivraFont(17, 800, { .color = kit::kNavy })),
            1);
        column->addLayout(heading);
        if (!key.isEmpty()) {
            column->addSpacing(14);
            column->addWidget(
                studyLabel(card, cards::_x(QStringLiteral("key")), i18n::ivraFont(14, 800, { .color = kIndigoText })));
            column->addSpacing(6);
            column->addWidget(
                new kit::IvraRichText(card, key, i18n::ivraFont(15.5, 500, { .color = kBodyText, .height = 1.55 })));
        }
        if (!highlights.isEmpty()) {
            column->addSpacing(14);
            auto *box = new StudyBox(card, { .fill = kHighlightFill, .radius = 16 });
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(14, 14, 14, 14);
            boxColumn->setSpacing(6);
            auto *boxHeading = new QHBoxLayout;
            boxHeading->setSpacing(6);
            boxHeading->addWidget(kit::sheets::iconLabel(icons::round::kStar, 18, kHighlightIcon, box));
            boxHeading->addWidget(studyLabel(box, cards::_x(QStringLiteral("high")),
                                      i18n::ivraFont(14, 800, { .color = kHighlightTitle })),
                1);
            boxColumn->addLayout(boxHeading);
            boxColumn->addWidget(new kit::IvraRichText(
                box, highlights, i18n::ivraFont(15, 600, { .color = kHighlightText, .height = 1.5 })));
            column->addWidget(box);
        }
        items << new QWidgetItem(card);
    }

    auto *tip = new StudyBox(parent,
        { .fill = kit::withAlpha(Qt::white, 0.09),
            .border = kit::withAlpha(kit::kPink, 0.5),
            .borderWidth = 1,
            .radius = 24 });
    auto *tipColumn = new QVBoxLayout(tip);
    tipColumn->setContentsMargins(18, 18, 18, 18);
    tipColumn->setSpacing(0);
    auto *tipHeading = new QHBoxLayout;
    tipHeading->setSpacing(8);
    tipHeading->addWidget(kit::sheets::iconLabel(icons::round::kLightbulb, 22, kit::kGold, tip));
    tipHeading->addWidget(studyLabel(tip, cards::_x(QStringLiteral("tip_t")), i18n::ivraFont(16.5, 800)), 1);
    tipColumn->addLayout(tipHeading);
    tipColumn->addSpacing(8);
    tipColumn->addWidget(studyLabel(tip, cards::_x(QStringLiteral("tip")),
        i18n::ivraFont(15, 500, { .color = kit::withAlpha(Qt::white, 0.82), .height = 1.45 })));
    tipColumn->addSpacing(14);
    auto *ask = new kit::IvraGlowButton(tip, kit::kGlowButtonStyle,
        { .label = cards::_x(QStringLiteral("ask")),
            .onTap = [this] { askAI(); },
            .icon = icons::round::kAutoAwesome,
            .height = 52 });
    tipColumn->addWidget(ask);
    // The tip box paints the glow of its own button, so the glow does not depend on the column's
    // holder.
    tip->shadows().cast(ask);
    items << new QWidgetItem(tip);
    return items;
}

} // namespace ivra::study
