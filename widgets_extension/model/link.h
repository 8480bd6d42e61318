#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ivra::widgets {

// Must be the host the app expects (docs/widget-payload.md).
inline constexpr auto kLinkHost = "widgets";

// ivraai://widgets/w?a=<action>[&id=<id>]; the id only when present and not empty.
[[nodiscard]] QUrl ivraLink(const QString &action, const std::optional<QString> &id = std::nullopt);

} // namespace ivra::widgets
