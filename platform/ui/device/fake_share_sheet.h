#pragma once

#include "share_sheet.h"

#include <optional>
#include <vector>

namespace ivra::ui {

class FakeShareSheet final : public ShareSheet {
public:
    struct Shared {
        QString text; // the text, or the file's path
        QString extra; // subject or media type
        bool isFile = false;
    };

    QCoro::Task<Result<ShareStatus>> shareText(QString text, QString subject = {}) override;
    QCoro::Task<Result<ShareStatus>> shareFile(QString path, QString mimeType = {}) override;

    // What the next shares answer: a status or, when set, an error.
    void setAnswer(ShareStatus status) { m_answer = status; }
    void setFailure(std::optional<Error> failure) { m_failure = std::move(failure); }
    [[nodiscard]] const std::vector<Shared> &shared() const { return m_shared; }

private:
    [[nodiscard]] Result<ShareStatus> answer() const;

    std::vector<Shared> m_shared;
    ShareStatus m_answer = ShareStatus::Success;
    std::optional<Error> m_failure;
};

} // namespace ivra::ui
