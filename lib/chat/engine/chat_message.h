#pragma once

#include <core/value.h>

#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::chat {

// One message of a tutor chat. The tutor's text grows while its answer streams (busy), then the
// answer is done (chips set) or failed (no text).
struct IvraChatMessage {
    bool ai = false;
    QString text;
    std::optional<QString> image; // download URL of an attached photo
    std::optional<QString> fileName;
    // A PDF as a "data:application/pdf;base64," URL, another file as its text; never stored.
    std::optional<QString> fileData;
    bool hidden = false; // sent to the AI, never shown (the opening request)
    bool busy = false;
    bool failed = false;
    QStringList chips;

    // The stored map: "ai", "t", then "img", "file", "h" and "chips" when they apply.
    [[nodiscard]] ValueMap toSaved() const;
    // A stored map back, the file's data absent. Absent when "t", "img" or "file" is there but
    // not a text: the stored conversation is damaged.
    [[nodiscard]] static std::optional<IvraChatMessage> fromSaved(const ValueMap &saved);
};

} // namespace ivra::chat
