// A live generation document is written by the server while it makes a quiz or a card set: any
// JSON object reads into a document the live page can show. The first byte picks quiz or cards.
#include "fuzz_check.h"

#include <study_sets/engine/live_protocol.h>

#include <core/value.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    if (size == 0)
        return 0;
    const std::optional<Value> json = Value::parseJson(afterFirstByte(data, size));
    if (!json)
        return 0;
    (void)study::LiveProtocol::answerError(*json);
    if (!json->isMap())
        return 0;
    const bool quiz = data[0] & 1;
    const study::LiveDocument doc = study::LiveProtocol::read(json->toMap(), quiz);
    fuzzCheck(doc.made >= 0 && (!quiz || doc.made == doc.questions.size()));
    fuzzCheck(!doc.target || (*doc.target >= 0 && *doc.target <= 1'000'000'000));
    return 0;
}
