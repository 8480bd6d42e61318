#pragma once

#include <QString>

namespace ivra::chat {

// The text one streamed event adds: its data's "choices"[0]."delta"."content"; empty for data
// that is not JSON, nests too deep, or has another shape (the final "[DONE]" among them).
// Read as the JSON is scanned, without building its value: a reply comes as tens of thousands
// of such events.
[[nodiscard]] QString ivraChatDelta(const QString &data);

} // namespace ivra::chat
