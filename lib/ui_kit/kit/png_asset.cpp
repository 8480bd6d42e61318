/*
 * Decodes PNG assets on the calling thread, or ahead of need on another one. A decode begun ahead
 * stays in a table as a future, keyed by asset, until the next read of that asset takes it out.
 */
#include "png_asset.h"

#include "asset_path.h"

#include <QImageReader>

#include <future>
#include <map>

namespace ivra::kit {

namespace {

QImage readPng(const QString &path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The decodes begun ahead, by asset; the GUI thread alone uses the table.
std::map<QString, std::future<QImage>> &begunReads()
{
    static std::map<QString, std::future<QImage>> reads;
    return reads;
}

} // namespace

QImage readPngAsset(const QString &asset)
{
    auto &reads = begunReads();
    if (const auto begun = reads.find(asset); begun != reads.end()) {
        // get() waits for the decode and works once per future, so the entry is erased and a later
        // read decodes anew.
        QImage image = begun->second.get();
        reads.erase(begun);
        return image;
    }
    return readPng(ivraAssetPath(asset));
}

void beginReadingPngAsset(const QString &asset)
{
    auto &reads = begunReads();
    if (!reads.contains(asset))
        reads.emplace(asset, std::async(std::launch::async, &readPng, ivraAssetPath(asset)));
}

} // namespace ivra::kit
