/*
 * Turns a double into display text. formatNumber picks a pattern and a locale from the options and
 * hands them to formatNumberPattern, where parse splits the pattern into a Pattern and digits
 * writes the rounded magnitude within its limits. The compact formats use no pattern text: compact
 * scales the value by a unit and fills a Pattern by hand for digits. The sign is split off before
 * digits runs and put back in front afterwards, so digits works on magnitudes only.
 */
#include "number_format.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace ivra::shell {

namespace {

const QString kDecimalPattern = QStringLiteral("#,##0.###");
const QString kCurrencyPattern = QStringLiteral("#,##0.00");
const QString kPercentPattern = QStringLiteral("#,##0%");
const QString kScientificPattern = QStringLiteral("#E0");

// What parse reads out of a pattern. "#,##0.00" gives grouping 3, minInteger 1, minFraction 2 and
// maxFraction 2. A grouping of 0 means no separators.
struct Pattern {
    QString prefix;
    QString suffix;
    int grouping = 0;
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    int minExponent = -1; // -1: no exponent
    double multiplier = 1;
};

bool isBodyChar(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// Reads only the part before the first ';', in three stretches: the prefix up to the first body
// character, the number body, and whatever is left as the suffix.
Pattern parse(const QString &text, const QLocale &locale)
{
    Pattern p;
    const QString positive = text.section(u';', 0, 0);
    qsizetype i = 0;
    while (i < positive.size() && !isBodyChar(positive[i]))
        p.prefix += positive[i++];
    QString integer;
    QString fraction;
    bool inFraction = false;
    for (; i < positive.size(); ++i) {
        const QChar c = positive[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (c == u'E' && p.minExponent < 0) {
            // The zeros after 'E' set the least number of exponent digits: "E00" gives 2, and a
            // bare 'E' gives 0, which still selects the exponent form. i stays on the last zero
            // because the outer loop steps past it.
            p.minExponent = 0;
            while (i + 1 < positive.size() && positive[i + 1] == u'0') {
                ++p.minExponent;
                ++i;
            }
        } else if (isBodyChar(c) && p.minExponent < 0) {
            (inFraction ? fraction : integer) += c;
        } else {
            break;
        }
    }
    p.suffix = positive.mid(i);
    // In "#,##0" the last comma is at index 1 of 5 characters, so a group has 5 - 1 - 1 = 3
    // digits.
    if (const qsizetype comma = integer.lastIndexOf(u','); comma >= 0)
        p.grouping = int(integer.size() - comma - 1);
    p.minInteger = int(integer.count(u'0'));
    p.minFraction = int(fraction.count(u'0'));
    p.maxFraction = int(fraction.size());
    // A per cent or per mille sign may stand on either side of the number and scales the value to
    // match. Single quotes are dropped from the text shown.
    for (QString *part : { &p.prefix, &p.suffix }) {
        if (part->contains(u'%')) {
            p.multiplier = 100;
            part->replace(u'%', locale.percent());
        } else if (part->contains(QChar(0x2030))) {
            p.multiplier = 1000;
        }
        part->remove(u'\'');
    }
    return p;
}

// Fixed-point digits of a non-negative number, trailing zeros trimmed down to minFraction.
QString digits(double value, const Pattern &p, const QLocale &locale)
{
    QString text = QString::number(value, 'f', p.maxFraction);
    QString integer = text.section(u'.', 0, 0);
    QString fraction = text.section(u'.', 1, 1);
    while (fraction.size() > p.minFraction && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a '0' before the decimal mark a lone zero goes: "#.##" writes 0.5 as ".5". It stays
    // when no fraction is left, or zero would give empty text.
    if (integer == QLatin1String("0") && p.minInteger == 0 && !fraction.isEmpty())
        integer.clear();
    while (integer.size() < p.minInteger)
        integer.prepend(u'0');
    // Works from right to left, so an insertion does not shift the positions still to come:
    // "1234567" gets separators at 4 and then at 1. Stopping at 0 keeps a separator from leading
    // the number.
    if (p.grouping > 0) {
        for (qsizetype at = integer.size() - p.grouping; at > 0; at -= p.grouping)
            integer.insert(at, locale.groupSeparator());
    }
    return fraction.isEmpty() ? integer : integer + locale.decimalPoint() + fraction;
}

QString compact(double value, bool longNames, const QLocale &locale)
{
    struct Unit {
        double size;
        const char *shortName;
        const char *longName;
    };
    static const std::array<Unit, 5> units { { { 1, "", "" }, { 1e3, "K", " thousand" }, { 1e6, "M", " million" },
        { 1e9, "B", " billion" }, { 1e12, "T", " trillion" } } };
    const double magnitude = std::abs(value);
    size_t u = 0;
    // Ends at the largest unit that fits. Beyond the last one the count just grows, so 1e15 reads
    // "1000T".
    while (u + 1 < units.size() && magnitude >= units[u + 1].size)
        ++u;
    // One decimal below 10 of a unit, whole numbers above; 999.96K rounds up into the next unit.
    const auto scaledText = [&](size_t unit) {
        const double scaled = magnitude / units[unit].size;
        const int decimals = scaled < 10 ? 1 : 0;
        return std::pair { std::round(scaled * std::pow(10, decimals)) / std::pow(10, decimals), decimals };
    };
    auto [scaled, decimals] = scaledText(u);
    // 999960 is first 999.96K, which rounds to 1000; scaled again it is 0.99996M, rounds to 1.0
    // and ends as "1M".
    if (scaled >= 1000 && u + 1 < units.size())
        std::tie(scaled, decimals) = scaledText(++u);
    Pattern p;
    p.minInteger = 1;
    p.maxFraction = decimals;
    const QString number = digits(scaled, p, locale);
    const QString sign = value < 0 ? locale.negativeSign() : QString();
    return sign + number + QString::fromLatin1(longNames ? units[u].longName : units[u].shortName);
}

} // namespace

QString formatNumberPattern(double value, const QString &pattern, const QLocale &locale)
{
    // NaN and infinity leave before the pattern is read, so they get no prefix, suffix or scaling,
    // and the exponent arithmetic below sees finite numbers only.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return (value < 0 ? locale.negativeSign() : QString()) + QChar(0x221E);
    const Pattern p = parse(pattern, locale);
    const double scaled = value * p.multiplier;
    const QString sign = scaled < 0 ? locale.negativeSign() : QString();
    double magnitude = std::abs(scaled);
    QString body;
    if (p.minExponent >= 0) {
        // Zero gets exponent 0 directly, since log10(0) is minus infinity and has no int value.
        int exponent = magnitude == 0 ? 0 : int(std::floor(std::log10(magnitude)));
        double mantissa = magnitude / std::pow(10, exponent);
        const double rounding = std::pow(10, p.maxFraction);
        // Rounding can carry the mantissa up to 10. With "#E0", 9.7 would read "10E0"; here it
        // becomes 0.97 with exponent 1 and prints "1E1".
        if (std::round(mantissa * rounding) / rounding >= 10) {
            mantissa /= 10;
            ++exponent;
        }
        Pattern mantissaPattern = p;
        mantissaPattern.minInteger = 1;
        mantissaPattern.grouping = 0;
        QString expDigits = QString::number(std::abs(exponent));
        while (expDigits.size() < p.minExponent)
            expDigits.prepend(u'0');
        body = digits(mantissa, mantissaPattern, locale) + u'E' + (exponent < 0 ? locale.negativeSign() : QString())
            + expDigits;
    } else {
        body = digits(magnitude, p, locale);
    }
    return sign + p.prefix + body + p.suffix;
}

QString formatNumber(double value, const NumberFormatOptions &options)
{
    QString text;
    switch (options.formatType) {
    case FormatType::Decimal: {
        QLocale locale;
        if (options.decimalType == DecimalType::PeriodDecimal)
            locale = QLocale(QStringLiteral("en_US"));
        else if (options.decimalType == DecimalType::CommaDecimal)
            locale = QLocale(QStringLiteral("es_PA"));
        text = formatNumberPattern(value, options.currency ? kCurrencyPattern : kDecimalPattern, locale);
        break;
    }
    case FormatType::Percent:
        text = formatNumberPattern(value, kPercentPattern, QLocale());
        break;
    case FormatType::Scientific:
        text = formatNumberPattern(value, kScientificPattern, QLocale());
        break;
    case FormatType::Compact:
        text = compact(value, false, QLocale());
        break;
    case FormatType::CompactLong:
        text = compact(value, true, QLocale());
        break;
    case FormatType::Custom:
        text = formatNumberPattern(
            value, options.format, options.locale.isEmpty() ? QLocale() : QLocale(options.locale));
        break;
    }
    // The symbol is added in every format type, but only Decimal also changes its pattern for a
    // currency. An empty text takes just the first character of the default locale's symbol.
    if (options.currency) {
        const QString symbol = options.currency->isEmpty() ? QLocale().currencySymbol().left(1) : *options.currency;
        text.prepend(symbol);
    }
    // Lowercasing comes last, so it also reaches unit names and the currency symbol: "1.2K"
    // becomes "1.2k".
    return options.toLowerCase ? text.toLower() : text;
}

} // namespace ivra::shell
