#pragma once

class QWidget;

namespace ivra::sign_in {

// The sign-in page's hero: the emblem growing and fading in, the mode's title and subtitle,
// centred in the narrow layout and at the leading edge in the wide one.
[[nodiscard]] QWidget *makeAuthHero(bool signUp, bool wide);

// The wide layout's benefit rows, appearing one after another, then the social-proof line.
[[nodiscard]] QWidget *makeAuthBenefits();

} // namespace ivra::sign_in
