// The widget program reads where the student put its widgets from a file anyone may edit: any
// bytes read into at most the capped number of placements, each a kind in a family it offers, or
// into the default widgets, never a crash; and what is read is saved and read back the same.
#include "fuzz_check.h"
#include "fuzz_file.h"

#include <host/placements.h>

#include <core/log.h>

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::widgets;
    const ivra::LogCapture quiet;
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("widgets.json"));
    if (!writeFuzzInput(path, data, size))
        return 0;
    const QList<IvraPlacement> placements = ivraLoadPlacements(path);
    fuzzCheck(placements.size() <= kMaxPlacements);
    for (const IvraPlacement &placement : placements)
        fuzzCheck(ivraWidgetKind(placement.kind).families.contains(placement.family));
    fuzzCheck(ivraSavePlacements(path, placements));
    fuzzCheck(ivraLoadPlacements(path) == placements);
    return 0;
}
