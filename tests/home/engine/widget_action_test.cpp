/*
 * Checks how a link from a home widget becomes an action for the app to carry out. redirect looks
 * at the link's path, stores the action with its optional id and creation time in the shared
 * pendingAction, and returns the route to open. The action later judges by a clock whether it is
 * still fresh. As pendingAction outlives a single test, it is emptied after each one and before
 * each table row.
 */
#include <home/engine/home_widgets.h>
#include <home/engine/widget_action.h>

#include <core/clock.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;

namespace {

class WidgetActionTest : public ::testing::Test {
protected:
    void TearDown() override { IvraHomeWidgets::pendingAction().setValue(std::nullopt); }
    // Not installed: the actions are dated by the clock they are given.
    FakeClock m_clock;
};

// Only the path decides, and it must be exactly /w. Without an action the link means "home", and
// an unknown action is passed on as it is. A bad id costs only the id; the action still counts.
TEST_F(WidgetActionTest, WidgetLinksBecomeThePendingActionAndGoHome)
{
    // The longest id accepted: with one more character, 129 in all, the id is dropped.
    const QString id128(128, u'a');
    const struct {
        const char *name;
        QString link;
        bool redirected;
        QString action;
        // The id is checked after decoding: ..%2Fusers%2Fu1 is ../users/u1 and is refused for its
        // dots and slashes. The row ending in %0A matters because $ in a regular expression also
        // matches before a final line break.
        std::optional<QString> id;
    } cases[] = {
        { "no query", "ivraai://widgets/w", true, "home", std::nullopt },
        { "scheme and host ignored", "/w?a=tutor", true, "tutor", std::nullopt },
        { "set id", "ivraai://other/w?a=cards&id=aB3_-x", true, "cards", "aB3_-x" },
        { "empty id", "ivraai://widgets/w?a=cards&id=", true, "cards", std::nullopt },
        { "id with a path", "ivraai://widgets/w?a=cards&id=..%2Fusers%2Fu1", true, "cards", std::nullopt },
        { "id with a line break", "ivraai://widgets/w?a=cards&id=abc%0A", true, "cards", std::nullopt },
        { "id with a space", "ivraai://widgets/w?a=cards&id=a%20b", true, "cards", std::nullopt },
        { "longest id", "ivraai://widgets/w?a=cards&id=" + id128, true, "cards", id128 },
        { "id too long", "ivraai://widgets/w?a=cards&id=" + id128 + "a", true, "cards", std::nullopt },
        { "unknown action kept", "ivraai://widgets/w?a=dance", true, "dance", std::nullopt },
        { "trailing slash", "ivraai://widgets/w/?a=solve", false, {}, std::nullopt },
        { "other path", "/dashboard?a=solve", false, {}, std::nullopt },
        { "longer path", "ivraai://widgets/w/x?a=solve", false, {}, std::nullopt },
    };
    for (const auto &c : cases) {
        // Without this, a refused link would find the action of the row before still pending.
        IvraHomeWidgets::pendingAction().setValue(std::nullopt);
        const std::optional<QString> to = IvraHomeWidgets::redirect(QUrl(c.link), m_clock);
        const auto &pending = IvraHomeWidgets::pendingAction().value();
        if (!c.redirected) {
            EXPECT_EQ(to, std::nullopt) << c.name;
            EXPECT_FALSE(pending) << c.name;
            continue;
        }
        EXPECT_EQ(to, QStringLiteral("/")) << c.name;
        ASSERT_TRUE(pending) << c.name;
        EXPECT_EQ(pending->action, c.action) << c.name;
        EXPECT_EQ(pending->id, c.id) << c.name;
        EXPECT_EQ(pending->created, m_clock.now()) << c.name;
    }
}

TEST_F(WidgetActionTest, ALaterLinkReplacesThePendingOne)
{
    // Created before the first link, so that both changes are counted.
    QSignalSpy changes(&IvraHomeWidgets::pendingAction(), &ChangeNotifier::changed);
    (void)IvraHomeWidgets::redirect(QUrl(QStringLiteral("ivraai://widgets/w?a=solve")), m_clock);
    m_clock.advance(1000);
    (void)IvraHomeWidgets::redirect(QUrl(QStringLiteral("ivraai://widgets/w?a=record")), m_clock);
    EXPECT_EQ(changes.count(), 2);
    // There is no queue: the earlier "solve" is gone.
    EXPECT_EQ(IvraHomeWidgets::pendingAction().value()->action, QStringLiteral("record"));
}

// The limit itself is already too old: 179999 ms is fresh, 180000 ms is not.
TEST_F(WidgetActionTest, AnActionIsFreshForLessThanThreeMinutes)
{
    const IvraWidgetAction action { QStringLiteral("solve"), std::nullopt, m_clock.now() };
    const struct {
        qint64 ageMs;
        bool fresh;
    } ages[] = { { 0, true }, { 179900, true }, { 179999, true }, { 180000, false }, { 600000, false } };
    qint64 elapsed = 0;
    for (const auto &a : ages) {
        // Ages count from the action's creation, so the clock moves only by the difference, such
        // as 99 ms from 179900 to 179999. Rows must be in rising order, or the clock would be
        // moved backwards.
        m_clock.advance(a.ageMs - elapsed);
        elapsed = a.ageMs;
        EXPECT_EQ(action.fresh(m_clock), a.fresh) << a.ageMs;
    }
}

} // namespace
