/*
 * Reads and writes the list of placed widgets as a JSON file. Loading treats failures by their
 * size: a missing file gives the default widgets, a file that cannot be used is moved aside first,
 * and a single bad entry is skipped while the others are kept. Saving replaces the whole file.
 * Kinds and families are stored by name, so the file does not depend on the order of the enums.
 */
#include "placements.h"
#include "widgets_log.h"

#include <core/outside_file.h>
#include <core/own_file.h>
#include <core/value.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ivra::widgets {

QString ivraPlacementsPath()
{
    // A path set here is used as it stands; an empty value counts as not set.
    const QString configured = qEnvironmentVariable("IVRA_WIDGETS_CONFIG");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/IvraAI/widgets.json");
}

QList<IvraPlacement> ivraDefaultPlacements()
{
    return {
        { IvraKindId::streak, IvraFamily::systemSmall, std::nullopt },
        { IvraKindId::study, IvraFamily::systemMedium, std::nullopt },
        { IvraKindId::card, IvraFamily::systemSmall, std::nullopt },
        { IvraKindId::snap, IvraFamily::systemSmall, std::nullopt },
    };
}

namespace {

// The next save would replace what could not be read: it goes aside first, so nothing the
// student kept there is lost, and a link goes without its target being touched.
QList<IvraPlacement> setAside(const QString &path, const QString &why)
{
    // A move that fails does not stop the start: its error joins the log line, and the defaults
    // are returned either way.
    const Result<QString> aside = moveAside(path);
    log(lcWidgets(),
        QStringLiteral("Widget placements not read, starting with the default widgets: ") + why
            + (aside ? QStringLiteral("; moved it to ") + *aside : QStringLiteral("; ") + aside.error().message));
    return ivraDefaultPlacements();
}

} // namespace

QList<IvraPlacement> ivraLoadPlacements(const QString &path)
{
    const Result<QByteArray> read = readOutsideFile(path, kMaxPlacementsBytes, OutsideLinks::refuse);
    if (!read) {
        // No file is the normal state before the first save, so nothing is moved or logged.
        if (read.error().code == codes::kNotFound)
            return ivraDefaultPlacements();
        return setAside(path, read.error().message);
    }
    const std::optional<Value> parsed = Value::parseJson(*read);
    // Text that does not parse becomes an empty Value, which is no list, and so takes the same
    // path as JSON without a "widgets" list.
    const Value widgets = parsed ? (*parsed)["widgets"] : Value();
    // An empty list passes this check and gives no widgets, not the defaults.
    if (!widgets.isList())
        return setAside(path, path + QStringLiteral(": unreadable"));
    QList<IvraPlacement> placements;
    const ValueList &entries = widgets.toList();
    for (const Value &entry : entries) {
        const IvraWidgetKind *kind = ivraWidgetKindNamed(entry["kind"].toString());
        const std::optional<IvraFamily> family = ivraFamilyNamed(entry["family"].toString());
        // Skipped entries do not count towards the limit below.
        if (!kind || !family || !kind->families.contains(*family))
            continue;
        // Reached only by a valid entry beyond the limit, so a file with exactly kMaxPlacements
        // widgets logs nothing. The entry's distance from the start of the list is its index:
        // stopping at index 7 of 10 reports 3 dropped, this one and all after it, valid or not.
        if (placements.size() == kMaxPlacements) {
            log(lcWidgets(),
                QStringLiteral("Widget placements: the first %1 widgets shown, %2 more entries dropped: %3")
                    .arg(kMaxPlacements)
                    .arg(qsizetype(entries.size()) - (&entry - entries.data()))
                    .arg(path));
            break;
        }
        IvraPlacement placement { kind->id, *family, std::nullopt };
        // Both coordinates must be whole numbers; with only one of them the widget is kept without
        // a position.
        if (entry["x"].isInt() && entry["y"].isInt())
            placement.position = QPoint(int(entry["x"].toInt()), int(entry["y"].toInt()));
        placements << placement;
    }
    return placements;
}

bool ivraSavePlacements(const QString &path, const QList<IvraPlacement> &placements)
{
    ValueList list;
    for (const IvraPlacement &placement : placements) {
        ValueMap entry { { QStringLiteral("kind"), ivraWidgetKind(placement.kind).word },
            { QStringLiteral("family"), ivraFamilyName(placement.family) } };
        // Without a position both keys are left out, which loading reads back as no position.
        if (placement.position) {
            entry.insert(QStringLiteral("x"), placement.position->x());
            entry.insert(QStringLiteral("y"), placement.position->y());
        }
        list.emplace_back(std::move(entry));
    }
    // On a first save the folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Result<void> saved
        = replaceFile(path, Value(ValueMap { { QStringLiteral("widgets"), list } }).toJsonText(2).toUtf8());
    if (!saved)
        log(lcWidgets(), QStringLiteral("Cannot save the widget placements: ") + saved.error().message);
    return saved.ok();
}

} // namespace ivra::widgets
