#pragma once

#include "media_source.h"
#include "selected_file.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra {
class Clock;
}
namespace ivra::media {
class Media;
}

namespace ivra::shell {

struct SelectMediaOptions {
    bool isVideo = false;
    // A photo wider than this is scaled down to it.
    std::optional<int> maxWidth;
    // JPEG quality of a scaled or re-encoded photo, 0..100.
    std::optional<int> imageQuality;
    // The signed-in user whose uploads the file is named under; empty while signed out.
    QString uid;
};

// Picks a photo (or a video with isVideo) from media's camera or gallery and names its place
// under the uploads of options' user, dated by clock. Absent when nothing was picked; a picker
// that failed is logged and also gives absent, since callers only handle absent.
QCoro::Task<std::optional<QList<SelectedFile>>> selectMedia(
    media::Media *media, const Clock *clock, MediaSource mediaSource, SelectMediaOptions options = {});

// Picks one document with media's file picker, restricted to allowedExtensions ("pdf", no dot)
// unless empty, and names its place under uid's uploads, dated by clock. Absent when nothing was
// picked, the file is empty, or the picker failed (logged).
QCoro::Task<std::optional<QList<SelectedFile>>> selectFiles(
    media::Media *media, const Clock *clock, QStringList allowedExtensions = {}, QString uid = {});
// selectFiles' single file.
QCoro::Task<std::optional<SelectedFile>> selectFile(
    media::Media *media, const Clock *clock, QStringList allowedExtensions = {}, QString uid = {});

} // namespace ivra::shell
