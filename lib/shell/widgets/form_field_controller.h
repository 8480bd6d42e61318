#pragma once

#include <core/change_notifier.h>

namespace ivra::shell {

// The value of a choice field (chips, a drop-down) with the value it started from.
template <typename T> class FormFieldController final : public ValueNotifier<T> {
public:
    explicit FormFieldController(T initialValue, QObject *parent = nullptr)
        : ValueNotifier<T>(initialValue, parent)
        , m_initialValue(std::move(initialValue))
    {
    }

    [[nodiscard]] const T &initialValue() const { return m_initialValue; }
    void reset() { this->setValue(m_initialValue); }

private:
    T m_initialValue;
};

} // namespace ivra::shell
