#pragma once

class QNetworkAccessManager;

namespace ivra::firebase {

// The one network access manager of the cloud layer, owned by the application object.
[[nodiscard]] QNetworkAccessManager &sharedNetworkAccess();

} // namespace ivra::firebase
