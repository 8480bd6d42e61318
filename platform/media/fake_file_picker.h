#pragma once

#include "file_picker.h"
#include "scripted_picks.h"

#include <deque>
#include <vector>

namespace ivra::media {

// Answers each pick with the next scripted outcome (picks()); records the allowed extensions
// of every request. Save requests are answered from their own queue (enqueueSave()) and
// cancelled once it runs out.
class FakeFilePicker final : public FilePicker {
public:
    using SaveOutcome = Result<std::optional<QString>>;
    struct SaveRequest {
        QString suggestedName;
        QStringList allowedExtensions;
    };

    [[nodiscard]] ScriptedPicks &picks() { return m_picks; }
    [[nodiscard]] const std::vector<QStringList> &requests() const { return m_requests; }
    void enqueueSave(SaveOutcome outcome) { m_saves.push_back(std::move(outcome)); }
    [[nodiscard]] const std::vector<SaveRequest> &saveRequests() const { return m_saveRequests; }

    QCoro::Task<Result<std::optional<PickedFile>>> pickFile(QStringList allowedExtensions) override;
    // The next scripted file's path; its bytes are not used.
    QCoro::Task<Result<std::optional<QString>>> choosePath(QStringList allowedExtensions) override;
    QCoro::Task<SaveOutcome> pickSavePath(QString suggestedName, QStringList allowedExtensions) override;

private:
    ScriptedPicks m_picks;
    std::vector<QStringList> m_requests;
    std::deque<SaveOutcome> m_saves;
    std::vector<SaveRequest> m_saveRequests;
};

} // namespace ivra::media
