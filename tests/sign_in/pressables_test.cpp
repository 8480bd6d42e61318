/*
 * Runs the shared PressableTest checks on the provider button in its dark and light forms, each
 * built in the window the suite passes in.
 */
#include "ui_kit/kit/pressable_suite.h"

#include <sign_in/provider_button.h>

namespace ivra::kit::test {
namespace {

QWidget *providerButton(QWidget *window, bool dark, std::function<void()> onTap)
{
    // The label follows dark, and kSignInCases repeats both labels as plain text, so a wording
    // changed here has to change in the table too.
    auto *button = new sign_in::IvraProviderButton(window,
        { .label = dark ? QStringLiteral("Sign in with Apple") : QStringLiteral("Continue with Google"),
            .dark = dark,
            .onTap = std::move(onTap) });
    button->setGeometry(10, 60, 360, sign_in::IvraProviderButton::kHeight);
    button->show();
    return button;
}

const PressableCase kSignInCases[] = {
    { "DarkProvider",
        [](QWidget *window, std::function<void()> onTap) { return providerButton(window, true, std::move(onTap)); },
        QStringLiteral("Sign in with Apple"), std::nullopt },
    { "LightProvider",
        [](QWidget *window, std::function<void()> onTap) { return providerButton(window, false, std::move(onTap)); },
        QStringLiteral("Continue with Google"), std::nullopt },
};

INSTANTIATE_TEST_SUITE_P(SignIn, PressableTest, ::testing::ValuesIn(kSignInCases), pressableCaseName);

} // namespace
} // namespace ivra::kit::test
