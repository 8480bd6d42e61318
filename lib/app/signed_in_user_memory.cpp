/*
 * Holds one optional user id for the process and compares each new event with it.
 */
#include "signed_in_user_memory.h"

#include <optional>

namespace ivra::app {

namespace {
std::optional<QString> &lastSignedInUid()
{
    static std::optional<QString> uid;
    return uid;
}
} // namespace

bool SignedInUserMemory::observe(const QString &uid)
{
    std::optional<QString> &last = lastSignedInUid();
    // Must be worked out before last changes: "u1", "", "" answers false, true, false.
    const bool signedOut = last.has_value() && uid.isEmpty();
    if (uid.isEmpty())
        last.reset();
    else
        last = uid;
    return signedOut;
}

void SignedInUserMemory::reset()
{
    lastSignedInUid().reset();
}

} // namespace ivra::app
