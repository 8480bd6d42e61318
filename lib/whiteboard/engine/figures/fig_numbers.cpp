/*
 * Formats numbers as short labels and chooses evenly spaced axis ticks. figFmtNum picks a scale
 * and a number of decimals by size, then passes the value through fgFixed and fgTrimZeros.
 * figNiceStep yields a round step of the kind figTicks expects.
 */
#include "fig_numbers.h"

#include "number_parse.h"

#include <cmath>
#include <cstdio>

namespace ivra::whiteboard::figures {

namespace {

constexpr int kMaxTicks = 60;

// Adds one unit in the last place to a text of digits (with an optional point and sign).
QString bumpLastDigit(QString text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'.' || c == u'-')
            continue;
        if (c != u'9') {
            text[i] = QChar(c.unicode() + 1);
            return text;
        }
        text[i] = u'0';
    }
    const qsizetype first = text.startsWith(u'-') ? 1 : 0;
    text.insert(first, u'1');
    return text;
}

} // namespace

// printf rounds the exact value correctly but sends exact halves to even; a half is only
// possible when the value has at most decimals + 1 binary fraction digits, and then one more
// printed digit is exact.
QString fgFixed(double value, int decimals)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    // An integer here means the value may be an exact half. 0.125 at 2 decimals scales to 1,
    // prints as "0.125", loses its 5 and is bumped to "0.13". 2.675 scales to about 21.4, so
    // printf's "2.67" stands.
    const double scaled = std::ldexp(value, decimals + 1);
    if (scaled == std::floor(scaled)) {
        char longer[400];
        std::snprintf(longer, sizeof longer, "%.*f", decimals + 1, value);
        QString exact = QString::fromLatin1(longer);
        if (exact.endsWith(u'5')) {
            exact.chop(1);
            if (exact.endsWith(u'.'))
                exact.chop(1);
            return bumpLastDigit(exact);
        }
    }
    return QString::fromLatin1(buffer);
}

QString fgTrimZeros(const QString &text)
{
    // Without a point the zeros are significant: "100" must not become "1".
    if (!text.contains(u'.'))
        return text;
    QString out = text;
    while (out.endsWith(u'0'))
        out.chop(1);
    if (out.endsWith(u'.'))
        out.chop(1);
    if (out == u"-0" || out == u"-" || out.isEmpty())
        return QStringLiteral("0");
    return out;
}

QString figFmtNum(double value)
{
    if (!std::isfinite(value))
        return {};
    // The size is judged without the sign and before rounding: 12345 gives "12.3k" and 2500000
    // gives "2.5M".
    const double a = std::abs(value);
    if (a < 1e-9)
        return QStringLiteral("0");
    if (a >= 1000000)
        return fgTrimZeros(fgFixed(value / 1000000, 2)) + u'M';
    if (a >= 10000)
        return fgTrimZeros(fgFixed(value / 1000, 1)) + u'k';
    if (a >= 100)
        return fgTrimZeros(fgFixed(value, 1));
    if (a >= 1)
        return fgTrimZeros(fgFixed(value, 2));
    return fgTrimZeros(fgFixed(value, 3));
}

double figNiceStep(double span, double target)
{
    if (!std::isfinite(span) || !(span > 0))
        return 1;
    const double raw = span / std::max(1.0, target);
    const double mag = std::pow(10.0, std::floor(std::log(raw) / std::log(10.0)));
    if (!std::isfinite(mag) || !(mag > 0))
        return 1;
    // Between 1 and 10, apart from rounding in the logarithms. A span of 70 with target 5 gives
    // raw 14, mag 10 and r 1.4, so the step is 20.
    const double r = raw / mag;
    if (r <= 1)
        return mag;
    if (r <= 2)
        return 2 * mag;
    if (r <= 5)
        return 5 * mag;
    return 10 * mag;
}

std::vector<double> figTicks(double low, double high, double step)
{
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(step) || !(step > 0))
        return {};
    // The small slack keeps a low end that is itself a multiple when division lands just above the
    // integer.
    const double k0 = low / step - 1e-9;
    // Keeps k small enough for ++k to stay exact; NaN fails the test too.
    if (!(std::abs(k0) <= 1e12))
        return {};
    std::vector<double> out;
    // Each tick is multiplied out afresh, so rounding errors don't add up.
    for (double k = std::ceil(k0); k * step <= high + step * 1e-9 && int(out.size()) < kMaxTicks; ++k)
        out.push_back(k * step);
    return out;
}

std::optional<double> fgFiniteNum(const Value &value)
{
    const auto v = parseNumber(value);
    if (v && std::isfinite(*v))
        return v;
    return std::nullopt;
}

} // namespace ivra::whiteboard::figures
