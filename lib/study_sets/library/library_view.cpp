/*
 * Lays out the library page and fills it from the data it is given. The first resize picks a shape
 * from the width and builds the page; later resizes only move things until the width crosses into
 * another shape, when the page is built again. New data goes to the stats and replaces what is
 * inside the three section cards, leaving the cards themselves in place. Data that comes before
 * the first resize is kept and used by that first build. A change of language also builds the page
 * anew.
 */
#include "library_view.h"

#include "library_parts.h"
#include "library_style.h"
#include "library_texts.h"

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/scaffold/centred_column.h>
#include <ui_kit/scaffold/stagger_gate.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

constexpr QColor kPage = kit::kDeepNavy;

// The label is made without a parent; the section it is handed to through setChild takes it over.
QWidget *emptyLine(const QString &text)
{
    QLabel *label = kit::sheets::styledLabel(text, i18n::ivraFont(14, 500, { .color = kit::kGrey, .height = 1.35 }));
    return label;
}

QWidget *spinner()
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addStretch();
    layout->addWidget(new StudySpinner(box, 24, 2.5, kit::kIndigo));
    layout->addStretch();
    return box;
}

// A list not loaded yet: turning, or, when the service cannot be reached, saying so.
QWidget *loading(bool unanswered)
{
    return unanswered ? emptyLine(libraryText(QStringLiteral("unreached"))) : spinner();
}

} // namespace

// No part of the page is made here, since the shape depends on a width that is known only at the
// first resize. The backdrop is created before the scroll area, so it lies beneath it.
IvraLibraryView::IvraLibraryView(QWidget *parent, Actions actions, ui::Haptics *haptics)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_haptics(haptics)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_scroll(new kit::IvraScrollArea(this))
{
    // A plain child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPage);
    setPalette(palette);
    // The header and the section cards hold their texts from when they were made, while the
    // rows under them read theirs at each paint: without this a switch left the page half in
    // the old language until it was built again.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, [this] {
        // Before the first resize there is no page to renew, and rebuild needs a shape.
        if (m_shape)
            rebuild();
    });
}

// Both limits belong to the wider shape: 759 gives Narrow, 760 and 1079 give Wide, 1080 gives
// WideThree.
IvraLibraryView::Shape IvraLibraryView::shapeFor(int width) const
{
    if (width < kWideMin)
        return Shape::Narrow;
    return width >= kThreeColumnsMin ? Shape::WideThree : Shape::Wide;
}

std::optional<int> IvraLibraryView::solutionColumns() const
{
    if (!m_shape || *m_shape == Shape::Narrow)
        return std::nullopt;
    return *m_shape == Shape::WideThree ? 3 : 2;
}

void IvraLibraryView::resizeEvent(QResizeEvent *)
{
    m_backdrop->setGeometry(rect());
    m_scroll->setGeometry(rect());
    // An empty m_shape differs from every shape, so the first resize always builds. After that,
    // going from 800 to 1000 stays Wide and keeps the widgets, while going from 1000 to 1100
    // rebuilds for the third solution column.
    if (const Shape shape = shapeFor(width()); shape != m_shape) {
        m_shape = shape;
        rebuild();
    }
}

void IvraLibraryView::setData(Data data)
{
    m_data = std::move(data);
    // Until the first build there are no stats to update; rebuild reads the points and streak from
    // m_data when it makes them.
    if (m_stats)
        m_stats->setValues(m_data.points, m_data.streak);
    fillSections();
}

QWidget *IvraLibraryView::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new kit::IvraKineticText(
        header, libraryText(QStringLiteral("title")), i18n::ivraFont(30, 800, { .height = 1.15 })));
    QLabel *sub = kit::sheets::styledLabel(
        libraryText(QStringLiteral("sub")), i18n::ivraFont(15.5, 500, { .color = kit::withAlpha(Qt::white, 0.75) }));
    column->addWidget(kit::ivraEnter(sub, kLibraryEntrances.subtitle));
    return header;
}

