#pragma once

#include <QStringList>

namespace ivra::test {

// Follows every QObject the main thread makes from now on, through Qt's object hooks.
void followObjects();

// Forgets the objects made so far: what a test leaves is counted from here.
void startCountingLeftovers();

// The timers and network replies made since startCountingLeftovers() that still exist, one
// line each. A coroutine waiting on one of them keeps its frame for good once its test is over.
[[nodiscard]] QStringList leftoverTimersAndReplies();

} // namespace ivra::test
