#pragma once

#include <QString>

namespace ivra::sign_in {

// The sign-in page's and the reset sheet's texts in the interface language, by key ("up_title",
// "bad_email", ...); "{x}" in a text becomes x.
[[nodiscard]] QString _x(const QString &key, const QString &x = {});

} // namespace ivra::sign_in
