#pragma once

#include <QImage>
#include <QString>

namespace ivra::kit {

// A PNG app asset (named as for ivraAssetPath) decoded by Qt's own PNG reader; null when the
// asset is missing or is not a PNG. Read by file name alone, Qt would first load every image
// format plugin (SVG, JPEG and the rest, with their libraries) to ask each whether it reads the
// file: most of the cost of the splash's logo before the first frame. An asset begun below is
// taken from its thread (waiting for it if need be).
[[nodiscard]] QImage readPngAsset(const QString &asset);

// Starts decoding asset on a thread of its own, for a picture the first frame needs, so the
// decode overlaps the rest of the start; the next readPngAsset() of asset takes it. GUI thread.
void beginReadingPngAsset(const QString &asset);

} // namespace ivra::kit
