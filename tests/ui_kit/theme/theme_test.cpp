/*
 * Pins the theme's colours, text styles, font override and saved mode to fixed values. The tables
 * hold pointers to the theme's getters, so one loop can call each getter and compare it with its
 * row. Brightness and locale are set through free functions and reach the theme without being
 * passed to it, so a test that changes them affects what later calls return, and the fixture puts
 * the brightness back. Saving a mode takes effect only after the preferences have been handed to
 * the theme.
 */
#include "i18n/use_locale.h"
#include "support/qt_printers.h"

#include <core/preferences.h>
#include <ui_kit/theme/dark_mode_theme.h>
#include <ui_kit/theme/light_mode_theme.h>
#include <ui_kit/theme/status_bar.h>
#include <ui_kit/theme/text_style_override.h>
#include <ui_kit/theme/theme.h>
#include <ui_kit/theme/typography.h>

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::kit;

namespace {

// The base class looks after the locale; this one adds the brightness.
class ThemeTest : public LocaleTest {
protected:
    void TearDown() override
    {
        // Needed because the dark setting would outlive the test, and the text colours expected
        // elsewhere here are those of the light theme.
        setThemeBrightness(Brightness::Light);
        LocaleTest::TearDown();
    }
};

// Checks the two themes as objects first, then which of them the app uses as the brightness
// changes.
TEST_F(ThemeTest, LightAndDarkColours)
{
    struct Case {
        const char *name;
        QColor (FlutterFlowTheme::*get)() const;
        // Written as 0xAARRGGBB: 0x4C4B39EF has an alpha of 0x4C, 76 of 255, or about 30 %.
        QRgb light;
        QRgb dark;
    };
    const Case cases[] = {
        { "primary", &FlutterFlowTheme::primary, 0xFF1A237E, 0xFF262D34 },
        { "secondary", &FlutterFlowTheme::secondary, 0xFF3949AB, 0xB2262D34 },
        { "tertiary", &FlutterFlowTheme::tertiary, 0xFF3949AB, 0xFFF1F4F8 },
        { "alternate", &FlutterFlowTheme::alternate, 0xFFE0E3E7, 0xFF262D34 },
        { "primaryText", &FlutterFlowTheme::primaryText, 0xFF14181B, 0xFFFFFFFF },
        { "secondaryText", &FlutterFlowTheme::secondaryText, 0xFF57636C, 0xFF95A1AC },
        { "primaryBackground", &FlutterFlowTheme::primaryBackground, 0xFFFFFFFF, 0xFF1D2428 },
        { "secondaryBackground", &FlutterFlowTheme::secondaryBackground, 0xFFF1F4F8, 0xFF14181B },
        { "accent1", &FlutterFlowTheme::accent1, 0x4C4B39EF, 0x4C181818 },
        { "accent2", &FlutterFlowTheme::accent2, 0xFF507583, 0xFFA3D0E3 },
        { "accent3", &FlutterFlowTheme::accent3, 0xFFE0E3E7, 0xFF57636C },
        { "accent4", &FlutterFlowTheme::accent4, 0xCCFFFFFF, 0xB2262D34 },
        { "success", &FlutterFlowTheme::success, 0x4C4B39EF, 0xFF6B6B6B },
        { "warning", &FlutterFlowTheme::warning, 0xFFFFFFFF, 0xB2404B56 },
        { "error", &FlutterFlowTheme::error, 0xFF000000, 0xFF000000 },
        { "info", &FlutterFlowTheme::info, 0xFFFFFFFF, 0xFFFFFFFF },
    };
    // Built directly, so the table does not depend on the brightness in force.
    const LightModeTheme light;
    const DarkModeTheme dark;
    for (const Case &c : cases) {
        // rgba() keeps the alpha, which rgb() would replace with full opacity; several rows are
        // translucent.
        EXPECT_EQ((light.*c.get)().rgba(), c.light) << c.name;
        EXPECT_EQ((dark.*c.get)().rgba(), c.dark) << c.name;
    }
    // Nothing in this test has set the brightness yet, so this relies on light being in force at
    // the start.
    EXPECT_EQ(FlutterFlowTheme::of().primary().rgba(), 0xFF1A237Eu) << "the app runs light";
    setThemeBrightness(Brightness::Dark);
    EXPECT_EQ(FlutterFlowTheme::of().primary().rgba(), 0xFF262D34u);
    // Comes after the switch to dark, since the status bar is expected to follow the brightness in
    // force at the call.
    fixStatusBarOniOS16AndBelow();
    EXPECT_EQ(appliedStatusBarBrightness(), Brightness::Dark);
}

TEST_F(ThemeTest, TypographyAndTheArabicAppFont)
{
    struct Case {
        const char *name;
        IvraTextStyle (FlutterFlowTheme::*get)() const;
        // True for the styles that change family in Arabic: titleMedium goes from Outfit to
        // Tajawal, while displayLarge stays Outfit in both locales.
        bool appFont;
        int size;
        int weight;
        QRgb colour;
    };
    // The first two are the light theme's primaryText and secondaryText, so the table holds only
    // while the app runs light.
    const QRgb text = 0xFF14181B;
    const QRgb secondary = 0xFF57636C;
    const QRgb white = 0xFFFFFFFF;
    const Case cases[] = {
        { "displayLarge", &FlutterFlowTheme::displayLarge, false, 64, 400, text },
        { "displayMedium", &FlutterFlowTheme::displayMedium, false, 44, 400, text },
        { "displaySmall", &FlutterFlowTheme::displaySmall, false, 36, 600, text },
        { "headlineLarge", &FlutterFlowTheme::headlineLarge, false, 32, 600, text },
        { "headlineMedium", &FlutterFlowTheme::headlineMedium, false, 24, 400, text },
        { "headlineSmall", &FlutterFlowTheme::headlineSmall, false, 24, 500, text },
        { "titleLarge", &FlutterFlowTheme::titleLarge, false, 22, 500, text },
        { "titleMedium", &FlutterFlowTheme::titleMedium, true, 18, 400, white },
        { "titleSmall", &FlutterFlowTheme::titleSmall, true, 16, 500, white },
        { "labelLarge", &FlutterFlowTheme::labelLarge, true, 16, 400, secondary },
        { "labelMedium", &FlutterFlowTheme::labelMedium, true, 14, 400, secondary },
        { "labelSmall", &FlutterFlowTheme::labelSmall, true, 12, 400, secondary },
        { "bodyLarge", &FlutterFlowTheme::bodyLarge, true, 16, 400, text },
        { "bodyMedium", &FlutterFlowTheme::bodyMedium, true, 14, 400, text },
        { "bodySmall", &FlutterFlowTheme::bodySmall, true, 12, 400, text },
    };
    // Fetched once, before the locale changes, so the getters have to look at the locale on every
    // call.
    const FlutterFlowTheme &theme = FlutterFlowTheme::of();
    for (const char *locale : { "en", "ar" }) {
        useLocale(QString::fromLatin1(locale));
        const bool arabic = QByteArray(locale) == "ar";
        for (const Case &c : cases) {
            const IvraTextStyle style = (theme.*c.get)();
            const QString family = c.appFont && arabic ? QStringLiteral("Tajawal") : QStringLiteral("Outfit");
            EXPECT_EQ(style.font.family(), family) << c.name << " " << locale;
            EXPECT_EQ(style.fontSize, c.size) << c.name;
            // Font weights in Qt 6 run on the same scale as the table, with 400 as Normal and 600
            // as DemiBold.
            EXPECT_EQ(style.font.weight(), c.weight) << c.name;
            EXPECT_EQ(style.color.rgba(), c.colour) << c.name;
        }
    }
}

TEST_F(ThemeTest, OverrideSwapsTheDefaultFamilyAndAlwaysClearsLetterSpacing)
{
    IvraTextStyle readex;
    readex.font.setFamily(QStringLiteral("Readex Pro"));
    // Starts from a spacing that is not zero, so that clearing it can be seen.
    readex.font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    readex.fontSize = 14;
    readex.color = Qt::red;

    // The name is legal for a function: override is a keyword only after a member function's
    // declarator. With no changes passed, the colour stays, yet the family and the letter spacing
    // are still replaced.
    const IvraTextStyle kept = override(readex);
    EXPECT_EQ(kept.font.family(), QStringLiteral("Outfit"));
    EXPECT_EQ(kept.color, QColor(Qt::red));
    EXPECT_EQ(kept.font.letterSpacing(), 0);

    useLocale(QStringLiteral("ar"));
    // The same input now gives the Arabic family, and the fields named here replace those of the
    // style.
    const IvraTextStyle changed = override(readex,
        { .color = Qt::blue,
            .fontSize = 20,
            .fontWeight = 700,
            .decoration = TextDecoration::Underline,
            .lineHeight = 1.4 });
    EXPECT_EQ(changed.font.family(), QStringLiteral("Tajawal"));
    EXPECT_EQ(changed.color, QColor(Qt::blue));
    EXPECT_EQ(changed.fontSize, 20);
    EXPECT_EQ(changed.font.weight(), QFont::Bold);
    EXPECT_TRUE(changed.font.underline());
    EXPECT_EQ(changed.height, 1.4);

    // The locale is still Arabic, so a swap would show as Tajawal; a family other than Readex Pro
    // has to come through unchanged.
    IvraTextStyle outfit = FlutterFlowTheme::of().displaySmall();
    EXPECT_EQ(override(outfit, { .fontSize = 30 }).font.family(), QStringLiteral("Outfit")) << "only Readex Pro swaps";
}

TEST_F(ThemeTest, ThemeModeIsSavedOnceThePreferencesAreOpen)
{
    // Declared before the preferences, so the directory is removed only after they are destroyed.
    QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.json")));
    // The store exists but the theme has not been given it, so this save must leave no trace in
    // it.
    FlutterFlowTheme::saveThemeMode(ThemeMode::Dark);
    EXPECT_FALSE(prefs.contains(kThemeModeKey)) << "not open yet";

    // Blocks until the coroutine has finished; the saves below need the theme to have its store.
    QCoro::waitFor(FlutterFlowTheme::initialize(&prefs));
    // Three modes fit one boolean key: false is light, true is dark, and a missing key is the
    // system's choice.
    FlutterFlowTheme::saveThemeMode(ThemeMode::Light);
    EXPECT_EQ(prefs.getBool(kThemeModeKey), false);
    FlutterFlowTheme::saveThemeMode(ThemeMode::Dark);
    EXPECT_EQ(prefs.getBool(kThemeModeKey), true);
    // Follows the dark save on purpose: the key exists at this point, so its absence afterwards
    // proves a removal.
    FlutterFlowTheme::saveThemeMode(ThemeMode::System);
    EXPECT_FALSE(prefs.contains(kThemeModeKey));
}

} // namespace
