#pragma once

#include "share_sheet.h"

namespace ivra::ui {

// A desktop has no share sheet; "sharing" saves a copy wherever the user picks in a save dialog.
class DesktopShareSheet final : public ShareSheet {
public:
    QCoro::Task<Result<ShareStatus>> shareText(QString text, QString subject = {}) override;
    QCoro::Task<Result<ShareStatus>> shareFile(QString path, QString mimeType = {}) override;
};

} // namespace ivra::ui
