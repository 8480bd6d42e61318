/*
 * Lays out one quiz question from the session: a card with the wording, a tile per visible option
 * and, once answered, a verdict box with the explanation. Taps only go out through the Actions
 * callbacks; nothing here changes until refresh() reads the session again. refresh() swaps the
 * tiles whose state changed and adds or removes the explanation. The wording of the question and
 * its options is read at construction only, so a change in it needs a new view.
 */
#include "quiz_question_view.h"

#include "quiz_parts.h"
#include "study_parts.h"
#include "study_style.h"

#include <study_sets/study_texts.h>

#include <i18n/script.h>
#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/shadow_box.h>
#include <ui_kit/kit/swap_widget.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

constexpr int kRevealMs = 260;

// A transparent vertical scrollingList over the backdrop.
QScrollArea *scrollingList(QWidget *parent, QWidget *content)
{
    auto *scroll = new kit::IvraScrollArea(parent);
    scroll->setContent(content);
    return scroll;
}

// AlignLeading follows the label's layout direction, so a right-to-left question starts at the
// right even in a left-to-right interface. When no direction is found in the text, the label stays
// as studyLabel() made it.
QLabel *directedLabel(QWidget *parent, const QString &text, const i18n::IvraTextStyle &style)
{
    QLabel *label = studyLabel(parent, text, style);
    if (const auto direction = i18n::ivraTextDirection(text)) {
        label->setLayoutDirection(*direction);
        label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    }
    return label;
}

} // namespace

// Keeps a reference to the session, not a copy, so the session must outlive the view; question
// must be a valid index into its questions.
QuizQuestionView::QuizQuestionView(QWidget *parent, const IvraQuizSession &session, int question, bool awardPoints,
    double scale, bool wide, Actions actions)
    : QWidget(parent)
    , m_session(session)
    , m_question(question)
    , m_awardPoints(awardPoints)
    , m_scale(scale)
    , m_actions(std::move(actions))
{
    // Paints the question card's shadow.
    auto *cardColumn = new kit::ShadowHolder;
    auto *cardLayout = new QVBoxLayout(cardColumn);
    cardLayout->setSpacing(0);
    kit::ShadowBox *card = questionCard(cardColumn);
    card->castOn(cardColumn->shadows());
    cardLayout->addWidget(card);

    // On narrow screens optionColumn is cardColumn itself, so card and options share one layout
    // and scroll together; on wide ones each column gets its own scroll area.
    auto *optionColumn = wide ? new QWidget : cardColumn;
    if (wide) {
        auto *layout = new QVBoxLayout(optionColumn);
        layout->setSpacing(0);
        layout->setContentsMargins(12, 24, 24, 24);
        cardLayout->setContentsMargins(24, 24, 12, 24);
    } else {
        cardLayout->setContentsMargins(16, 18, 16, 16);
        cardLayout->addSpacing(16);
    }
    m_options = new QVBoxLayout;
    m_options->setSpacing(10);
    // The cast holds because both branches leave a QVBoxLayout on optionColumn. m_options goes in
    // before the stretch, so an explanation appended to it later still sits right under the tiles.
    static_cast<QVBoxLayout *>(optionColumn->layout())->addLayout(m_options);
    const QuizzQuestionStruct &q = session.questions()[question];
    const QList<int> visible = visibleOptions(q);
    // position picks the letter; option is the index in the question, which the session and
    // choose() expect. If visible were {0, 2}, the second tile would get the letter for position 1
    // but report option 2.
    for (int position = 0; position < visible.size(); ++position) {
        const int option = visible[position];
        auto *tile = new QuizOptionTile(optionColumn, optionLetter(q, position), session.shownOption(question, option),
            session.optionState(question, option), scale, [this, option] { m_actions.choose(option); });
        m_tiles << tile;
        m_options->addWidget(tile);
    }
    static_cast<QVBoxLayout *>(optionColumn->layout())->addStretch(1);
    static_cast<QVBoxLayout *>(cardColumn->layout())->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(scrollingList(this, cardColumn), 5);
    if (wide)
        row->addWidget(scrollingList(this, optionColumn), 6);
    // The tiles already carry their current state, so this call matters for a question answered
    // earlier: it adds the explanation.
    refresh();
}

