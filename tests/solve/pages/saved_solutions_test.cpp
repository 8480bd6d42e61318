/*
 * Puts problem documents into Firestore, opens the saved-solutions route and reads back what the
 * student would see: card headings, the view's body, the page stack and the query handed to the
 * solution page. Tests store first and open afterwards, then wait for a body or a card count,
 * since the list does not arrive with the page. Ages are set against env.clock(), which makes the
 * expected order exact. The item builder and the time saver's suggestions are checked directly,
 * without opening the page.
 */
#include "pages_env.h"

#include <solve/pages/timesaver_widget.h>
#include <solve/saved/recentsolution_copy_widget.h>
#include <solve/saved/solution_card.h>
#include <solve/saved/solution_item.h>
#include <solve/saved/solutions_view.h>

#include <backend/records/ivra_problems_record.h>
#include <firebase/firestore/firestore.h>

#include <ui_kit/scaffold/search_field.h>

#include <QLineEdit>

namespace ivra::solve::test {
namespace {

// A labelled answer with the given title and subject (left out when empty).
QString answer(const QString &title, const QString &subject, const QString &detail = "Use F = m a.")
{
    // The detail lands in both the question and the detailed part, so a word in it can be found in
    // either. answer("T", "S", "gravity") starts with "Content: A question about gravity" and ends
    // with "Detailed Answer: gravity" and "Final Answer: done".
    QString text = "Content: A question about " + detail + "\n";
    if (!title.isEmpty())
        text += "Title: " + title + "\n";
    if (!subject.isEmpty())
        text += "Subject: " + subject + "\n";
    return text + "Detailed Answer: " + detail + "\nFinal Answer: done";
}

class SavedSolutionsTest : public PagesTest {
protected:
    // Stores a solved problem of the signed-in student, created minutesAgo before now.
    void store(const QString &id, const QString &detailed, int minutesAgo, std::optional<qint64> timeReq = 7,
        std::optional<QString> uid = {})
    {
        // Timestamps count microseconds, 60,000,000 to the minute. The cast to qint64 comes before
        // the multiplication because 36 minutes would already overflow a 32-bit int.
        ValueMap data { { "detailedSolution", detailed }, { "uid", uid.value_or(backend::Session::instance().uid()) },
            { "timeCreated", Timestamp { env.clock().nowMicros() - qint64(minutesAgo) * 60'000'000 } } };
        // With nullopt the field is missing from the document, which is a different case from a
        // stored 0. The chip test uses both.
        if (timeReq)
            data.insert("timeReq", *timeReq);
        // A failed ASSERT returns from this helper only, so the calling test carries on without
        // the document.
        ASSERT_TRUE(await(firebase::Firestore::instance().collection("ivraProblems").doc(id).set(data)).ok());
    }
    // The page is dereferenced unchecked, so the list page has to be open before this or any
    // helper built on it is called.
    [[nodiscard]] IvraSolutionsView *view() const { return page<RecentsolutionCopyWidget>()->view(); }
    void search(const QString &text)
    {
        // Key clicks are added to the text already in the field, so without clearing, a second
        // search would be typed onto the first.
        view()->searchField()->clear();
        QTest::keyClicks(view()->searchField()->lineEdit(), text);
    }
    // findChildren() walks the children in the order they were added. The tests on order rely on
    // the view creating its cards from the top of the list down.
    [[nodiscard]] QList<SolutionCard *> cards() const { return view()->findChildren<SolutionCard *>(); }
    [[nodiscard]] QStringList headings() const
    {
        QStringList out;
        for (const SolutionCard *card : cards())
            out << card->item().heading;
        return out;
    }
};

TEST_F(SavedSolutionsTest, ItemsAreBuiltFromTheLabelledAnswer)
{
    struct Case {
        const char *name;
        QString detailed;
        QString heading;
        QString subject;
    };
    // The heading falls back step by step: the title, then the subject, then a lone ellipsis when
    // the text has no labels or is empty.
    const Case cases[] = {
        { "title", answer("Newton's second law", "Physics"), "Newton's second law", "Physics" },
        { "subject without title", answer("", "Physics"), "Physics", "Physics" },
        { "no labels", "just some text", QString::fromUtf16(u"…"), "" },
        { "nothing", "", QString::fromUtf16(u"…"), "" },
    };
    IvraSolutionItemBuilder builder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the answer text is given. The missing creation time and solving time are why the
        // date label is expected empty and the seconds 0 below.
        ValueMap data { { "detailedSolution", c.detailed } };
        const auto record = backend::IvraProblemsRecord::getDocumentFromData(
            data, backend::IvraProblemsRecord::collection(firebase::Firestore::instance()).doc(c.name));
        ASSERT_TRUE(record.ok());
        const IvraSolutionItem item = builder.item(*record, env.clock());
        EXPECT_EQ(item.heading, c.heading);
        EXPECT_EQ(item.subject, c.subject);
        EXPECT_TRUE(item.dateLabel.isEmpty());
        EXPECT_EQ(item.solvedInSeconds, 0);
        EXPECT_EQ(item.searchKey, item.searchKey.toLower());
        // The search key must hold the whole answer in lower case, labels included, and not just
        // the heading.
        EXPECT_TRUE(item.searchKey.contains(c.detailed.toLower()));
    }
    // The preview is the question part, or the whole text when there is none.
    ValueMap data { { "detailedSolution", answer("T", "S", "gravity") } };
    const auto record = backend::IvraProblemsRecord::getDocumentFromData(
        data, backend::IvraProblemsRecord::collection(firebase::Firestore::instance()).doc("p"));
    // The "Content: " label is cut off and the preview stops before the title line.
    EXPECT_EQ(builder.item(*record, env.clock()).preview, "A question about gravity");
}

TEST_F(SavedSolutionsTest, ListShowsTheTwentyFiveNewestOfTheStudent)
{
    // Problem i is 30 - i minutes old, so Problem 0 is the oldest at 30 minutes and Problem 29 the
    // newest at one. The 25 newest therefore run from Problem 29 down to Problem 5.
    for (int i = 0; i < 30; ++i)
        store(QString("p%1").arg(i, 2, 10, QChar('0')), answer(QString("Problem %1").arg(i), "Maths"), 30 - i);
    // At zero minutes old this is the newest document of all, so it would head the list if the
    // student's uid were not taken into account.
    store("someone-else", answer("Not mine", "Maths"), 0, 7, QString("another-user"));
    // The start document of a solve holds only its start time.
    ASSERT_TRUE(await(
        firebase::Firestore::instance().collection("ivraProblems").doc("start").set(ValueMap { { "timeReq1", 1 } }))
                    .ok());

    open("/recentsolutionCopy");
    ASSERT_TRUE(page<RecentsolutionCopyWidget>());
    ASSERT_TRUE(waitFor([&] { return view()->body() == IvraSolutionsView::Body::Grid; }));
    const QStringList shown = headings();
    // Stops here on a wrong size, because first() and last() below need a list that is not empty.
    ASSERT_EQ(shown.size(), 25);
    EXPECT_EQ(shown.first(), "Problem 29");
    EXPECT_EQ(shown.last(), "Problem 5");
    EXPECT_FALSE(shown.contains("Not mine"));
}

TEST_F(SavedSolutionsTest, SearchLooksThroughTheWholeAnswer)
{
    // "force" occurs only in the body of this answer, not in its title or subject, so a hit shows
    // that more than the heading is searched.
    store("a", answer("Motion", "Physics", "The net force is zero."), 2);
    store("b", answer("Fractions", "Maths", "Add the numerators."), 1);
    open("/recentsolutionCopy");
    ASSERT_TRUE(waitFor([&] { return view()->body() == IvraSolutionsView::Body::Grid; }));

    // The blanks and capitals must not matter. The headings are read straight after typing, with
    // no wait, so the filter has to run within the key events.
    search("  FORCE ");
    EXPECT_EQ(headings(), QStringList { "Motion" });
    search("chemistry");
    EXPECT_EQ(view()->body(), IvraSolutionsView::Body::NoHits);
    EXPECT_TRUE(cards().isEmpty());
    view()->searchField()->clear();
    // Clearing brings back both cards, newest first: Fractions is one minute old and Motion two.
    EXPECT_EQ(headings(), (QStringList { "Fractions", "Motion" }));
}

TEST_F(SavedSolutionsTest, EmptyListAndLoadingShowTheirOwnBodies)
{
    // A view that has been given no result yet must be told apart from one whose result is empty,
    // otherwise the student would see the empty message while the list is still loading.
    IvraSolutionsView before(&window, {}, ui::device().haptics());
    EXPECT_EQ(before.body(), IvraSolutionsView::Body::Loading);

    open("/recentsolutionCopy");
    ASSERT_TRUE(waitFor([&] { return view()->body() != IvraSolutionsView::Body::Loading; }));
    EXPECT_EQ(view()->body(), IvraSolutionsView::Body::Empty);
}

TEST_F(SavedSolutionsTest, CardOpensItsSolutionAndTheChipOpensTheTimeSaver)
{
    const QString detailed = answer("Motion", "Physics");
    store("timed", detailed, 2, 9);
    store("untimed", answer("Untimed", "Maths"), 1, std::nullopt);
    store("zero", answer("Zero", "Maths"), 3, 0);
    open("/recentsolutionCopy");
    ASSERT_TRUE(waitFor([&] { return cards().size() == 3; }));
    QHash<QString, SolutionCard *> byHeading;
    for (SolutionCard *card : cards())
        byHeading[card->item().heading] = card;
    // A missing time and a time of 0 both mean there is nothing to show, so neither card gets a
    // chip.
    EXPECT_FALSE(byHeading["Untimed"]->hasTimeChip());
    EXPECT_FALSE(byHeading["Zero"]->hasTimeChip());
    SolutionCard *timed = byHeading["Motion"];
    ASSERT_TRUE(timed->hasTimeChip());

    // The chip is a widget of its own and must cover exactly the rectangle the card reports for
    // it.
    ASSERT_EQ(timed->timeChip()->geometry(), timed->timeChipRect());
    // The tap must stop at the chip. If it also reached the card, the solution page would be on
    // the stack checked below.
    QTest::mouseClick(timed->timeChip(), Qt::LeftButton);
    ui::test::settle();
    EXPECT_TRUE(window.findChild<TimesaverWidget *>());
    EXPECT_EQ(stack(), (QStringList { "recentsolutionCopy", "(overlay)" })) << "a sheet, not a page";
    router->navigator()->pop();
    ui::test::advance(env.clock(), 400);

    // The list is built again when the sheet has closed.
    auto fresh = cards();
    // The pointers in byHeading may belong to cards that no longer exist, so the card is looked up
    // again by its heading.
    const auto motion
        = std::find_if(fresh.begin(), fresh.end(), [](SolutionCard *c) { return c->item().heading == "Motion"; });
    ASSERT_NE(motion, fresh.end());
    click(*motion);
    EXPECT_EQ(stack(), (QStringList { "recentsolutionCopy", "soltiionpage2Copy" }));
    // The card passes the complete labelled text on, while the question and the simple solution go
    // along as empty strings.
    EXPECT_EQ(query("detailedSolution"), detailed);
    EXPECT_EQ(query("questionContent"), "");
    EXPECT_EQ(query("simpleSolution"), "");
}

TEST_F(SavedSolutionsTest, TimeSaverListsItsNineSuggestions)
{
    const QStringList suggestions = TimesaverWidget::suggestions();
    ASSERT_EQ(suggestions.size(), 9);
    // Joining nine entries adds 8 line breaks, and six entries bring one each, which makes 14.
    EXPECT_EQ(suggestions.join('\n').count('\n'), 6 + 8) << "six suggestions run over two lines";
    EXPECT_EQ(suggestions[2], "Start training for your Olympic gold\nin \"Fastest Problem Solver\"");
}

} // namespace
} // namespace ivra::solve::test
