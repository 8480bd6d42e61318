/*
 * Writes map points and places as text, with coordinates going through numberText in both the
 * compact and the labelled form.
 */
#include "place.h"

#include <core/number_text.h>

namespace ivra::base {

QString LatLng::serialize() const
{
    return numberText(latitude) + u',' + numberText(longitude);
}

QString LatLng::toString() const
{
    return QStringLiteral("LatLng(lat: %1, lng: %2)").arg(numberText(latitude), numberText(longitude));
}

QString FFPlace::toString() const
{
    // One arg() call fills the seven places together, so a "%1" inside a name stays as it is.
    return QStringLiteral("FFPlace(\n  latLng: %1,\n  name: %2,\n  address: %3,\n  city: %4,\n  state: %5,\n"
                          "  country: %6,\n  zipCode: %7,\n)")
        .arg(latLng.toString(), name, address, city, state, country, zipCode);
}

} // namespace ivra::base
