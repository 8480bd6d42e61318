#pragma once

#include <core/error.h>
#include <firebase/firebase_app.h>

#include <QPointer>

namespace ivra::backend {

// The Firebase app a backend call runs on, handed in by whoever starts the call; its services
// are reached through it at each step rather than kept. Guarded, because tests close and reopen
// the app: a call still suspended then ends with appClosed() instead of reaching a closed service.
using AppHandle = QPointer<firebase::FirebaseApp>;

// What a call answers when its app closed before it finished.
[[nodiscard]] inline Error appClosed()
{
    return Error { codes::kAppDeleted, QStringLiteral("The app's services were closed."), {} };
}

} // namespace ivra::backend
