/*
 * Words an elapsed time as a phrase such as "5 minutes ago". relativeTimeText looks up the
 * language's row with messagesFor, converts the time to each larger unit as a fraction, and takes
 * the first threshold it falls under. Fixed phrases come straight from the row, while counted ones
 * go through counted, which picks the plural form and fills in the number. The thresholds are set
 * so that a rounded count is at least 2, which the Arabic forms rely on.
 */
#include "relative_time.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace ivra::shell {

namespace {

// Indexes Messages::phrases, so the order here must match the order of the texts in each row.
// kPhraseCount is no phrase; it sizes the array.
enum Phrase {
    kMoment,
    kAboutAMinute,
    kMinutes,
    kAboutAnHour,
    kHours,
    kADay,
    kDays,
    kAboutAMonth,
    kMonths,
    kAboutAYear,
    kYears,
    kPhraseCount,
};

// Counted phrases hold %1. Arabic ones hold three forms split by "|": for 2, for 3 to 10,
// and for 11 and more (counts here are always 2 or more).
struct Messages {
    const char16_t *locale;
    std::array<const char16_t *, kPhraseCount> phrases;
};

// English must stay first, as messagesFor falls back to that row. A row with too few texts still
// compiles and leaves null pointers at its end.
const Messages kMessages[] = {
    { u"en",
        { u"a moment ago", u"a minute ago", u"%1 minutes ago", u"about an hour ago", u"%1 hours ago", u"a day ago",
            u"%1 days ago", u"about a month ago", u"%1 months ago", u"about a year ago", u"%1 years ago" } },
    { u"en_short",
        { u"now", u"1 min", u"%1 min", u"~1 h", u"%1 h", u"~1 d", u"%1 d", u"~1 mo", u"%1 mo", u"~1 yr", u"%1 yr" } },
    { u"ar",
        { u"منذ لحظات", u"منذ دقيقة", u"منذ دقيقتين|منذ %1 دقائق|منذ %1 دقيقة", u"منذ ساعة تقريبًا",
            u"منذ ساعتين|منذ %1 ساعات|منذ %1 ساعة", u"منذ يوم", u"منذ يومين|منذ %1 أيام|منذ %1 يومًا", u"منذ شهر تقريبًا",
            u"منذ شهرين|منذ %1 أشهر|منذ %1 شهرًا", u"منذ سنة تقريبًا", u"منذ سنتين|منذ %1 سنوات|منذ %1 سنة" } },
    { u"ar_short",
        { u"الآن", u"1 د", u"%1 د", u"~1 س", u"%1 س", u"~1 ي", u"%1 ي", u"~1 ش", u"%1 ش", u"~1 سنة", u"%1 سنة" } },
    { u"hi",
        { u"अभी-अभी", u"एक मिनट पहले", u"%1 मिनट पहले", u"लगभग एक घंटा पहले", u"%1 घंटे पहले", u"एक दिन पहले", u"%1 दिन पहले",
            u"लगभग एक महीना पहले", u"%1 महीने पहले", u"लगभग एक साल पहले", u"%1 साल पहले" } },
    { u"hi_short",
        { u"अभी", u"1 मि", u"%1 मि", u"~1 घं", u"%1 घं", u"~1 दि", u"%1 दि", u"~1 मा", u"%1 मा", u"~1 व", u"%1 व" } },
    { u"es",
        { u"hace un momento", u"hace un minuto", u"hace %1 minutos", u"hace una hora", u"hace %1 horas", u"hace un día",
            u"hace %1 días", u"hace un mes", u"hace %1 meses", u"hace un año", u"hace %1 años" } },
    { u"es_short",
        { u"ahora", u"1 min", u"%1 min", u"~1 h", u"%1 h", u"~1 d", u"%1 d", u"~1 mes", u"%1 meses", u"~1 a",
            u"%1 a" } },
    { u"fr",
        { u"il y a un instant", u"il y a une minute", u"il y a %1 minutes", u"il y a environ une heure",
            u"il y a %1 heures", u"il y a un jour", u"il y a %1 jours", u"il y a environ un mois", u"il y a %1 mois",
            u"il y a environ un an", u"il y a %1 ans" } },
    { u"fr_short",
        { u"maintenant", u"1 min", u"%1 min", u"~1 h", u"%1 h", u"~1 j", u"%1 j", u"~1 mois", u"%1 mois", u"~1 an",
            u"%1 ans" } },
    { u"zh_Hant",
        { u"剛剛", u"1 分鐘前", u"%1 分鐘前", u"約 1 小時前", u"%1 小時前", u"1 天前", u"%1 天前", u"約 1 個月前",
            u"%1 個月前", u"約 1 年前", u"%1 年前" } },
    { u"tr",
        { u"az önce", u"bir dakika önce", u"%1 dakika önce", u"yaklaşık bir saat önce", u"%1 saat önce",
            u"bir gün önce", u"%1 gün önce", u"yaklaşık bir ay önce", u"%1 ay önce", u"yaklaşık bir yıl önce",
            u"%1 yıl önce" } },
    { u"de",
        { u"gerade eben", u"vor einer Minute", u"vor %1 Minuten", u"vor etwa einer Stunde", u"vor %1 Stunden",
            u"vor einem Tag", u"vor %1 Tagen", u"vor etwa einem Monat", u"vor %1 Monaten", u"vor etwa einem Jahr",
            u"vor %1 Jahren" } },
    { u"de_short",
        { u"jetzt", u"1 Min.", u"%1 Min.", u"~1 Std.", u"%1 Std.", u"~1 Tg.", u"%1 Tg.", u"~1 Mon.", u"%1 Mon.",
            u"~1 J.", u"%1 J." } },
};

// Matches the whole name exactly, so "en_US" or "tr_short" finds no row and gets English. The
// reference stays valid because the table is static.
const Messages &messagesFor(const QString &locale)
{
    for (const Messages &m : kMessages) {
        if (locale == QStringView(m.locale))
            return m;
    }
    return kMessages[0];
}

QString counted(const char16_t *phrase, qint64 count)
{
    // A phrase without "|" splits into a single form, which is used for every count.
    const QStringList forms = QString::fromUtf16(phrase).split(u'|');
    QString form = forms.first();
    if (forms.size() == 3) {
        // Beyond 100 the last two digits choose the form: 103 takes the second like 3, while 102
        // takes the third, since the dual is for exactly 2.
        const qint64 tail = count % 100;
        form = count == 2 ? forms[0] : (tail >= 3 && tail <= 10 ? forms[1] : forms[2]);
    }
    // The Arabic dual names no number.
    return form.contains(QLatin1String("%1")) ? form.arg(count) : form;
}

} // namespace

