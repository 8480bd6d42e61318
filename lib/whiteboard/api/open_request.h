#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace ivra::whiteboard {

// The saved session another screen asks the whiteboard page to open (the home tab, a ready
// notification). The page listens, takes the id and clears the request; a request set before
// the page exists waits for it.
class OpenRequest : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] const std::optional<QString> &value() const { return m_value; }
    // Sends changed() only when the value differs.
    void set(std::optional<QString> id);
    void clear() { set(std::nullopt); }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_value;
};

// The one request of the process.
[[nodiscard]] OpenRequest &whiteboardOpenRequest();

} // namespace ivra::whiteboard
