#pragma once

#include <core/value.h>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::widgets {

// Must equal the app's group and key (docs/widget-payload.md).
inline constexpr auto kAppGroupId = "group.ivraai.widgets";
inline constexpr auto kPayloadKey = "ivra";

// One flashcard of the payload: the question is required, the rest optional.
struct IvraCard {
    QString q;
    std::optional<QString> a;
    std::optional<QString> s;
    std::optional<QString> id;

    friend bool operator==(const IvraCard &, const IvraCard &) = default;
};

size_t qHash(const IvraCard &card, size_t seed = 0);

// The payload the app writes, every member optional. Decoding is strict: a member of the wrong
// JSON type spoils the whole payload, as an absent value would.
struct IvraPayload {
    std::optional<qint64> v;
    std::optional<bool> signedIn;
    std::optional<QString> lang;
    std::optional<bool> rtl;
    std::optional<QString> name;
    std::optional<qint64> streak;
    std::optional<QString> lastVisit;
    std::optional<qint64> done;
    std::optional<qint64> goal;
    std::optional<QList<IvraCard>> cards;
    std::optional<QStringList> wd;
    std::optional<QMap<QString, QString>> t;

    // The stored payload, read afresh on every call; none when absent or not decodable.
    [[nodiscard]] static std::optional<IvraPayload> load();
    [[nodiscard]] static std::optional<IvraPayload> decode(const QByteArray &json);
    // What the gallery and placeholders show: a 12-day streak kept on date's own day.
    [[nodiscard]] static IvraPayload sample(const QDateTime &date);

    // The same keys, absent members left out.
    [[nodiscard]] Value encode() const;

    [[nodiscard]] bool isSignedIn() const { return signedIn.value_or(false); }

    friend bool operator==(const IvraPayload &, const IvraPayload &) = default;
};

// True only for a present payload that says it is signed in.
[[nodiscard]] inline bool ivraSignedIn(const std::optional<IvraPayload> &payload)
{
    return payload && payload->isSignedIn();
}

} // namespace ivra::widgets
