// A PDF's file name comes from a title the student, a link or the server wrote. The input is
// UTF-16 code units, so lone surrogates and every control character come through as they are:
// whatever the title, the name stays one plain file name inside its folder.
#include "fuzz_check.h"

#include <pdf/pdf_share.h>

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

namespace {

bool plainCharacter(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
    const bool bidi = (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e || c == 0x200f;
    return !control && !bidi && c != '/' && c != '\\' && c != ':' && !(c >= 0xd800 && c <= 0xdfff);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    const QByteArray units(reinterpret_cast<const char *>(data), qsizetype(size)); // aligned for QChar
    const QString title(reinterpret_cast<const QChar *>(units.constData()), units.size() / 2);
    const QString name = pdf::safeName(title);
    fuzzCheck(name.endsWith(QStringLiteral(" - IvraAI.pdf")) && name.size() <= 60 + 13);
    fuzzCheck(!name.contains(QStringLiteral("..")));
    for (const char32_t c : name.toUcs4())
        fuzzCheck(plainCharacter(c));
    static const QString folder = QDir::tempPath() + QStringLiteral("/ivra-pdf");
    const std::optional<QString> path = pdf::fileInFolder(folder, name);
    fuzzCheck(path && QFileInfo(*path).absolutePath() == QDir::cleanPath(folder));
    // The raw title as a name is either refused or lands inside the folder too.
    if (const std::optional<QString> raw = pdf::fileInFolder(folder, title))
        fuzzCheck(QFileInfo(*raw).absolutePath() == QDir::cleanPath(folder));
    return 0;
}
