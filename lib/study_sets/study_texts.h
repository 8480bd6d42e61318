#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace ivra::study {

// Values for the "{name}" placeholders of a text.
using TextArgs = std::initializer_list<std::pair<const char *, QString>>;

// Each screen's own eight-language texts, with every "{name}" replaced by its value.
namespace quiz {
[[nodiscard]] QString _x(const QString &key, TextArgs args = {});
}
namespace cards {
[[nodiscard]] QString _x(const QString &key, TextArgs args = {});
}
namespace result {
[[nodiscard]] QString _x(const QString &key, TextArgs args = {});
}

} // namespace ivra::study
