#include "step_splitter.h"

#include <base/ecma_regex.h>

#include <QRegularExpression>

#include <vector>

namespace ivra::solve {

namespace {

constexpr qsizetype kLeadInMaxLength = 28;
constexpr qsizetype kHeadingMaxLength = 60;

struct Line {
    QString text;
    bool item;
};

std::vector<Line> splitLines(QString text)
{
    static const QRegularExpression stepBreak
        = base::ecmaRegex(u"[ \\t]+(?=(?:Step\\s*\\d+\\s*[:.)\\-]|الخطوة\\s*\\d+))");
    static const QRegularExpression itemBreak
        = base::ecmaRegex(u"([.:;!?])[ \\t]+(?=(?:[0-9٠-٩]{1,2}[.)][ \\t]|[-•][ \\t]))");
    static const QRegularExpression itemMarker = base::ecmaRegex(u"^(?:[-•*]|[0-9٠-٩]{1,2}[.)])\\s+");

    text.replace(stepBreak, QStringLiteral("\n"));
    text.replace(itemBreak, QStringLiteral("\\1\n"));
    std::vector<Line> lines;
    // Not a regular expression: those match nothing in text with a lone surrogate, and a step
    // must never hold a line break.
    for (const QString &raw : text.split(u'\n', Qt::SkipEmptyParts)) {
        QString line = base::trimSpace(raw);
        if (line.isEmpty())
            continue;
        const auto marker = itemMarker.match(line);
        if (marker.hasMatch())
            line = base::trimSpace(QStringView(line).mid(marker.capturedLength()));
        if (!line.isEmpty())
            lines.push_back({ line, marker.hasMatch() });
    }
    return lines;
}

} // namespace

QStringList ivraSplitSteps(const QString &detailed)
{
    QString text = detailed;
    text.remove(u'\r');
    text = base::trimSpace(text);
    if (text.isEmpty())
        return {};

    const std::vector<Line> lines = splitLines(text);
    QStringList steps;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i].text;
        const bool leadIn = line.size() < kLeadInMaxLength && line.endsWith(u':');
        if (leadIn && i + 1 < lines.size() && !lines[i + 1].item) {
            steps << line + u' ' + lines[i + 1].text;
            ++i;
        } else {
            steps << line;
        }
    }
    return steps;
}

bool ivraIsStepHeading(const QString &step)
{
    static const QRegularExpression stepStart = base::ecmaRegex(u"^(?:Step\\s*\\d|الخطوة)", /*ignoreCase=*/true);
    QString text = step;
    text.remove(QStringLiteral("**"));
    text = base::trimSpace(text);
    if (text.size() > kHeadingMaxLength)
        return false;
    if (!text.endsWith(u':') && !text.endsWith(u'：'))
        return false;
    return !stepStart.match(text).hasMatch() && !text.contains(u'=');
}

} // namespace ivra::solve
