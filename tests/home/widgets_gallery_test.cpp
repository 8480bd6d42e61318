#include "home_fixture.h"

#include <home/widgets_sheet/widgets_sheet.h>

#include <ui_kit/kit/pressable.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class WidgetsGalleryTest : public HomeTest { };

TEST_F(WidgetsGalleryTest, TheGalleryAddsEachWidgetWhereTheProgramCan)
{
    const auto addChips = [](const WidgetsGallery &gallery) {
        QList<kit::IvraPressable *> chips = gallery.findChildren<kit::IvraPressable *>();
        chips.removeIf([](const kit::IvraPressable *chip) { return chip->accessibleName() != u"Add"; });
        return chips;
    };
    const base::FFAppState state;
    EXPECT_FALSE(IvraHomeWidgets::canPin(fakeDevice->homeWidgets()));
    EXPECT_TRUE(addChips(WidgetsGallery(nullptr, state, std::nullopt, false, *fakeDevice, *fakeClock)).isEmpty())
        << "no widget program, no chips";

    fakeDevice->fakeHomeWidgets().setCanPin(true);
    EXPECT_TRUE(IvraHomeWidgets::canPin(fakeDevice->homeWidgets()));
    const WidgetsGallery gallery(nullptr, state, std::nullopt, true, *fakeDevice, *fakeClock);
    const QList<kit::IvraPressable *> chips = addChips(gallery);
    ASSERT_EQ(chips.size(), 4);
    for (kit::IvraPressable *chip : chips)
        chip->click();
    // Each in the size of its preview: streak and snap square, study and card wide.
    EXPECT_EQ(fakeDevice->fakeHomeWidgets().calls(),
        (QStringList {
            "pinWidget(streak small)", "pinWidget(snap small)", "pinWidget(study medium)", "pinWidget(card medium)" }));
}

} // namespace
