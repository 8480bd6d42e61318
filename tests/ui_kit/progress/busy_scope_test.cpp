/*
 * Checks that BusyScope sets the busy state at once and puts the owner back to idle when the
 * coroutine ends or returns early, but not after keep() or once the owner is deleted. save() plays
 * the coroutine, and Owner notes each state in a list that the test compares at the end.
 */
#include <ui_kit/progress/busy_scope.h>

#include <core/clock.h>

#include "ui/navigation/ui_test_support.h"

#include <QObject>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

enum class Busy { Idle, Saving };

// Records every state it is put in, into a list that outlives it.
class Owner final : public QObject {
public:
    explicit Owner(QList<Busy> *states)
        : m_states(states)
    {
    }
    void setBusy(Busy busy) { m_states->append(busy); }

private:
    QList<Busy> *m_states;
};

enum class Exit { End, Early, Kept };

QCoro::Task<> save(Owner *owner, Exit exit)
{
    BusyScope busy(owner, &Owner::setBusy, Busy::Saving);
    co_await delay(100);
    if (exit == Exit::Kept)
        busy.keep();
    if (exit != Exit::End)
        co_return;
    co_await delay(100);
}

TEST(BusyScopeTest, IdleOnEveryWayOutUnlessKeptOrTheOwnerIsGone)
{
    const struct {
        const char *name;
        Exit exit;
        bool ownerCloses;
        QList<Busy> states;
    } cases[] = {
        { "to the end", Exit::End, false, { Busy::Saving, Busy::Idle } },
        { "early return", Exit::Early, false, { Busy::Saving, Busy::Idle } },
        { "kept", Exit::Kept, false, { Busy::Saving } },
        { "owner closed while waiting", Exit::End, true, { Busy::Saving } },
    };
    ScopedFakeClock clock;
    for (const auto &c : cases) {
        QList<Busy> states;
        auto *owner = new Owner(&states);
        // A QCoro task starts at once, so Saving is already noted and save() is suspended in its
        // first delay when this returns. Deleting the owner next therefore hits the middle of the
        // wait.
        QCoro::Task<> saving = save(owner, c.exit);
        if (c.ownerCloses)
            delete owner;
        // Covers the longest path, the two waits of 100 ms under Exit::End.
        ui::test::advance(*clock, 200);
        EXPECT_TRUE(saving.isReady()) << c.name;
        EXPECT_EQ(states, c.states) << c.name;
        if (!c.ownerCloses)
            delete owner;
    }
}

} // namespace
} // namespace ivra::kit
