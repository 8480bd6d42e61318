#pragma once

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

enum class ShareStatus { Success, Dismissed };

// Hands text or a file to the user's choice of destination. A platform failure is an Error;
// the user closing the sheet is Dismissed.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QCoro::Task<Result<ShareStatus>> shareText(QString text, QString subject = {}) = 0;
    virtual QCoro::Task<Result<ShareStatus>> shareFile(QString path, QString mimeType = {}) = 0;
};

} // namespace ivra::ui
