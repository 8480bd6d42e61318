#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QString>

#include <optional>

namespace ivra::firebase {

// The cloud project the app talks to, as the host's native configuration describes it.
struct FirebaseOptions {
    QString projectId;
    QString apiKey;
    QString storageBucket;
    QString googleClientId;
    QString iosClientId;
    QString reversedClientId;
    QString bundleId;
    QString googleAppId;
    QString gcmSenderId;

    // The project used when no configuration is found.
    [[nodiscard]] static FirebaseOptions embedded();
    // Reads an XML property list; absent when it is not one or names no valid project id.
    [[nodiscard]] static std::optional<FirebaseOptions> fromPlist(const QByteArray &xml);
    // The same, saying why a file is not a configuration.
    [[nodiscard]] static Result<FirebaseOptions> readPlist(const QByteArray &xml);
    // Project ids become folder names, so only letters, digits and hyphens are accepted.
    [[nodiscard]] static bool isValidProjectId(const QString &projectId);

    friend bool operator==(const FirebaseOptions &, const FirebaseOptions &) = default;
};

inline constexpr auto kEmbeddedProjectId = "ivraai-local";

} // namespace ivra::firebase
