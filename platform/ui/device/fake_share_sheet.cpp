/*
 * Records each share, then completes with the one scripted answer that text and file shares have
 * in common.
 */
#include "fake_share_sheet.h"

namespace ivra::ui {

Result<ShareStatus> FakeShareSheet::answer() const
{
    // A set failure wins over the status until it is cleared.
    if (m_failure)
        return *m_failure;
    return m_answer;
}

QCoro::Task<Result<ShareStatus>> FakeShareSheet::shareText(QString text, QString subject)
{
    m_shared.push_back({ std::move(text), std::move(subject), false });
    co_return answer();
}

QCoro::Task<Result<ShareStatus>> FakeShareSheet::shareFile(QString path, QString mimeType)
{
    m_shared.push_back({ std::move(path), std::move(mimeType), true });
    co_return answer();
}

} // namespace ivra::ui
