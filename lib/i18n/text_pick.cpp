/*
 * Picks an inline text by the current interface language. Positions follow pickOrder(), where "es"
 * is 2 and "hi" is 4, unlike FFLocalizations::languages(), so the two indexes are not
 * interchangeable.
 */
#include "text_pick.h"

#include <i18n/localizations.h>

namespace ivra::i18n {

namespace {

const QStringList &pickOrder()
{
    static const QStringList order = { QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("es"),
        QStringLiteral("fr"), QStringLiteral("hi"), QStringLiteral("zh"), QStringLiteral("tr"), QStringLiteral("de") };
    return order;
}

} // namespace

QString ivraLang()
{
    const QString code = i18n::FFLocalizations::of().languageCode();
    if (code.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    return pickOrder().contains(code) ? code : QStringLiteral("en");
}

int ivraPickIndex()
{
    return int(pickOrder().indexOf(ivraLang()));
}

QString ivraPick(const QStringList &texts)
{
    const qsizetype i = ivraPickIndex();
    if (i < texts.size() && !texts[i].isEmpty())
        return texts[i];
    // A short list or an empty entry falls back to the first text; an empty list gives an empty
    // string.
    return texts.value(0);
}

bool ivraIsAr()
{
    return i18n::FFLocalizations::of().languageCode() == QLatin1String("ar");
}

} // namespace ivra::i18n
