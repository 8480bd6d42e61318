#pragma once

#include <QString>

#include <optional>

namespace ivra::kit::mathtext {

// What a letter command does; a name listed in several groups takes the first group below.
enum class CommandKind {
    Unknown,
    Frac,
    Binom,
    Sqrt,
    Accent,
    DoubleStruck,
    Script,
    TextMode,
    Style,
    Color,
    ColorArg,
    Hidden,
    Spacing,
    Pmod,
    Bmod,
    Not,
    Overset,
    Begin,
    End,
    Layout,
    Function,
    Letter,
    Symbol,
    Chem,
    TextSup,
    TextSub,
};

[[nodiscard]] CommandKind commandKind(const QString &name);

struct AccentMark {
    QChar mark;
    bool line; // drawn over or under every character, not once
};

[[nodiscard]] std::optional<AccentMark> accentMark(const QString &name);

} // namespace ivra::kit::mathtext