QString relativeTimeText(qint64 elapsedMs, const QString &locale)
{
    const Messages &m = messagesFor(locale);
    // A negative time is raised to 0 and so reads as a moment ago.
    const double seconds = std::max<qint64>(0, elapsedMs) / 1000.0;
    const double minutes = seconds / 60;
    const double hours = minutes / 60;
    const double days = hours / 24;
    // Months are 30 days and years 365, both taken from days, so 364 days is 12.13 months and
    // reads as 12 months.
    const double months = days / 30;
    const double years = days / 365;
    const auto text = [&m](Phrase phrase) { return QString::fromUtf16(m.phrases[phrase]); };
    if (seconds < 45)
        return text(kMoment);
    if (seconds < 90)
        return text(kAboutAMinute);
    // Starts at 90 seconds, which is 1.5 minutes and rounds to 2, so a count of 1 cannot occur.
    // Hours begin at 1.5 in the same way.
    if (minutes < 45)
        return counted(m.phrases[kMinutes], std::llround(minutes));
    if (minutes < 90)
        return text(kAboutAnHour);
    if (hours < 24)
        return counted(m.phrases[kHours], std::llround(hours));
    if (hours < 48)
        return text(kADay);
    // Days start at 2 here. The count is rounded, not cut off, so 29.6 days reads as 30 days.
    if (days < 30)
        return counted(m.phrases[kDays], std::llround(days));
    if (days < 60)
        return text(kAboutAMonth);
    if (days < 365)
        return counted(m.phrases[kMonths], std::llround(months));
    if (years < 2)
        return text(kAboutAYear);
    // Reached from 2 years on, with no upper limit; 2.5 years rounds to 3.
    return counted(m.phrases[kYears], std::llround(years));
}

} // namespace ivra::shell
