#pragma once

#include "share_sheet.h"

#include <functional>

namespace ivra::ui {

// Where to save a copy, asked starting from the suggested file name; empty when cancelled.
using AskSavePath = std::function<QCoro::Task<QString>(QString suggestedName)>;

// A desktop has no share sheet; "sharing" saves a copy wherever the user picks in a save dialog.
// The dialog is a widget, so the app installs it (the media layer's save dialog); until then a
// share is dismissed.
class DesktopShareSheet final : public ShareSheet {
public:
    static void setAskSavePath(AskSavePath ask);

    QCoro::Task<Result<ShareStatus>> shareText(QString text, QString subject = {}) override;
    QCoro::Task<Result<ShareStatus>> shareFile(QString path, QString mimeType = {}) override;
};

} // namespace ivra::ui
