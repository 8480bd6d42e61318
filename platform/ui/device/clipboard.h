/*
 * A text-only clipboard interface that keeps callers independent of where the text is held.
 */
#pragma once

#include <QString>

namespace ivra::ui {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    [[nodiscard]] virtual QString text() const = 0;
};

} // namespace ivra::ui
