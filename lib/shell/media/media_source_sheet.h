#pragma once

#include "media_source.h"
#include "select_media.h"
#include "selected_file.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::shell {

// The body of the source sheet: "Choose Source", then "Gallery" and "Camera" between dividers.
// Tapping an entry pops the sheet with its MediaSource as an integer.
class MediaSourceSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1600;
    static constexpr int kImageQuality = 85;

    explicit MediaSourceSheet(QWidget *parent = nullptr);

private:
    void addEntry(const QString &label, MediaSource source);
};

// Asks for the source in a bottom sheet over context's navigator, then picks one photo from it
// with media (at most kMaxWidth wide, quality kImageQuality) named under uid's uploads and dated
// by clock. Absent when the sheet is closed without a choice or nothing is picked.
QCoro::Task<std::optional<QList<SelectedFile>>> selectMediaWithSourceBottomSheet(
    QWidget *context, media::Media *media, const Clock *clock, QString uid);

} // namespace ivra::shell
