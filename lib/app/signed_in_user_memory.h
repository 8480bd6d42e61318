#pragma once

#include <QString>

namespace ivra::app {

// The last signed-in user id the app widget saw, kept for the whole process: it is what tells
// a sign-out from a start in the signed-out state.
class SignedInUserMemory {
public:
    SignedInUserMemory() = delete;

    // Takes the uid of an authenticated-user event ("" when there is no record or no uid) and
    // answers whether it is a sign-out: a user was remembered and this event has none.
    [[nodiscard]] static bool observe(const QString &uid);
    // Forgets the user, as a new process would (tests).
    static void reset();
};

} // namespace ivra::app
