/*
 * Ends uploads and hands their outcome to whoever waits: finish() stores it in the shared State
 * before announcing it, so result() can read it after the streams have closed or wait for it
 * before.
 */
#include "upload_task.h"

namespace ivra::firebase {

namespace {
// Taken by value, so the State lives through the wait even if the UploadTask handles are gone.
QCoro::Task<Result<TaskSnapshot>> awaitOutcome(std::shared_ptr<UploadTask::State> state)
{
    if (state->outcome)
        co_return Result<TaskSnapshot>(*state->outcome); // copied: GCC 12 would move from it
    co_return co_await nextEvent(state->finished.stream());
}
} // namespace

void UploadTask::State::finish(Result<TaskSnapshot> result)
{
    outcome = result;
    if (result) {
        snapshot = *result;
        events.add(*result);
        finished.add(*result);
    } else {
        // The byte counts keep their last values.
        snapshot.state = TaskState::error;
        events.addError(result.error());
        finished.addError(result.error());
    }
    events.close();
    finished.close();
}

UploadTask UploadTask::failed(qint64 totalBytes, Error error)
{
    auto state = std::make_shared<State>();
    state->snapshot.totalBytes = totalBytes;
    state->finish(Result<TaskSnapshot>(std::move(error)));
    return UploadTask(state);
}

QCoro::Task<Result<TaskSnapshot>> UploadTask::result() const
{
    return awaitOutcome(m_state);
}

} // namespace ivra::firebase
