#pragma once

#include <QString>

#include <vector>

namespace ivra::kit::mathtext {

enum class TokKind { Cmd, Open, Close, Sup, Sub, Amp, Ch };

struct Tok {
    TokKind kind;
    QString text;
    // A backslash followed by one non-letter character ("\\", "\,", "\{").
    bool single = false;
};

// Splits one math span into tokens. A surrogate pair stays one token, so no later step can
// separate its halves.
[[nodiscard]] std::vector<Tok> tokenize(QStringView span);

} // namespace ivra::kit::mathtext
