#pragma once

class QWidget;

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::sign_in {

// The sign-in page's hero: the emblem growing and fading in, the mode's title and subtitle,
// centred in the narrow layout and at the leading edge in the wide one.
// glows: of what holds the hero, with room around it, which paints the emblem's glow.
[[nodiscard]] QWidget *makeAuthHero(kit::HeldShadows &glows, bool signUp, bool wide);

// The wide layout's benefit rows, appearing one after another, then the social-proof line.
[[nodiscard]] QWidget *makeAuthBenefits();

} // namespace ivra::sign_in
