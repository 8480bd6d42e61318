#pragma once

#include <QString>

namespace ivra::kit {

// The file of an app asset named as the screens name it ("assets/images/x.png"): looked up in
// $IVRA_ASSET_DIR, then the source tree's assets folder (only for a program in the build tree),
// then <prefix>/share/ivraai/assets beside the binary. Empty when none of them has it.
[[nodiscard]] QString ivraAssetPath(const QString &asset);

} // namespace ivra::kit
