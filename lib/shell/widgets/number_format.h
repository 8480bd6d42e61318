#pragma once

#include <QString>

#include <optional>

class QLocale;

namespace ivra::shell {

enum class FormatType { Decimal, Percent, Scientific, Compact, CompactLong, Custom };
enum class DecimalType { Automatic, PeriodDecimal, CommaDecimal };

struct NumberFormatOptions {
    FormatType formatType = FormatType::Decimal;
    DecimalType decimalType = DecimalType::Automatic;
    // Put before the number, which then always shows two decimals; an empty text uses the
    // default locale's currency symbol.
    std::optional<QString> currency;
    bool toLowerCase = false;
    QString format; // the pattern of Custom, e.g. "#,##0.00"
    QString locale; // the locale of Custom; empty: the default locale
};

// The number as text: Decimal groups thousands ("1,234.5" with period decimals, in the
// "en_US" style; comma decimals follow "es_PA"; automatic the default locale), at most three
// decimals; Percent, Scientific, Compact ("1.2K"), CompactLong ("1.2 thousand") and Custom
// patterns as their names say.
[[nodiscard]] QString formatNumber(double value, const NumberFormatOptions &options = {});

// The number in a decimal pattern of the usual letters: '0' a digit always shown, '#' a
// digit shown when needed, ',' the grouping, '.' the decimal mark, 'E0' an exponent, '%'
// per cent, other text kept around the number. Symbols come from the locale.
[[nodiscard]] QString formatNumberPattern(double value, const QString &pattern, const QLocale &locale);

} // namespace ivra::shell
