#pragma once

#include <core/value.h>

#include <QString>

#include <ostream>

// Readable gtest failure messages for Qt texts and our values.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace ivra {
inline void PrintTo(const Value &value, std::ostream *os)
{
    *os << value.toJsonText().toStdString();
}
} // namespace ivra
