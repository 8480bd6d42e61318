#pragma once

#include <app/student_traces.h>
#include <backend/auth/account_erasure.h>
#include <backend/auth/owed_deletion.h>
#include <backend/files/student_folders.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/document_ref.h>

#include <support/virtual_time.h>

#include <gtest/gtest.h>

namespace ivra::test {

// Where a kill stopped an account's deletion: after the first `steps` of the steps the app takes
// (runDeletionSteps), whose writes stay while nothing after them runs.
struct DeletionKill {
    const char *after;
    int steps;
};
inline constexpr DeletionKill kDeletionKills[] = {
    { "noting the deletion owed", 1 },
    { "erasing this computer's traces", 2 },
    { "erasing part of the data", 3 },
    { "erasing the data", 4 },
    { "deleting the account", 5 },
};

// Runs the first steps of the signed-in uid's deletion in the app's order; lecture is the part of
// the data the third step erases, as an erasure stopped half-way leaves the rest.
inline void runDeletionSteps(int steps, const QString &uid, const firebase::DocumentRef &lecture)
{
    firebase::FirebaseApp &app = firebase::FirebaseApp::instance();
    if (steps >= 1) {
        ASSERT_TRUE(backend::OwedDeletions::of(app).owe(uid));
    }
    if (steps >= 2)
        await(app::eraseStudentTraces(uid));
    if (steps >= 3) {
        ASSERT_TRUE(await(backend::removeLecture(&app, lecture)));
    }
    if (steps >= 4) {
        ASSERT_TRUE(await(backend::eraseAccountData(&app, uid, {})));
    }
    if (steps >= 5) {
        ASSERT_TRUE(await(app.auth().deleteUser()));
        ASSERT_TRUE(backend::OwedDeletions::of(app).markAccountGone(uid));
    }
}

} // namespace ivra::test
