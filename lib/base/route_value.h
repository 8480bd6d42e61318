#pragma once

#include "base_struct.h"
#include "date_time_range.h"
#include "place.h"
#include "uploaded_file.h"

#include <core/value.h>

#include <QColor>
#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace ivra::base {

class RouteValue;
using RouteValueList = std::vector<RouteValue>;
using StructPtr = std::shared_ptr<const BaseStruct>;

// A route parameter's value in memory. Plain kinds (numbers, text, booleans, JSON, document
// references, enumeration members by name) and lists of them are a Value; the kinds Value
// cannot carry have their own alternative, and a list of those is a RouteValueList.
// A null Value is the absent parameter.
class RouteValue {
public:
    RouteValue() = default;
    RouteValue(Value value)
        : m_data(std::move(value))
    {
    }
    RouteValue(QDateTime value)
        : m_data(std::move(value))
    {
    }
    RouteValue(DateTimeRange value)
        : m_data(std::move(value))
    {
    }
    RouteValue(LatLng value)
        : m_data(value)
    {
    }
    RouteValue(QColor value)
        : m_data(value)
    {
    }
    RouteValue(FFPlace value)
        : m_data(std::move(value))
    {
    }
    RouteValue(FFUploadedFile value)
        : m_data(std::move(value))
    {
    }
    RouteValue(StructPtr value)
        : m_data(std::move(value))
    {
    }
    RouteValue(RouteValueList value)
        : m_data(std::move(value))
    {
    }

    [[nodiscard]] bool isAbsent() const
    {
        const auto *v = get<Value>();
        return v && v->isNull();
    }
    template <typename T> [[nodiscard]] const T *get() const { return std::get_if<T>(&m_data); }
    // The plain value; null for the other kinds.
    [[nodiscard]] Value value() const
    {
        const auto *v = get<Value>();
        return v ? *v : Value();
    }
    // A structure built by a route's struct builder, as its own type.
    template <typename S> [[nodiscard]] std::optional<S> toStruct() const
    {
        const auto *p = get<StructPtr>();
        const S *s = p ? dynamic_cast<const S *>(p->get()) : nullptr;
        return s ? std::optional<S>(*s) : std::nullopt;
    }
    template <typename S> [[nodiscard]] QList<S> toStructList() const
    {
        QList<S> out;
        if (const auto *list = get<RouteValueList>())
            for (const RouteValue &member : *list)
                if (auto s = member.toStruct<S>())
                    out.append(std::move(*s));
        return out;
    }

private:
    std::variant<Value, QDateTime, DateTimeRange, LatLng, QColor, FFPlace, FFUploadedFile, StructPtr, RouteValueList>
        m_data;
};

} // namespace ivra::base
