#pragma once

#include <QString>

namespace ivra::home {

// The home view's texts in the app language; "{x}" and "{y}" are filled, each in an isolate,
// when given.
[[nodiscard]] QString homeText(const QString &key, const QString &x = {}, const QString &y = {});

} // namespace ivra::home
