#include "student_traces.h"

#include "app_log.h"

#include <backend/auth/account_erasure.h>
#include <base/app_state.h>
#include <home/engine/home_widgets.h>
#include <lectures/api/lecture_spool.h>
#include <lectures/engine/audio_cache.h>

#include <ui/device/device.h>

#include <core/own_file.h>
#include <core/preferences.h>
#include <core/temp_folder.h>

namespace ivra::app {

namespace {

// Preferences that hold one student's answers; the onboarding writes them.
const char *const kStudentPreferences[] = { "ivra_country", "ivra_uni", "ivra_level" };

void forgetStudentSettings(Preferences &prefs, base::FFAppState &state, const QString &uid)
{
    // Back to the app state's defaults for what was this student's own.
    state.update([&state] {
        state.setUserName(QString());
        state.setStudentsMajor(QStringLiteral("Welcome"));
        state.setTodaysCompleted(0);
        state.setProgressValue(4);
    });
    for (const char *key : kStudentPreferences)
        prefs.remove(QString::fromLatin1(key));
    // Every key kept per student names the uid (the ideas per language, a pending email change).
    if (!uid.isEmpty())
        for (const QString &key : prefs.keys())
            if (key.contains(uid))
                prefs.remove(key);
    prefs.flush();
    // A file the preferences could not read went aside whole, answers and name included.
    if (const Result<void> removed = removeMovedAside(prefs.filePath()); !removed)
        log(lcApp(), QStringLiteral("A preferences file set aside stays: ") + removed.error().message);
}

} // namespace

QCoro::Task<> eraseStudentTraces(QString uid)
{
    forgetStudentSettings(Preferences::instance(), base::FFAppState::instance(), uid);
    // The audio cache is shared by whoever signs in here and names no owner: it all goes, and
    // refills from the service as lectures are played.
    backend::eraseLocalFolders({ lectures::ivraLectureSpoolFolder(uid), lectures::defaultAudioCacheFolder() });
    // The whiteboard's voice files, a rendered PDF: one student's voice and texts.
    if (const Result<void> cleared = clearOwnTempFolder(); !cleared)
        log(lcApp(), cleared.error().message);
    co_await home::IvraHomeWidgets::clear(&ui::device().homeWidgets());
}

} // namespace ivra::app
