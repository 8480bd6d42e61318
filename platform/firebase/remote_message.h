#pragma once

#include <core/value.h>

#include <QString>

namespace ivra::firebase {

// A notification message as the app sees it: its id and its data map (all values texts).
struct RemoteMessage {
    QString messageId;
    ValueMap data;

    friend bool operator==(const RemoteMessage &, const RemoteMessage &) = default;
};

} // namespace ivra::firebase
