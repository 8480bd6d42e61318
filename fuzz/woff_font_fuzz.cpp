// Font files are read from disk at start-up: the WOFF decoder and the name-table rewrite must
// refuse anything malformed without reading out of bounds.
#include <ui/text/woff_font.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto font = ivra::ui::sfntFromWoff(bytes)) {
        (void)ivra::ui::sfntFamilyName(*font);
        if (const auto renamed = ivra::ui::withFamilyName(*font, QStringLiteral("Fuzz (x)")))
            (void)ivra::ui::sfntFamilyName(*renamed);
    }
    (void)ivra::ui::withFamilyName(bytes, QStringLiteral("Fuzz"));
    return 0;
}
