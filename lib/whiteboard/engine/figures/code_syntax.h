#pragma once

#include <QString>

#include <vector>

namespace ivra::whiteboard::figures {

// How a listing is coloured: its language family, and whether colouring is on at all.
enum class CodeFamily { web, shell, sql, hash, slash, other };

struct CodeStyle {
    CodeFamily family = CodeFamily::other;
    bool plain = false; // every token in ink, nothing bold
};

// The style of a language name; a listing without one that reads like Python is coloured as
// Python.
[[nodiscard]] CodeStyle codeStyleOf(const QString &language, const QString &listing);

enum class CodeToken { comment, string, keyword, number, other };

struct CodeSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    CodeToken token = CodeToken::other;
};

// The line cut into tokens by the family's pattern; empty matches are skipped.
[[nodiscard]] std::vector<CodeSpan> codeSpans(const QString &line, CodeStyle style);

} // namespace ivra::whiteboard::figures
