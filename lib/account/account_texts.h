#pragma once

#include <QString>

// The settings page's and its dialogs' texts in the interface language, by key.
namespace ivra::account {

namespace settings {
// The page's 30 keys ("title", "edit_name", "logout_q", ...).
[[nodiscard]] QString _x(const QString &key);
} // namespace settings

namespace deletion {
// The deletion dialog's keys ("title", "sub", "cancel", "delete") and the offer to sign in
// again ("relogin_t", "relogin_s", "relogin").
[[nodiscard]] QString _x(const QString &key);
} // namespace deletion

namespace guide {
// The guide dialog's keys ("title", "sub", "f1" ... "f4" with their "_s" texts, "ok").
[[nodiscard]] QString _x(const QString &key);
} // namespace guide

} // namespace ivra::account
