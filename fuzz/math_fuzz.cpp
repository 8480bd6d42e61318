// Answer texts are written by a model and may hold any bytes: every input must convert (or come
// back unchanged) without a crash, a hang or unbounded recursion, and unmarking the marked form
// must give the plain form.
#include <ui_kit/math/math_text.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString plain = ivra::kit::ivraMathPlain(text);
    const QString marked = ivra::kit::ivraMathMarked(text);
    if (ivra::kit::ivraMathUnmark(marked) != plain)
        std::abort();
    return 0;
}
