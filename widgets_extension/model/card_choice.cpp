#include "card_choice.h"

namespace ivra::widgets {

std::optional<IvraCard> ivraCardFor(const std::optional<IvraPayload> &payload, const QDateTime &date)
{
    if (!payload || !payload->cards || payload->cards->isEmpty())
        return std::nullopt;
    // Integer division truncates toward zero, as the slot number must.
    const qint64 slot = date.toMSecsSinceEpoch() / (kCardSlotSeconds * 1000);
    const qint64 n = payload->cards->size();
    return payload->cards->at(((slot % n) + n) % n);
}

} // namespace ivra::widgets
