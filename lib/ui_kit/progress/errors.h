#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace ivra::ui {
class Messenger;
}

namespace ivra::kit {

// Short error codes of the file and solving calls as one sentence in Arabic or English.
class IvraErrors {
public:
    // The code left by the last failed solving call; a message asked for without a code
    // describes it.
    static inline std::optional<QString> lastCode;

    // Arabic when the interface language is Arabic, English otherwise and without a context.
    [[nodiscard]] static QString message(const QWidget *context, const std::optional<QString> &code = std::nullopt);

    // The app's messenger, installed by the app widget.
    [[nodiscard]] static ui::Messenger *messengerKey();
};

} // namespace ivra::kit
