// While the tutor answers, the server writes the lesson's steps into the live-lesson document as
// JSON texts: any document reads into a lesson within the caps, or into none when it belongs to
// another request, never a crash.
#include "fuzz_check.h"

#include <whiteboard/api/lesson.h>
#include <whiteboard/engine/render/lesson_limits.h>

#include <core/value.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    using namespace ivra::whiteboard;
    const std::optional<Value> json
        = Value::parseJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!json || !json->isMap())
        return 0;
    const ValueMap &document = json->toMap();
    const Value id = document.value(QStringLiteral("liveId"));
    fuzzCheck(!Lesson::fromLiveDocument(document, id.toString() + QStringLiteral("-other")));
    const std::optional<Lesson> lesson = Lesson::fromLiveDocument(document, id.toString());
    fuzzCheck(lesson.has_value() == id.isString());
    if (!lesson)
        return 0;
    fuzzCheck(lesson->steps.size() <= size_t(kMaxSteps) && lesson->title.size() <= kMaxTextLength);
    for (const LessonStep &step : lesson->steps)
        fuzzCheck(step.blocks.size() <= size_t(kMaxBlocksPerStep) && step.say.size() <= kMaxTextLength);
    return 0;
}
