/*
 * Decides what a widget shows and when it changes. A provider reads the stored payload once and
 * pairs it with a list of dates, and the kind of provider picks the dates: streak turning points,
 * flashcard slots or just the present moment. The table of widget kinds ties each widget to its
 * provider, texts and families, and the lookups below it search that table or the list of family
 * names. Links are worked out per entry, from its own payload and date.
 */
#include "timeline.h"

#include "card_choice.h"
#include "link.h"

#include <cmath>

namespace ivra::widgets {

// Does not read storage, so it works before the app has written anything.
IvraEntry IvraProvider::placeholder(const QDateTime &now)
{
    return { now, IvraPayload::sample(now) };
}

IvraEntry IvraProvider::snapshot(const IvraContext &context, const QDateTime &now)
{
    return { now, ivraSnapshotPayload(context, now) };
}

// The sample replaces only a signed-out or absent payload in a preview. Outside a preview the
// stored payload is returned as it is, even when there is none.
std::optional<IvraPayload> ivraSnapshotPayload(const IvraContext &context, const QDateTime &now)
{
    std::optional<IvraPayload> payload = IvraPayload::load();
    if (context.isPreview && !ivraSignedIn(payload))
        return IvraPayload::sample(now);
    return payload;
}

// All entries carry the payload as it stood at this call; later entries differ only in their date,
// from which the phase or card is worked out anew.
IvraTimeline IvraProvider::timeline(const QDateTime &now, const QTimeZone &calendar) const
{
    const std::optional<IvraPayload> payload = IvraPayload::load();
    IvraTimeline timeline;
    QList<QDateTime> dates;
    switch (kind) {
    case IvraProviderKind::day:
        dates = ivraDayEntryDates(now, calendar);
        break;
    case IvraProviderKind::card:
        dates = ivraCardEntryDates(now);
        break;
    case IvraProviderKind::fixed:
        dates = { now };
        // The content does not depend on time, so one entry lasts; the other kinds keep the
        // timeline's default policy.
        timeline.policy = IvraReloadPolicy::never;
        break;
    }
    for (const QDateTime &date : dates)
        timeline.entries << IvraEntry { date, payload };
    return timeline;
}

// Lists the moments at which the phase can turn without a new visit: 18:00, when open becomes
// evening, and midnight, when kept becomes open or evening becomes lost. At 10:00 this gives six
// dates: now, 18:00 today, then midnight and 18:00 on each of the next two days. At 20:00 it gives
// five.
QList<QDateTime> ivraDayEntryDates(const QDateTime &now, const QTimeZone &calendar)
{
    const QDate start = now.toTimeZone(calendar).date();
    QList<QDateTime> dates { now };
    for (int i = 0; i < 3; ++i) {
        const QDate day = start.addDays(i);
        if (!day.isValid())
            continue;
        // Today's midnight is not ahead of now, so it gets no entry.
        if (i > 0) {
            // startOfDay gives the first moment that exists on the day, which matters in zones
            // where a clock change skips 00:00.
            const QDateTime midnight = day.startOfDay(calendar);
            if (midnight.isValid())
                dates << midnight;
        }
        // The hour must stay equal to kEveningHour, or the entry would be drawn before or after
        // the phase turns.
        const QDateTime evening(day, QTime(18, 0), calendar);
        if (evening.isValid() && evening > now)
            dates << evening;
    }
    std::sort(dates.begin(), dates.end());
    // unique drops only neighbouring equals, so it relies on the sort before it.
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

// Gives now and the next eight slot starts. Slots are counted from the Unix epoch, not from now,
// so calls at different times within one slot agree on the boundaries.
QList<QDateTime> ivraCardEntryDates(const QDateTime &now)
{
    constexpr qint64 slotMs = kCardSlotSeconds * 1000;
    const qint64 t = now.toMSecsSinceEpoch();
    // The first boundary strictly after now: 2.5 slots after the epoch gives slot 3, and exactly 3
    // gives slot 4, so now is not listed twice. floor also rounds down for times before 1970,
    // where integer division would round towards zero.
    const qint64 base = (qint64(std::floor(double(t) / double(slotMs))) + 1) * slotMs;
    QList<QDateTime> dates { now };
    for (int k = 0; k < 8; ++k)
        dates << now.addMSecs(base + k * slotMs - t);
    return dates;
}

const QList<IvraWidgetKind> &ivraWidgetKinds()
{
    using F = IvraFamily;
    // The rows must stand in the order of IvraKindId, because ivraWidgetKind uses the id as an
    // index.
    static const QList<IvraWidgetKind> kinds {
        { IvraKindId::streak, QStringLiteral("IvraStreakWidget"), QStringLiteral("streak"), IvraProviderKind::day,
            QStringLiteral("w_streak_name"), QStringLiteral("w_streak_desc"),
            { F::systemSmall, F::accessoryCircular, F::accessoryRectangular, F::accessoryInline } },
        { IvraKindId::study, QStringLiteral("IvraStudyWidget"), QStringLiteral("study"), IvraProviderKind::day,
            QStringLiteral("w_study_name"), QStringLiteral("w_study_desc"), { F::systemMedium } },
        { IvraKindId::card, QStringLiteral("IvraCardWidget"), QStringLiteral("card"), IvraProviderKind::card,
            QStringLiteral("w_card_name"), QStringLiteral("w_card_desc"),
            { F::systemSmall, F::systemMedium, F::accessoryRectangular } },
        { IvraKindId::snap, QStringLiteral("IvraSnapWidget"), QStringLiteral("snap"), IvraProviderKind::fixed,
            QStringLiteral("w_snap_name"), QStringLiteral("w_snap_desc"), { F::systemSmall, F::accessoryCircular } },
    };
    return kinds;
}

const IvraWidgetKind &ivraWidgetKind(IvraKindId id)
{
    return ivraWidgetKinds().at(int(id));
}

// Accepts the short word or the full kind name, matched exactly with case. The pointer refers to
// the static table, so it stays valid and the caller must not delete it; no match gives nullptr.
const IvraWidgetKind *ivraWidgetKindNamed(const QString &wordOrKind)
{
    for (const IvraWidgetKind &kind : ivraWidgetKinds()) {
        if (kind.word == wordOrKind || kind.kind == wordOrKind)
            return &kind;
    }
    return nullptr;
}

bool ivraIsHomeScreen(IvraFamily family)
{
    return family == IvraFamily::systemSmall || family == IvraFamily::systemMedium;
}

namespace {

// One table serves both directions, so a name given out by ivraFamilyName is read back as the same
// family.
const QList<std::pair<IvraFamily, QString>> &familyNames()
{
    static const QList<std::pair<IvraFamily, QString>> names {
        { IvraFamily::systemSmall, QStringLiteral("small") },
        { IvraFamily::systemMedium, QStringLiteral("medium") },
        { IvraFamily::accessoryCircular, QStringLiteral("circular") },
        { IvraFamily::accessoryRectangular, QStringLiteral("rectangular") },
        { IvraFamily::accessoryInline, QStringLiteral("inline") },
    };
    return names;
}

} // namespace

QString ivraFamilyName(IvraFamily family)
{
    for (const auto &[id, name] : familyNames()) {
        if (id == family)
            return name;
    }
    // A family without a row gives a null string.
    return {};
}

std::optional<IvraFamily> ivraFamilyNamed(const QString &name)
{
    for (const auto &[id, familyName] : familyNames()) {
        if (familyName == name)
            return id;
    }
    return std::nullopt;
}

// Only the card widget's link depends on the entry: signed out leads to home, signed in without a
// card to newcards, and otherwise to cards with the card's id, which may be absent.
QUrl ivraWidgetLink(IvraKindId kind, const IvraEntry &entry)
{
    switch (kind) {
    case IvraKindId::streak:
    case IvraKindId::study:
        return ivraLink(QStringLiteral("home"));
    case IvraKindId::snap:
        return ivraLink(QStringLiteral("solve"));
    case IvraKindId::card:
        break;
    }
    if (!ivraSignedIn(entry.payload))
        return ivraLink(QStringLiteral("home"));
    // Chosen by the entry's date, not the current time, so the link belongs to the entry being
    // shown.
    const std::optional<IvraCard> card = ivraCardFor(entry.payload, entry.date);
    if (!card)
        return ivraLink(QStringLiteral("newcards"));
    return ivraLink(QStringLiteral("cards"), card->id);
}

// The accessory families stay left to right whatever the payload says, and so does a payload
// without rtl.
bool ivraRightToLeft(IvraFamily family, const std::optional<IvraPayload> &payload)
{
    return ivraIsHomeScreen(family) && payload && payload->rtl.value_or(false);
}

} // namespace ivra::widgets
