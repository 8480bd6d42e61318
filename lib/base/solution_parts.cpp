/*
 * Cuts an answer's text into its five labelled parts, whatever order the labels come in. The
 * parser finds the first place of each label, sorts those places and takes the text between one
 * label and the next as that label's part. Quoting marks and punctuation left at the edges are
 * then stripped.
 */
#include "solution_parts.h"

#include <base/ecma_regex.h>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace ivra::base {

namespace {

// The values index both kLabels and the parts array, so their order must match the order of the
// labels.
enum Part { Content, Title, Subject, Detailed, Final, PartCount };

constexpr std::array<QStringView, PartCount> kLabels
    = { u"Content:", u"Title:", u"Subject:", u"Detailed Answer:", u"Final Answer:" };

struct FoundLabel {
    Part part;
    qsizetype at;
};

QString cleanPart(QStringView raw)
{
    // One remove call strips both edges: "> - 42 >" becomes "42".
    static const QRegularExpression edges = base::ecmaRegex(u"^[\\s>:\\-]+|[\\s>]+$");
    QString part = base::trimSpace(raw);
    part.remove(edges);
    return base::trimSpace(part);
}

QString firstLine(const QString &text)
{
    const qsizetype end = text.indexOf(u'\n');
    return base::trimSpace(QStringView(text).left(end < 0 ? text.size() : end));
}

} // namespace

IvraSolutionParts::IvraSolutionParts(
    QString content, QString title, QString subject, QString detailed, QString finalAnswer)
    : m_content(std::move(content))
    , m_title(std::move(title))
    , m_subject(std::move(subject))
    , m_detailed(std::move(detailed))
    , m_finalAnswer(std::move(finalAnswer))
{
}

IvraSolutionParts IvraSolutionParts::parse(const std::optional<QString> &input)
{
    const QString text = input.value_or(QString());
    std::vector<FoundLabel> found;
    for (int part = 0; part < PartCount; ++part) {
        const qsizetype at = text.indexOf(kLabels[part]);
        if (at >= 0)
            found.push_back({ Part(part), at });
    }
    std::stable_sort(found.begin(), found.end(), [](const FoundLabel &a, const FoundLabel &b) { return a.at < b.at; });

    std::array<QString, PartCount> parts;
    for (size_t k = 0; k < found.size(); ++k) {
        // In "Content: 2+2 Title: Sum" the content runs from 8 to 13, where the title's label
        // starts, and is cleaned to "2+2".
        const qsizetype from = found[k].at + kLabels[found[k].part].size();
        const qsizetype to = k + 1 < found.size() ? found[k + 1].at : text.size();
        parts[found[k].part] = cleanPart(QStringView(text).mid(from, std::max<qsizetype>(to - from, 0)));
    }

    QString content = parts[Content];
    // Text that has other labels but no content label keeps an empty content.
    if (content.isEmpty() && found.empty())
        content = base::trimSpace(text);
    return { content, firstLine(parts[Title]), firstLine(parts[Subject]), parts[Detailed], parts[Final] };
}

} // namespace ivra::base
