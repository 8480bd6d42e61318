#pragma once

#include <core/error.h>

#include <QObject>

#include <optional>

namespace ivra::lectures {

// One chunk download under way, awaited by everyone who asks for its chunk meanwhile.
class PendingChunk final : public QObject {
    Q_OBJECT
public:
    void finish(Result<QString> value)
    {
        result = std::move(value);
        Q_EMIT finished();
    }

    std::optional<Result<QString>> result;

Q_SIGNALS:
    void finished();
};

} // namespace ivra::lectures
