// The tutor's lesson arrives as JSON from the server: any text reads into a lesson within the
// caps, or into nothing, never a crash; a list reads as the blocks of one step.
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
    if (!json)
        return 0;
    if (json->isList()) {
        for (const Value &element : json->toList())
            (void)BoardBlock::fromJson(element);
        return 0;
    }
    const Lesson lesson = Lesson::fromJson(*json);
    fuzzCheck(lesson.steps.size() <= size_t(kMaxSteps) && lesson.title.size() <= kMaxTextLength);
    for (const LessonStep &step : lesson.steps)
        fuzzCheck(step.blocks.size() <= size_t(kMaxBlocksPerStep) && step.say.size() <= kMaxTextLength);
    return 0;
}
