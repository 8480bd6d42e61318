/*
 * Logs the extensions of a pick request, then answers with the next scripted outcome.
 */
#include "fake_file_picker.h"

namespace ivra::media {

QCoro::Task<Result<std::optional<PickedFile>>> FakeFilePicker::pickFile(QStringList allowedExtensions)
{
    m_requests.push_back(allowedExtensions);
    co_return m_picks.next();
}

} // namespace ivra::media
