#include "owed_deletions_at_start.h"

#include "student_traces.h"

#include <backend/auth/account_deletion.h>
#include <backend/auth/owed_deletion.h>
#include <ui_kit/kit/toast.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>

#include <utility>

namespace ivra::app {

namespace {
bool g_unfinished = false; // a deletion resumed at this start is still owed
}

QCoro::Task<> resumeOwedDeletions()
{
    const backend::AppHandle app(&firebase::FirebaseApp::instance());
    for (const backend::OwedDeletions::Entry &owed : backend::OwedDeletions::of(*app).all()) {
        // Every deletion erases this computer's traces before its first service step, so only one
        // stopped while its account was still signed in here can have left them. Otherwise the
        // settings may be another student's by now.
        const firebase::OptionalUser &signedIn = app->auth().currentUser();
        if (signedIn && signedIn->uid == owed.uid)
            co_await eraseStudentTraces(owed.uid);
        if (!app)
            co_return;
        const Result<void> finished = co_await backend::carryOnDeletion(app, owed.uid);
        if (!finished)
            g_unfinished = true;
    }
}

void noticeUnfinishedDeletion(QWidget *window)
{
    if (std::exchange(g_unfinished, false))
        kit::ivraLastingToast(window, backend::unfinishedDeletionText(), true);
}

} // namespace ivra::app
