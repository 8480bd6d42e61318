#pragma once

#include "media_source.h"
#include "selected_file.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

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

// Picks a photo (or a video with isVideo) from the camera or the gallery and names its place
// under the uploads of options' user. Absent when nothing was picked; a picker that failed is
// logged and also gives absent, since callers only handle absent.
QCoro::Task<std::optional<QList<SelectedFile>>> selectMedia(MediaSource mediaSource, SelectMediaOptions options = {});

// Picks one document, restricted to allowedExtensions ("pdf", no dot) unless empty, and names its
// place under uid's uploads. Absent when nothing was picked, the file is empty, or the picker
// failed (logged).
QCoro::Task<std::optional<QList<SelectedFile>>> selectFiles(QStringList allowedExtensions = {}, QString uid = {});
// selectFiles' single file.
QCoro::Task<std::optional<SelectedFile>> selectFile(QStringList allowedExtensions = {}, QString uid = {});

} // namespace ivra::shell