// Needs m_shape to be set, as it is read unchecked. The new page is put together completely before
// the old one is taken out, and the cards stay empty until fillSections runs at the end.
void IvraLibraryView::rebuild()
{
    const bool wide = *m_shape != Shape::Narrow;
    auto *content = new kit::ShadowHolder;
    const LibraryArrangement &arrangement = wide ? kLibraryWide : kLibraryNarrow;
    const auto [inner, column] = kit::centredColumn(content, kMaxWidth, arrangement.content);

    m_stats = new LibraryStats(nullptr, m_data.points, m_data.streak);
    m_flashcards = new LibrarySection(nullptr,
        { icons::filled::kWebStories, kit::kAmber, libraryText(QStringLiteral("cards_t")), m_actions.onOpenFlashcards,
            m_haptics });
    m_quizzes = new LibrarySection(nullptr,
        { icons::round::kQuiz, kit::kMint, libraryText(QStringLiteral("quiz_t")), m_actions.onOpenQuizzes, m_haptics });
    m_solutions = new LibrarySection(nullptr,
        { icons::round::kLightbulb, kit::kCyan, libraryText(QStringLiteral("sol_t")), m_actions.onOpenSolutions,
            m_haptics });
    // The layouts place what ivraEnter returns, while the members go on pointing at the parts
    // themselves, which setData and fillSections address later.
    QWidget *stats = kit::ivraEnter(m_stats, kLibraryEntrances.stats);
    QWidget *flashcards = kit::ivraEnter(m_flashcards, kLibraryEntrances.flashcards);
    QWidget *quizzes = kit::ivraEnter(m_quizzes, kLibraryEntrances.quizzes);
    QWidget *solutions = kit::ivraEnter(m_solutions, kLibraryEntrances.solutions);

    if (wide) {
        auto *top = new QHBoxLayout;
        top->setSpacing(arrangement.sectionGap);
        top->addWidget(buildHeader(inner), 1, Qt::AlignBottom);
        stats->setFixedWidth(kLibraryWideStatsWidth);
        top->addWidget(stats, 0, Qt::AlignBottom);
        column->addLayout(top);
        column->addSpacing(arrangement.headerBelow);
        auto *cells = new QHBoxLayout;
        cells->setSpacing(arrangement.sectionGap);
        auto *left = new QVBoxLayout;
        left->setSpacing(arrangement.sectionGap);
        left->addWidget(flashcards);
        // Solutions takes the spare height of the left column, so when the quizzes are taller, the
        // two columns still end level.
        left->addWidget(solutions, 1);
        cells->addLayout(left, 1);
        cells->addWidget(quizzes, 1);
        column->addLayout(cells);
        column->addStretch(1);
    } else {
        column->addWidget(buildHeader(inner));
        column->addSpacing(arrangement.headerBelow);
        column->addWidget(stats);
        for (QWidget *section : { flashcards, quizzes, solutions }) {
            column->addSpacing(arrangement.sectionGap);
            column->addWidget(section);
        }
        column->addStretch(1);
    }
    // The sections stand closer than their shadows reach: the page paints those under them all.
    for (LibrarySection *section : { m_flashcards, m_quizzes, m_solutions })
        content->shadows().cast(section, kLibrarySectionRadius, { kLibrarySectionShadow });
    // Taking the widget out passes its ownership to this method, so it must be deleted here; on
    // the first build there is none. Deleting it later lets an event still being handled inside
    // the old page finish first.
    QWidget *old = m_scroll->takeWidget();
    if (old)
        old->deleteLater();
    m_scroll->setContent(content);
    fillSections();
}

// Each list has three states: no value shows the ring or the unreachable line, an empty list shows
// a hint on how to make something, and a filled one shows its items. The unanswered flag counts
// only while there is no value. Each call makes new children, even if only the points changed, so
// nothing outside should hold on to a section's child.
void IvraLibraryView::fillSections()
{
    // rebuild makes the three sections together, so checking one covers them all.
    if (!m_flashcards)
        return;
    if (!m_data.flashcards)
        m_flashcards->setChild(loading(m_data.flashcardsUnanswered));
    else if (m_data.flashcards->isEmpty())
        m_flashcards->setChild(emptyLine(libraryText(QStringLiteral("cards_none"))));
    else
        m_flashcards->setChild(new SubjectChips(nullptr, *m_data.flashcards));

    if (!m_data.quizzes)
        m_quizzes->setChild(loading(m_data.quizzesUnanswered));
    else if (m_data.quizzes->empty())
        m_quizzes->setChild(emptyLine(libraryText(QStringLiteral("quiz_none"))));
    else
        m_quizzes->setChild(new QuizRows(nullptr, *m_data.quizzes));

    if (!m_data.solutions) {
        m_solutions->setChild(loading(m_data.solutionsUnanswered));
    } else if (m_data.solutions->empty()) {
        m_solutions->setChild(emptyLine(libraryText(QStringLiteral("sol_none"))));
    } else if (const auto columns = solutionColumns()) {
        m_solutions->setChild(new SolutionTiles(nullptr, *m_data.solutions, columns));
    } else {
        // Narrow layout: one row that scrolls sideways. With both scroll bars off, the tiles get
        // the full fixed height.
        auto *strip = new QScrollArea;
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setFixedHeight(SolutionTiles::kHeight);
        strip->setWidget(new SolutionTiles(nullptr, *m_data.solutions, std::nullopt));
        // The strip shows the card beneath it, not the page's dark fill.
        strip->viewport()->setAutoFillBackground(false);
        // This has to follow setWidget, which turns the fill of the widget it receives on.
        strip->widget()->setAutoFillBackground(false);
        m_solutions->setChild(strip);
    }
}

} // namespace ivra::study
