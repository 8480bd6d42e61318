/*
 * Cuts a math span into a flat token list in one pass from left to right. A backslash starts a
 * command, five characters have token kinds of their own, and everything else, spaces included,
 * becomes a Ch token. Braces are not matched up here, so a consumer has to cope with unbalanced
 * Open and Close tokens.
 */
#include "ui_kit/math/tokenizer.h"

#include "ui_kit/math/text_helpers.h"

namespace ivra::kit::mathtext {

namespace {

// i must be a valid index. A lone surrogate counts as one unit.
qsizetype unitsAt(QStringView s, qsizetype i)
{
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

std::vector<Tok> tokenize(QStringView span)
{
    std::vector<Tok> tokens;
    // Each token uses up at least one unit, so this capacity is never exceeded.
    tokens.reserve(size_t(span.size()));
    const qsizetype n = span.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = span[i];
        if (c == u'\\') {
            // A backslash at the very end has nothing to name and yields no token.
            if (i + 1 >= n)
                break;
            qsizetype j = i + 1;
            while (j < n && isAsciiLetter(span[j]))
                ++j;
            // Names are ASCII letters only: "\alpha2" gives the command "alpha" and then the
            // character "2".
            if (j > i + 1) {
                QString name = span.mid(i + 1, j - i - 1).toString();
                // Only operatorname takes the star into its name; after other commands it becomes
                // an ordinary Ch token.
                if (name == u"operatorname" && j < n && span[j] == u'*') {
                    name += u'*';
                    ++j;
                }
                tokens.push_back({ TokKind::Cmd, name, false });
                i = j;
            } else {
                // An escaped brace ends up here as a single command, so "\{" never produces an
                // Open token.
                const qsizetype len = unitsAt(span, i + 1);
                tokens.push_back({ TokKind::Cmd, span.mid(i + 1, len).toString(), true });
                i += 1 + len;
            }
            continue;
        }
        switch (c.unicode()) {
        case u'{':
            tokens.push_back({ TokKind::Open, {} });
            break;
        case u'}':
            tokens.push_back({ TokKind::Close, {} });
            break;
        case u'^':
            tokens.push_back({ TokKind::Sup, {} });
            break;
        case u'_':
            tokens.push_back({ TokKind::Sub, {} });
            break;
        case u'&':
            tokens.push_back({ TokKind::Amp, {} });
            break;
        default: {
            const qsizetype len = unitsAt(span, i);
            tokens.push_back({ TokKind::Ch, span.mid(i, len).toString() });
            i += len;
            // i has already moved past the character, so the shared ++i below must be skipped.
            continue;
        }
        }
        ++i;
    }
    return tokens;
}

} // namespace ivra::kit::mathtext
