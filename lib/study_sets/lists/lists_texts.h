#pragma once

#include <QString>

namespace ivra::study {

// The set lists' texts; "{x}" in a text is replaced by x.
[[nodiscard]] QString listsText(const QString &key, const QString &x = {});

} // namespace ivra::study
