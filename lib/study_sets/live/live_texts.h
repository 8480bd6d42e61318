#pragma once

#include <QString>

namespace ivra::study {

// The live page's texts. With lecture set, a key that has a lecture version ("_l") gives that
// one; "{name}" placeholders are replaced by value.
[[nodiscard]] QString liveText(
    const QString &key, bool lecture = false, const QString &name = {}, const QString &value = {});

} // namespace ivra::study
