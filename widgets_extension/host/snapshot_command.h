#pragma once

#include <model/timeline.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace ivra::widgets {

// ivra-widgets --snapshot KIND FAMILY [--payload FILE] [--date ISO] [--rtl] OUT.png
struct SnapshotArgs {
    IvraKindId kind = IvraKindId::streak;
    IvraFamily family = IvraFamily::systemSmall;
    std::optional<QString> payloadFile; // else the stored payload
    std::optional<QDateTime> date; // else now
    bool rtl = false; // forces right to left; else the payload says
    QString out;
};

// The arguments after "--snapshot", or a message saying what is wrong.
[[nodiscard]] std::variant<SnapshotArgs, QString> parseSnapshotArgs(const QStringList &args);

// Renders one view to args.out; an error message, or none when written.
[[nodiscard]] std::optional<QString> writeSnapshot(const SnapshotArgs &args, const QDateTime &now);

} // namespace ivra::widgets
