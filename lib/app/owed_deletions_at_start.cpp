#include "owed_deletions_at_start.h"

#include "student_traces.h"

#include <backend/auth/account_deletion.h>
#include <backend/auth/owed_deletion.h>
#include <ui_kit/kit/toast.h>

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
