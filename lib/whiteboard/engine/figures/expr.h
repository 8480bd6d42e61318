#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace ivra::whiteboard {

// A plain-text expression cleaned up for the evaluator, or the x of a vertical line "x = c".
struct NormalizedExpr {
    std::optional<QString> expr;
    std::optional<double> verticalX;
};

struct ExprProgram;

// An expression in x read once, to be evaluated at many points; NaN where it is undefined.
struct ParsedExpr {
    std::shared_ptr<const ExprProgram> program;
    bool usesX = false;

    [[nodiscard]] double eval(double x) const;
};

// Unicode signs, superscripts, Arabic digits, decimal commas and "y =" / "f(x) =" prefixes
// turned into the evaluator's plain syntax; nothing for an empty, overlong or unusable text.
[[nodiscard]] std::optional<NormalizedExpr> normalizeExpr(const QString &text);

// Nothing when the text cannot be normalised, has no tokens or more than 120, or does not parse
// completely. With deg, trigonometric functions read degrees and their inverses answer in them.
[[nodiscard]] std::optional<ParsedExpr> parseExpr(const QString &text, bool deg = false);

// The power of "^": odd roots of negative bases stay real, (-8)^(1/3) is -2.
[[nodiscard]] double realPow(double base, double exponent);

} // namespace ivra::whiteboard
