/*
 * Makes one widget picture from the command line without opening a window. parseSnapshotArgs()
 * turns the arguments into a SnapshotArgs or stops at the first error with its message;
 * writeSnapshot() then fills a render request from it, renders and saves the image. The time comes
 * in as a parameter, so the same arguments, payload and time ask for the same picture.
 */
#include "snapshot_command.h"
#include "add_request.h"

#include <views/render.h>

#include <core/app_group_storage.h>
#include <core/outside_file.h>

namespace ivra::widgets {

std::variant<SnapshotArgs, QString> parseSnapshotArgs(const QStringList &args)
{
    SnapshotArgs parsed;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Takes the next argument as it stands and moves i onto it, so the loop does not meet it
        // again as a positional one.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == u"--payload") {
            parsed.payloadFile = value();
            if (!parsed.payloadFile)
                return QStringLiteral("--payload needs a file");
        } else if (arg == u"--date") {
            const std::optional<QString> text = value();
            // A missing value becomes an invalid date, so it gets the same message as one that
            // does not parse.
            const QDateTime date = text ? QDateTime::fromString(*text, Qt::ISODateWithMs) : QDateTime();
            if (!date.isValid())
                return QStringLiteral("--date needs an ISO date and time, such as 2026-03-11T10:00:00");
            parsed.date = date;
        } else if (arg == u"--rtl") {
            parsed.rtl = true;
        } else if (arg.startsWith(u"--")) {
            return QStringLiteral("Unknown option: ") + arg;
        } else {
            positional << arg;
        }
    }
    // Options may stand anywhere: KIND --rtl FAMILY OUT.png still leaves three positionals, in the
    // order read below.
    if (positional.size() != 3)
        return QStringLiteral(
            "Usage: ivra-widgets --snapshot KIND FAMILY [--payload FILE] [--date ISO] [--rtl] OUT.png");
    const auto choice = parseWidgetChoice(positional[0], positional[1]);
    if (const QString *error = std::get_if<QString>(&choice))
        return *error;
    parsed.kind = std::get<WidgetChoice>(choice).kind;
    parsed.family = std::get<WidgetChoice>(choice).family;
    parsed.out = positional[2];
    return parsed;
}

std::optional<QString> writeSnapshot(const SnapshotArgs &args, const QDateTime &now)
{
    IvraRenderRequest request { .kind = args.kind, .family = args.family };
    request.entry.date = args.date.value_or(now);
    if (args.payloadFile) {
        // No more than the desktop's reader takes from the group file, and only a regular file.
        const Result<QByteArray> read = readOutsideFile(*args.payloadFile, AppGroupStorage::kMaxFileBytes);
        if (!read)
            return QStringLiteral("Cannot read ") + read.error().message;
        // A payload the program could not decode shows as it would on the desktop: signed out.
        request.entry.payload = IvraPayload::decode(*read);
    } else {
        request.entry.payload = IvraPayload::load();
    }
    if (args.rtl)
        request.rtl = true;
    const IvraRendered rendered = ivraRender(request);
    // The format is given, so the file is a PNG whatever suffix args.out has.
    if (!rendered.image.save(args.out, "PNG"))
        return QStringLiteral("Cannot write %1").arg(args.out);
    return std::nullopt;
}

} // namespace ivra::widgets
