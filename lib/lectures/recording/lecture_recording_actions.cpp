/*
 * Forwards the recording sheet's actions to the one shared recording service and awaits each call,
 * so a caller continues only after the service's task has finished and receives its result, if
 * any, unchanged.
 */
#include "lecture_recording_actions.h"

#include "lecture_recording_service.h"

namespace ivra::lectures {

QCoro::Task<Result<void>> startContinuousLectureRecording(firebase::DocumentRef lectureRef)
{
    co_return co_await LectureRecordingService::instance().start(std::move(lectureRef));
}

QCoro::Task<> pauseContinuousLectureRecording()
{
    co_await LectureRecordingService::instance().pause();
}

QCoro::Task<> resumeContinuousLectureRecording()
{
    co_await LectureRecordingService::instance().resume();
}

QCoro::Task<int> stopContinuousLectureRecording()
{
    co_return co_await LectureRecordingService::instance().stop();
}

} // namespace ivra::lectures
