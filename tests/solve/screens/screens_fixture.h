#pragma once

#include "i18n/use_locale.h"
#include "support/fake_services.h"
#include "ui/navigation/ui_test_support.h"

#include <solve/screens/screen_frame.h>
#include <solve/screens/solve_widgets.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/kit/round_icon.h>

#include <base/app_state.h>

#include <core/clock.h>
#include <core/preferences.h>

#include <firebase/firebase_app.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <QLabel>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace ivra::solve::test {

inline void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    ui::test::settle();
}

// The texts a widget tree shows in labels and rich texts, in creation order.
inline QStringList shownTexts(const QWidget *root)
{
    QStringList texts;
    for (const QWidget *child : root->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<const QLabel *>(child);
            label && !label->text().isEmpty() && !dynamic_cast<const kit::IvraRichText *>(label->parentWidget()))
            texts << label->text();
        if (auto *rich = dynamic_cast<const kit::IvraRichText *>(child))
            texts << rich->text();
    }
    return texts;
}

// The rich texts under root (kit::IvraRichText has no meta-object of its own, so findChildren
// cannot tell it from other widgets).
inline qsizetype richTextCount(const QWidget *root)
{
    const auto children = root->findChildren<QWidget *>();
    return std::count_if(children.begin(), children.end(),
        [](const QWidget *w) { return dynamic_cast<const kit::IvraRichText *>(w) != nullptr; });
}

// The frame's card with that title; nullptr when there is none.
inline SolveCard *card(const SolveScreenFrame *frame, const QString &title)
{
    for (SolveCard *c : frame->findChildren<SolveCard *>())
        if (c->title() == title && c->isVisible())
            return c;
    return nullptr;
}

// A phone-sized window with a navigator, a messenger, fake devices, virtual time and an
// embedded cloud project in a temporary folder; the screen under test goes on the first route.
class ScreensTest : public LocaleTest {
protected:
    void SetUp() override
    {
        qunsetenv("IVRA_FUNCTIONS_URL");
        navigator = ui::test::showNavigator(window);
    }
    void TearDown() override
    {
        delete navigator;
        qunsetenv("IVRA_FUNCTIONS_URL");
        LocaleTest::TearDown();
    }

    // Shows screen as the navigator's page and lets its entrance finish.
    template <typename Screen> Screen *host(Screen *screen)
    {
        navigator->pushRoute(screen, {});
        ui::test::advance(*clock, 2000);
        return screen;
    }

    // The app whose functions the screens translate with.
    [[nodiscard]] static backend::AppHandle app() { return &ivra::test::FakeServices::firebase(); }
    // The text of the snack bar on screen, empty when none.
    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    ivra::test::FakeServices services;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    base::FFAppState state; // the screens': the language translated into
};

} // namespace ivra::solve::test
