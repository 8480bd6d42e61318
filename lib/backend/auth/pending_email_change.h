#pragma once

#include "base_auth_user.h"

#include <backend/app_handle.h>
#include <core/preferences.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::backend {

// Preference key prefix of an e-mail change waiting for the new address to be verified; the
// uid follows, the value is {"email": ...} as JSON text.
inline constexpr auto kPendingEmailChangePrefix = "ff_pending_email_change_";

// Copies a verified new e-mail, requested in prefs, into app's user document and forgets the
// request. One run at a time per uid; a request changed during a run is looked at again.
QCoro::Task<> syncPendingEmailChange(BaseAuthUserPtr user, AppHandle app, QPointer<Preferences> prefs);

} // namespace ivra::backend
