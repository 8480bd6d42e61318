#pragma once

#include <backend/records/users_record.h>

#include <QString>

#include <optional>

namespace ivra::home {

// The student's name wherever the app greets or shows it: the one typed on this computer, else
// the user document's (typed on another computer, or given by the sign-in provider); empty
// when neither has one.
[[nodiscard]] QString studentName(const QString &typed, const std::optional<backend::UsersRecord> &document);

} // namespace ivra::home
