#pragma once

#include "payload.h"

#include <QDateTime>

#include <optional>

namespace ivra::widgets {

// Seconds in one card slot: the card widget shows the next card every three hours.
inline constexpr qint64 kCardSlotSeconds = 10800;

// The card of date's three-hour slot, counted from the epoch and wrapping around the list;
// none without cards.
[[nodiscard]] std::optional<IvraCard> ivraCardFor(const std::optional<IvraPayload> &payload, const QDateTime &date);

} // namespace ivra::widgets
