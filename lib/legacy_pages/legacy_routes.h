#pragma once

#include <shell/router/ff_route.h>

#include <QList>

namespace ivra::base {
class FFAppState;
}

namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Haptics;
class Permissions;
} // namespace ivra::ui

namespace ivra::legacy {

// The routes of the older onboarding questionnaire and its static and waiting pages, for the
// route table. The questionnaire keeps its answers in state; the pages' taps are felt with haptics;
// the tutorial video plays on media; the notifications page asks permissions.
[[nodiscard]] QList<shell::FFRoute> legacyRoutes(
    base::FFAppState &state, ui::Haptics &haptics, media::Media &media, ui::Permissions &permissions);

} // namespace ivra::legacy
