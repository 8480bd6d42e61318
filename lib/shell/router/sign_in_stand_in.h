#pragma once

class QWidget;

namespace ivra::shell {

// The signed-out start page at "/" and at "welcomepage1Copy": the sign-in page in sign-in mode
// until the onboarding flow is built. Both routes build it through here, so swapping the flow
// in is one edit.
[[nodiscard]] QWidget *signInStandInPage();

} // namespace ivra::shell
