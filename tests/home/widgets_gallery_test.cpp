#include "home_fixture.h"
#include "support/text_fit.h"

#include <home/widgets_sheet/widget_previews.h>
#include <home/widgets_sheet/widgets_sheet.h>

#include <i18n/text_pick.h>

#include <ui/layout/app_direction.h>
#include <ui/text/app_fonts.h>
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

// At a phone's width (the sheet in a window of 400 and 430), in every language of the app, the
// previews' own texts show whole: a long word takes a smaller size, the photo preview's title a
// second line. Only the student's texts (the sample question here) may end in an ellipsis.
TEST_F(WidgetsGalleryTest, ThePreviewsOwnTextsShowWholeAtAPhonesWidthInEveryLanguage)
{
    ui::registerAppFonts();
    const base::FFAppState state;
    const char *const keys[] = { "streak", "kept", "snap", "snap2", "solve", "record", "cards", "tutor", "card",
        "reveal", "hi0", "keptShort", "unit" };
    for (const char *code : { "en", "ar", "es", "fr", "hi", "zh", "tr", "de" }) {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(code)));
        ui::setAppDirection(i18n::ivraIsAr() ? Qt::RightToLeft : Qt::LeftToRight);
        QStringList own;
        for (const char *key : keys)
            own << IvraHomeWidgets::text(QString::fromLatin1(key));
        for (const int window : { 400, 430 }) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(window));
            WidgetsGallery gallery(nullptr, state, std::nullopt, false, *fakeDevice, *fakeClock);
            // The sheet's insets and its scroll bar.
            const int width = window - 44;
            gallery.resize(width, gallery.heightForWidth(width));
            gallery.show();
            for (WidgetPreview *preview : gallery.previews()) {
                for (const ivra::test::TextRun &run : ivra::test::textRuns(preview)) {
                    const qsizetype ellipsis = run.text.indexOf(QChar(0x2026));
                    const QString start = run.text.left(ellipsis).trimmed();
                    if (ellipsis < 0 || start.isEmpty())
                        continue;
                    EXPECT_FALSE(std::any_of(
                        own.begin(), own.end(), [&](const QString &text) { return text.startsWith(start); }))
                        << "cut: " << run.text.toStdString();
                }
            }
            const QString faults = ivra::test::describeTextFaults(&gallery);
            EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
        }
    }
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    ui::setAppDirection(Qt::LeftToRight);
}

} // namespace