kit::ShadowBox *QuizQuestionView::questionCard(QWidget *parent)
{
    auto *card = new kit::ShadowBox(parent, kQuestionCard);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    auto *chip = new StudyBox(card, { .fill = kChipFill, .radius = 20 });
    auto *chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(12, 5, 12, 5);
    chipLayout->addWidget(studyLabel(chip, quiz::_x(QStringLiteral("q"), { { "i", QString::number(m_question + 1) } }),
        i18n::ivraFont(12.5 * m_scale, 800, { .color = kIndigoText })));
    column->addWidget(chip, 0, Qt::AlignLeading);
    column->addSpacing(14);
    column->addWidget(directedLabel(card, m_session.shownQuestion(m_question),
        i18n::ivraFont(19 * m_scale, 700, { .color = kit::kNavy, .height = 1.5 })));
    return card;
}

QWidget *QuizQuestionView::explanationBlock()
{
    const bool right = m_session.isRight(m_question);
    const QColor accent = right ? kRightGreen : kWrongRed;
    auto *box = new StudyBox(nullptr,
        { .fill = right ? kRightFill : kWrongFill,
            .border = kit::withAlpha(accent, 0.6),
            .borderWidth = 1.4,
            .radius = 20 });
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(
        kit::sheets::iconLabel(right ? icons::round::kCelebration : icons::round::kLightbulbOutline, 22, accent, box));
    const QString verdict
        = right ? (m_awardPoints ? QStringLiteral("right_pts") : QStringLiteral("right")) : QStringLiteral("wrong");
    heading->addWidget(studyLabel(box, quiz::_x(verdict), i18n::ivraFont(16 * m_scale, 800, { .color = accent })), 1);
    column->addLayout(heading);
    const QString explanation = m_session.shownExplanation(m_question);
    // A blank explanation drops its gap too, so the tutor button follows the heading after 12
    // pixels.
    if (!explanation.trimmed().isEmpty()) {
        column->addSpacing(8);
        column->addWidget(directedLabel(
            box, explanation, i18n::ivraFont(14.5 * m_scale, 500, { .color = kBodyText, .height = 1.55 })));
    }
    column->addSpacing(12);
    column->addWidget(new TutorButton(box, quiz::_x(QStringLiteral("ask")), m_scale, [this] { m_actions.askAI(); }), 0,
        Qt::AlignLeading);
    return box;
}

void QuizQuestionView::refresh()
{
    // Tiles are matched to options by position, so the question must still have the visible
    // options it had at construction.
    const QList<int> visible = visibleOptions(m_session.questions()[m_question]);
    for (int position = 0; position < m_tiles.size(); ++position) {
        const QuizOptState state = m_session.optionState(m_question, visible[position]);
        if (state == m_tiles[position]->state())
            continue;
        // A tile is rebuilt in its new state; the old one may be inside its own tap.
        QuizOptionTile *old = m_tiles[position];
        auto *tile = new QuizOptionTile(old->parentWidget(), old->letter(), old->text(), state, m_scale,
            [this, option = visible[position]] { m_actions.choose(option); });
        kit::swapWidget(m_options, old, tile);
        m_tiles[position] = tile;
    }
    const bool answered = m_session.chosen(m_question).has_value();
    // When the box is there exactly if it should be, stop here; repeated refreshes then neither
    // replay the reveal nor stack a second box.
    if (answered == bool(m_explanation))
        return;
    if (m_explanation) {
        m_explanation->hide();
        m_explanation->deleteLater();
        return;
    }
    auto *wrap = new QWidget;
    auto *margin = new QVBoxLayout(wrap);
    // These 6 pixels add to the spacing of 10 in m_options, for 16 above the explanation. They
    // belong to the revealed widget, so they grow in with it.
    margin->setContentsMargins(0, 6, 0, 0);
    margin->addWidget(explanationBlock());
    m_explanation = new RevealBox(nullptr, wrap, kRevealMs);
    m_options->addWidget(m_explanation);
}

} // namespace ivra::study
