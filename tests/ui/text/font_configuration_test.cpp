/*
 * Compares the app's own loading of the fontconfig setup with fontconfig's standard one. Both
 * configurations are loaded side by side, then compared by the rule files read, the font files
 * found and the font matched for sample patterns.
 */
#include <ui/text/font_configuration.h>

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

// A set, so the order in which files were read does not count.
std::set<std::string> configFiles(FcConfig *config)
{
    std::set<std::string> files;
    FcStrList *list = FcConfigGetConfigFiles(config);
    while (const FcChar8 *file = FcStrListNext(list))
        files.insert(reinterpret_cast<const char *>(file));
    // Frees the list; the strings were copied before.
    FcStrListDone(list);
    return files;
}

std::set<std::string> fontFiles(FcConfig *config)
{
    std::set<std::string> files;
    // The font set belongs to the configuration and must not be freed here. It may be null, which
    // the loop condition covers.
    const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<const char *>(file));
    }
    return files;
}

// The file fontconfig picks for a pattern, as Qt asks for a fallback.
std::string bestFile(FcConfig *config, const char *pattern)
{
    FcPattern *wanted = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern));
    // Matching expects a pattern completed first by the configuration's rules and then by the
    // defaults, in this order.
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, wanted, &result);
    FcPatternDestroy(wanted);
    std::string file;
    FcChar8 *path = nullptr;
    // The path points into the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char *>(path);
    if (match)
        FcPatternDestroy(match);
    return file;
}

// Without the templates, the same rules and fonts: every script the app shows falls back on
// the font FcInit()'s configuration picks.
TEST(FontConfigurationTest, LoadsWhatFcInitLoads)
{
    const Config ours(loadSystemFontConfiguration(), &FcConfigDestroy);
    const Config theirs(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    ASSERT_TRUE(ours);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(configFiles(ours.get()), configFiles(theirs.get()));
    EXPECT_FALSE(fontFiles(ours.get()).empty());
    EXPECT_EQ(fontFiles(ours.get()), fontFiles(theirs.get()));
    for (const char *pattern : { "sans-serif:lang=en", "sans-serif:lang=hi", "sans-serif:lang=zh-tw",
             "sans-serif:lang=ar", "Noto Color Emoji", "monospace", "serif:bold" }) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(bestFile(ours.get(), pattern), bestFile(theirs.get(), pattern));
    }
}

} // namespace
} // namespace ivra::ui
