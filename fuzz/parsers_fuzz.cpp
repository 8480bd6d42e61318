// Every reader of AI-written text on arbitrary input: none may crash, hang or break its contract.
// The first byte picks the reader ("A" the first, "B" the second, ... wrapping around) and, from
// 0x80 up, reads the rest as raw UTF-16 so lone surrogates reach the readers too.
#include <base/answer_parsers.h>
#include <base/partial_json.h>
#include <base/solution_parts.h>
#include <solve/step_splitter.h>
#include <ui_kit/kit/rich_spans.h>

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// The switch below has cases 0 to 12 and a default that takes remainder 13, so a new reader needs
// this count raised too, or its case is never reached.
constexpr int kReaders = 14;

// Traps instead of using assert, so the checks still hold in a build with NDEBUG.
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString decode(const uint8_t *data, size_t size, bool utf16)
{
    if (utf16)
        return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    // Malformed UTF-8 turns into replacement characters here, so a lone surrogate can only come
    // from the raw branch above.
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::base;
    using namespace ivra::solve;
    using namespace ivra::kit;
    if (size == 0)
        return 0;
    const QString text = decode(data + 1, size - 1, data[0] >= 0x80);
    // The cast wraps bytes below "A" round to large values instead of negative ones: "N" gives 13,
    // "O" gives 0 again, and "@" gives 255, which is remainder 3.
    switch (uint8_t(data[0] - 'A') % kReaders) {
    case 0:
        check(extractTitle(text).value_or(QStringLiteral("x")).size() > 0);
        break;
    case 1:
        check(extractSubject(text).value_or(QStringLiteral("x")).size() > 0);
        break;
    case 2:
        check(extractContent(text).value_or(QString()).size() <= text.size());
        break;
    case 3:
        for (const QString &pair : extractQAs(text))
            check(pair.startsWith(QStringLiteral("Q:[")) && pair.endsWith(u'}'));
        break;
    case 4:
        check(extractQsForQuizzes(text).size() <= text.size());
        break;
    case 5:
        check(extractHighlights(text).size() <= text.size());
        break;
    case 6:
        check(extractKey(text).size() <= text.size());
        break;
    case 7: {
        const auto emoji = extractEmoji(text);
        // Sizes count UTF-16 units, so a single character outside the basic plane already takes
        // two.
        check(!emoji || emoji->size() == 1 || emoji->size() == 2);
        break;
    }
    case 8: {
        const auto value = parsePartialJson(text);
        check(!value || value->isMap() || value->isList());
        break;
    }
    case 9:
        check(base64toFile(text).bytes.size() <= text.size());
        break;
    case 10: {
        const auto parts = IvraSolutionParts::parse(text);
        check(parts.title().indexOf(u'\n') < 0 && parts.subject().indexOf(u'\n') < 0);
        break;
    }
    case 11:
        for (const QString &step : ivraSplitSteps(text))
            check(!step.isEmpty() && step.indexOf(u'\n') < 0);
        break;
    case 12:
        // Headings are tested on real splitter output, and the result is dropped because either
        // answer is valid.
        for (const QString &step : ivraSplitSteps(text))
            (void)ivraIsStepHeading(step);
        break;
    default:
        for (const IvraRichSpan &span : ivraRichContent(text, /*label=*/true).spans)
            check(!span.text.isEmpty());
        break;
    }
    return 0;
}
