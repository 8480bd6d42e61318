#pragma once

class QWidget;

namespace ivra::shell {

// The signed-out start page at "/": the sign-in page in sign-in mode until the onboarding flow
// is built.
[[nodiscard]] QWidget *signInStandInPage();

} // namespace ivra::shell
