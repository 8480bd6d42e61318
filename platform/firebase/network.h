#pragma once

class QNetworkAccessManager;

namespace ivra::firebase {

// The one network access manager of the cloud layer, owned by the application object.
[[nodiscard]] QNetworkAccessManager &sharedNetworkAccess();

// Aborts every request still running, so the tasks awaiting them end with an error now. A reply
// the manager deletes at exit never reports finished, and its awaiting task would never resume.
void abortNetworkRequests();

} // namespace ivra::firebase
