#pragma once

#include <backend/auth/firebase_auth_manager.h>

class QWidget;

namespace ivra::shell {

// Shows an account failure as the one snack bar near context, replacing any on screen (on the
// app's messenger once context is gone).
[[nodiscard]] backend::AuthNotice authSnackBar(QWidget *context);

} // namespace ivra::shell
