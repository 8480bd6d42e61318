#pragma once

#include <core/value.h>

#include <QString>

namespace ivra::base {

// A structure that can travel as a route parameter: its serializable map, as JSON text.
class BaseStruct {
public:
    virtual ~BaseStruct() = default;

    [[nodiscard]] virtual ValueMap toSerializableMap() const = 0;
    [[nodiscard]] QString serialize() const { return Value(toSerializableMap()).toJsonText(); }

protected:
    BaseStruct() = default;
    BaseStruct(const BaseStruct &) = default;
    BaseStruct &operator=(const BaseStruct &) = default;
};

} // namespace ivra::base
