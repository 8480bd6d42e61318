#pragma once

#include <QString>
#include <Qt>

#include <optional>
#include <vector>

namespace ivra::kit {

// One run of AI-written text with its emphasis: bold between "**" or as a leading label,
// math (converted LaTeX subscripts) drawn smaller.
struct IvraRichSpan {
    QString text;
    bool bold = false;
    bool math = false;
    friend bool operator==(const IvraRichSpan &, const IvraRichSpan &) = default;
};

struct IvraRichContent {
    std::vector<IvraRichSpan> spans;
    // From the text's letters; absent when they do not decide.
    std::optional<Qt::LayoutDirection> direction;
};

// The runs of a rich text after math conversion; with label set, a leading step number or short
// heading ending with ":" becomes a bold run of its own.
[[nodiscard]] IvraRichContent ivraRichContent(const QString &text, bool label);

} // namespace ivra::kit
