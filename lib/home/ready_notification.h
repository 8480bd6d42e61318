#pragma once

#include <core/value.h>

class QWidget;

namespace ivra::home {

// A tapped notification that says a quiz, a flashcard set or a whiteboard lesson is ready opens
// that result. True when the data was such a notification and it was handled; false when the
// caller goes on with its own routing (no context, an unknown kind, or no usable id).
bool ivraOpenReadyNotification(QWidget *context, const ValueMap &data);

} // namespace ivra::home
