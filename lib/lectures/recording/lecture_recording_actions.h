#pragma once

#include <firebase/firestore/document_ref.h>

#include <core/error.h>

#include <qcoro/qcorotask.h>

namespace ivra::lectures {

// The recording sheet's actions on LectureRecordingService::instance().
QCoro::Task<Result<void>> startContinuousLectureRecording(firebase::DocumentRef lectureRef);
QCoro::Task<> pauseContinuousLectureRecording();
QCoro::Task<> resumeContinuousLectureRecording();
// The number of chunks left in the spool for a later upload.
QCoro::Task<int> stopContinuousLectureRecording();

} // namespace ivra::lectures
