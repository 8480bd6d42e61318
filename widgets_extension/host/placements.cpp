#include "placements.h"
#include "widgets_log.h"

#include <core/outside_file.h>
#include <core/value.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ivra::widgets {

QString ivraPlacementsPath()
{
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

QList<IvraPlacement> ivraLoadPlacements(const QString &path)
{
    const Result<QByteArray> read = readOutsideFile(path, kMaxPlacementsBytes);
    if (!read) {
        if (read.error().code != codes::kNotFound)
            log(lcWidgets(),
                QStringLiteral("Widget placements not read, starting with the default widgets: ")
                    + read.error().message);
        return ivraDefaultPlacements();
    }
    const std::optional<Value> parsed = Value::parseJson(*read);
    const Value widgets = parsed ? (*parsed)["widgets"] : Value();
    if (!widgets.isList()) {
        log(lcWidgets(), QStringLiteral("Widget placements unreadable, starting with the default widgets: ") + path);
        return ivraDefaultPlacements();
    }
    QList<IvraPlacement> placements;
    const ValueList &entries = widgets.toList();
    for (const Value &entry : entries) {
        const IvraWidgetKind *kind = ivraWidgetKindNamed(entry["kind"].toString());
        const std::optional<IvraFamily> family = ivraFamilyNamed(entry["family"].toString());
        if (!kind || !family || !kind->families.contains(*family))
            continue;
        if (placements.size() == kMaxPlacements) {
            log(lcWidgets(),
                QStringLiteral("Widget placements: the first %1 widgets shown, %2 more entries dropped: %3")
                    .arg(kMaxPlacements)
                    .arg(qsizetype(entries.size()) - (&entry - entries.data()))
                    .arg(path));
            break;
        }
        IvraPlacement placement { kind->id, *family, std::nullopt };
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
        if (placement.position) {
            entry.insert(QStringLiteral("x"), placement.position->x());
            entry.insert(QStringLiteral("y"), placement.position->y());
        }
        list.emplace_back(std::move(entry));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        log(lcWidgets(), QStringLiteral("Cannot save the widget placements: ") + file.errorString());
        return false;
    }
    file.write(Value(ValueMap { { QStringLiteral("widgets"), list } }).toJsonText(2).toUtf8());
    return file.commit();
}

} // namespace ivra::widgets
