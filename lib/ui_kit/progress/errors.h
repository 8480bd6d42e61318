#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace ivra::ui {
class Messenger;
}

namespace ivra::kit {

// Short error codes of the file and solving calls as one sentence in Arabic or English (the
// unconfigured server in all eight languages).
class IvraErrors {
public:
    // The codes, as the calls leave them.
    static inline const QString kTooLarge = QStringLiteral("too_large");
    static inline const QString kTooLong = QStringLiteral("too_long");
    static inline const QString kUnsupportedType = QStringLiteral("unsupported_type");
    static inline const QString kUnsupportedZip = QStringLiteral("unsupported_zip");
    static inline const QString kNoText = QStringLiteral("no_text");
    static inline const QString kEmptyFile = QStringLiteral("empty_file");
    static inline const QString kDownloadFailed = QStringLiteral("download_failed");
    static inline const QString kBadUrl = QStringLiteral("bad_url");
    static inline const QString kUpload = QStringLiteral("upload");
    static inline const QString kNetwork = QStringLiteral("network");
    static inline const QString kTimeout = QStringLiteral("timeout");
    static inline const QString kAuth = QStringLiteral("auth");
    // No server is configured for the calls, in any language of the interface.
    static inline const QString kNotConfigured = QStringLiteral("not_configured");

    // The code left by the last failed solving call; a message asked for without a code
    // describes it.
    static inline std::optional<QString> lastCode;

    // Arabic when the interface language is Arabic, English otherwise and without a context.
    // The unconfigured server's sentence follows the interface language.
    [[nodiscard]] static QString message(const QWidget *context, const std::optional<QString> &code = std::nullopt);

    // The app's messenger, installed by the app widget.
    [[nodiscard]] static ui::Messenger *messengerKey();
};

} // namespace ivra::kit
