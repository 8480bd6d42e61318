#pragma once

#include "widget_cards.h"

#include <core/value.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ivra::home {

inline constexpr int kNameMax = 14;

// The keys of the widget texts, in payload order.
[[nodiscard]] const QStringList &widgetTextKeys();
// A key's eight texts in the order en, ar, es, fr, hi, zh, tr, de; empty for an unknown key.
[[nodiscard]] QStringList widgetTextEntries(const QString &key);
// Every widget text in the app language, in key order.
[[nodiscard]] ValueMap widgetTexts();

// The user-perceived characters of a weekday entry, or the English letters when it does not
// give exactly seven.
[[nodiscard]] QStringList weekdayLabels(const QString &entry);
// One-letter weekday labels of a language, Monday first.
[[nodiscard]] QStringList _weekdays(const QString &lang);

// First word of a name, at most kNameMax units.
[[nodiscard]] QString _firstName(const QString &text);
// The local calendar date as YYYY-MM-DD; empty without a date-time.
[[nodiscard]] QString _day(const std::optional<QDateTime> &dateTime);

// What a signed-in payload carries.
struct WidgetPayloadFields {
    QString lang;
    bool rtl = false;
    QString name;
    qint64 streak = 0;
    QString lastVisit;
    qint64 done = 0;
    qint64 goal = 0;
    std::vector<WidgetCard> cards;
    QStringList weekdays;
    ValueMap texts;
    qint64 updatedMs = 0;
};

// The members in the order the widget program's format lists them.
[[nodiscard]] ValueMap buildWidgetPayload(const WidgetPayloadFields &fields);
// Signed out: v, signedIn false, and what the widgets need to speak the app's language even then
// (lang, rtl, wd and t as signed in).
[[nodiscard]] ValueMap signedOutWidgetPayload();

} // namespace ivra::home
