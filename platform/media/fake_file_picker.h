#pragma once

#include "file_picker.h"
#include "scripted_picks.h"

#include <vector>

namespace ivra::media {

// Answers each pick with the next scripted outcome (picks()); records the allowed extensions
// of every request.
class FakeFilePicker final : public FilePicker {
public:
    [[nodiscard]] ScriptedPicks &picks() { return m_picks; }
    [[nodiscard]] const std::vector<QStringList> &requests() const { return m_requests; }

    QCoro::Task<Result<std::optional<PickedFile>>> pickFile(QStringList allowedExtensions) override;
    // The next scripted file's path; its bytes are not used.
    QCoro::Task<Result<std::optional<QString>>> choosePath(QStringList allowedExtensions) override;

private:
    ScriptedPicks m_picks;
    std::vector<QStringList> m_requests;
};

} // namespace ivra::media
