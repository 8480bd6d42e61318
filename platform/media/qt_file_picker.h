/*
 * Declares the picker that offers a file with its bytes, a path alone, or a path to save to, each
 * as a task awaiting a dialog.
 */
#pragma once

#include "file_picker.h"

namespace ivra::media {

// The desktop's open and save dialogs.
class QtFilePicker final : public FilePicker {
public:
    QCoro::Task<Result<std::optional<PickedFile>>> pickFile(QStringList allowedExtensions) override;
    QCoro::Task<Result<std::optional<QString>>> choosePath(QStringList allowedExtensions) override;
    QCoro::Task<Result<std::optional<QString>>> pickSavePath(
        QString suggestedName, QStringList allowedExtensions) override;
};

} // namespace ivra::media
