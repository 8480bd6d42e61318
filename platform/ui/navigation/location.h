#pragma once

#include "route_state.h"

#include <QString>

namespace ivra::ui {

// A router location split into its path and decoded query.
struct Location {
    QString path = QStringLiteral("/");
    ParameterList query;

    // Accepts "/path?a=1&b=2" and full URIs ("ivraai://host/path?x"), whose scheme and host
    // are dropped. The fragment is ignored, "+" in the query reads as a space, a repeated
    // name keeps its first place and its last value, a trailing "/" is dropped.
    [[nodiscard]] static Location parse(const QString &text);
    // Path plus the query with every reserved character percent-encoded, so any value
    // (Base64 included) reads back unchanged.
    [[nodiscard]] QString toString() const;
};

// Adds or replaces name in parameters, keeping the place of the first occurrence.
void setParameter(ParameterList &parameters, const QString &name, const QString &value);

} // namespace ivra::ui
