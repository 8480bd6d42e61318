#pragma once

#include "payload.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <optional>

namespace ivra::widgets {

// One moment of a widget's timeline and the payload read when the timeline was made.
struct IvraEntry {
    QDateTime date;
    std::optional<IvraPayload> payload;
};

enum class IvraReloadPolicy { atEnd, never };

struct IvraTimeline {
    QList<IvraEntry> entries;
    IvraReloadPolicy policy = IvraReloadPolicy::atEnd;
};

// Where the entry is asked for: a preview in the widget gallery shows the sample while
// nobody is signed in.
struct IvraContext {
    bool isPreview = false;
};

enum class IvraProviderKind { day, card, fixed };

// The three providers share placeholder and snapshot; they differ in their timelines. Each
// call reads the payload afresh (placeholders never do).
struct IvraProvider {
    IvraProviderKind kind;

    [[nodiscard]] static IvraEntry placeholder(const QDateTime &now);
    [[nodiscard]] static IvraEntry snapshot(const IvraContext &context, const QDateTime &now);
    [[nodiscard]] IvraTimeline timeline(const QDateTime &now, const QTimeZone &calendar) const;
};

// The payload of a snapshot: the stored one, or the sample in a preview while signed out.
[[nodiscard]] std::optional<IvraPayload> ivraSnapshotPayload(const IvraContext &context, const QDateTime &now);

// When the streak phases can change: now, then each midnight and 18:00 of today and the next
// two days that is later than now, from the calendar's own days.
[[nodiscard]] QList<QDateTime> ivraDayEntryDates(const QDateTime &now, const QTimeZone &calendar);

// now, then the next eight three-hour boundaries counted from the epoch (UTC).
[[nodiscard]] QList<QDateTime> ivraCardEntryDates(const QDateTime &now);

enum class IvraFamily { systemSmall, systemMedium, accessoryCircular, accessoryRectangular, accessoryInline };

enum class IvraKindId { streak, study, card, snap };

struct IvraWidgetKind {
    IvraKindId id;
    QString kind; // the name the app reloads
    QString word; // short name on the command line and in the settings
    IvraProviderKind provider;
    QString nameKey;
    QString descriptionKey;
    QList<IvraFamily> families;
};

// The four kinds in the order the app reloads them.
[[nodiscard]] const QList<IvraWidgetKind> &ivraWidgetKinds();
[[nodiscard]] const IvraWidgetKind &ivraWidgetKind(IvraKindId id);
[[nodiscard]] const IvraWidgetKind *ivraWidgetKindNamed(const QString &wordOrKind);

[[nodiscard]] bool ivraIsHomeScreen(IvraFamily family);
[[nodiscard]] QString ivraFamilyName(IvraFamily family);
[[nodiscard]] std::optional<IvraFamily> ivraFamilyNamed(const QString &name);

// What a click anywhere on the widget opens.
[[nodiscard]] QUrl ivraWidgetLink(IvraKindId kind, const IvraEntry &entry);

// Home-screen views follow the payload's direction; lock-screen views the device's.
[[nodiscard]] bool ivraRightToLeft(IvraFamily family, const std::optional<IvraPayload> &payload);

} // namespace ivra::widgets
