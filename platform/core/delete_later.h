#pragma once

#include <QObject>

#include <memory>

namespace ivra {

// Owns a QObject that may still be inside one of its own signals when its owner lets go, as a
// network reply is when an awaiting coroutine resumes from its finished signal and ends.
struct DeleteLater {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

template <typename T> using LaterPtr = std::unique_ptr<T, DeleteLater>;

} // namespace ivra
