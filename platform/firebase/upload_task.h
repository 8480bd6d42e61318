#pragma once

#include "storage_metadata.h"

#include <core/error.h>
#include <core/stream.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace ivra::firebase {

enum class TaskState { running, success, error };

struct TaskSnapshot {
    qint64 bytesTransferred = 0;
    qint64 totalBytes = 0;
    TaskState state = TaskState::running;
    std::optional<FullMetadata> metadata; // once the upload succeeded
};

// A running upload: progress events as the bytes are written, then its outcome. The writing
// starts on the next turn of the event loop, so listeners attached right after putData hear
// every event.
class UploadTask {
public:
    struct State {
        StreamController<TaskSnapshot> events;
        StreamController<TaskSnapshot> finished;
        TaskSnapshot snapshot;
        std::optional<Result<TaskSnapshot>> outcome;

        // Ends the task: the last event, then both streams close.
        void finish(Result<TaskSnapshot> result);
    };

    explicit UploadTask(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }
    // A task that failed before it started.
    [[nodiscard]] static UploadTask failed(qint64 totalBytes, Error error);

    // Running snapshots with the bytes written so far, then the success snapshot or an error.
    [[nodiscard]] Stream<TaskSnapshot> snapshotEvents() const { return m_state->events.stream(); }
    [[nodiscard]] const TaskSnapshot &snapshot() const { return m_state->snapshot; }
    // Completes with the success snapshot (carrying the stored metadata) or the error.
    [[nodiscard]] QCoro::Task<Result<TaskSnapshot>> result() const;

private:
    std::shared_ptr<State> m_state;
};

} // namespace ivra::firebase
