#pragma once

#include <QObject>

#include <utility>

namespace ivra {

// Something screens can watch: one changed() signal, sent by notifyListeners().
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notifyListeners() { Q_EMIT changed(); }
Q_SIGNALS:
    void changed();
};

// A single value that notifies on every change to a different value.
template <typename T> class ValueNotifier : public ChangeNotifier {
public:
    explicit ValueNotifier(T initial = T(), QObject *parent = nullptr)
        : ChangeNotifier(parent)
        , m_value(std::move(initial))
    {
    }
    [[nodiscard]] const T &value() const { return m_value; }
    void setValue(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        notifyListeners();
    }

private:
    T m_value;
};

} // namespace ivra
