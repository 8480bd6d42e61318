#pragma once

#include <QString>

namespace ivra::base {

// A point on the map.
struct LatLng {
    double latitude = 0;
    double longitude = 0;

    // "12.5,-3.25": the route-parameter form.
    [[nodiscard]] QString serialize() const;
    // "LatLng(lat: 12.5, lng: -3.25)"
    [[nodiscard]] QString toString() const;
    friend bool operator==(const LatLng &, const LatLng &) = default;
};

// A place picked on the map.
struct FFPlace {
    LatLng latLng;
    QString name;
    QString address;
    QString city;
    QString state;
    QString country;
    QString zipCode;

    // The fields one a line inside "FFPlace(" and ")".
    [[nodiscard]] QString toString() const;
    friend bool operator==(const FFPlace &, const FFPlace &) = default;
};

} // namespace ivra::base
