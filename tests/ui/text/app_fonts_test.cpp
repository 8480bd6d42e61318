/*
 * Exercises the app's font registration and the cache of decoded fonts against the real fonts
 * folder, and where that folder is missing most tests skip themselves. Registration is judged by
 * the returned FontReport, by the families Qt's database then holds, by captured log lines, and by
 * which font really draws each glyph of a sample text. Registered fonts belong to the process, so
 * the test of the two-step start needs one in which no earlier test has registered them. The cache
 * tests work on a temporary folder, spoil its entries on disk and expect the same decoded bytes
 * back.
 */
#include <ui/text/app_fonts.h>
#include <ui/text/font_cache.h>
#include <ui/text/woff_font.h>

#include <core/log.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace ivra::ui;

namespace {

class AppFontsTest : public ::testing::Test {
protected:
    // Skipping here returns before registration and also keeps the test body from running, so a
    // test of this fixture can rely on m_report being filled.
    void SetUp() override
    {
        if (fontDirectory().isEmpty())
            GTEST_SKIP() << "Fonts folder missing (IVRA_FONT_DIR=" << qPrintable(qEnvironmentVariable("IVRA_FONT_DIR"))
                         << "); scripts/setup.sh installs it";
        m_report = registerAppFonts();
    }
    FontReport m_report;
};

// Runs where no font of the app is registered yet (ctest runs each test in its own process).
class AppFontsStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (fontDirectory().isEmpty())
            GTEST_SKIP() << "Fonts folder missing";
        // Kalam is not among the first-screen fonts, so finding it means a full registration has
        // already run here. The test's checks that certain families are still absent could not
        // hold then.
        if (QFontDatabase::families().contains(QStringLiteral("Kalam")))
            GTEST_SKIP() << "Fonts already registered in this process";
    }
};

// The font that actually sets each character of text in family at weight: "" for a character
// no font could draw.
QStringList fontsUsed(const QString &family, int weight, const QString &text)
{
    QFont font(family);
    font.setPixelSize(20);
    font.setWeight(QFont::Weight(weight));
    QTextLayout layout(text, font);
    // Fallback fonts are chosen while a line is laid out. One created line is therefore enough to
    // get glyph runs, and nothing has to be painted.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList used;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // The raw font is the one picked after fallback, not the one asked for. Arabic text asked
        // for in Tajawal at 400 thus gives "Tajawal (arabic)/400".
        const QString name = QStringLiteral("%1/%2").arg(run.rawFont().familyName()).arg(run.rawFont().weight());
        // Glyph 0 is a font's glyph for a missing character. Recording it as an empty string makes
        // a character without a font show up in the result and break the comparison.
        for (quint32 glyph : run.glyphIndexes())
            used << (glyph == 0 ? QString() : name);
    }
    // Runs come in text order and a font may return in several of them. Without duplicates and
    // sorted, the result depends only on which fonts were used.
    used.removeDuplicates();
    used.sort();
    return used;
}

TEST_F(AppFontsTest, EveryFamilyRegistersWithNothingMissing)
{
    EXPECT_TRUE(m_report.missingFiles.isEmpty()) << qPrintable(m_report.missingFiles.join(QLatin1Char('\n')));
    const QStringList families = QFontDatabase::families();
    for (const char *family : { "Outfit", "Tajawal", "Tajawal (arabic)", "Kalam", "Aref Ruqaa", "Aref Ruqaa (arabic)",
             "Readex Pro", "Readex Pro (arabic)", "Inter", "JetBrains Mono", "Roboto", "Material Icons",
             "Material Icons Outlined", "Material Icons Round", "Font Awesome 6 Free" }) {
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
        EXPECT_TRUE(m_report.families.contains(QLatin1String(family))) << family;
    }
}

// Each package splits a typeface into per-script files under one name; a family must still set
// every script the app writes in it, at the weight asked for.
TEST_F(AppFontsTest, OneFamilyNameSetsAllItsScripts)
{
    // The expected list must be written in the order fontsUsed() sorts it. A space sorts before a
    // slash, so "Tajawal (arabic)/400" stands before "Tajawal/400".
    struct Case {
        const char *family;
        int weight;
        const char *text;
        QStringList expected;
    };
    // Mixed texts force a switch of files within one family: in "ağ" the a comes from Kalam/300
    // and the ğ from Kalam (latin-ext)/300. "Straße" needs a single file, as does plain code text.
    const Case cases[] = {
        { "Tajawal", 400, "Ab 12 بيت", { "Tajawal (arabic)/400", "Tajawal/400" } },
        { "Tajawal", 700, "Ab بيت", { "Tajawal (arabic)/700", "Tajawal/700" } },
        { "Outfit", 400, "Öğrenci şu İstanbul", { "Outfit (latin-ext)/400", "Outfit/400" } },
        { "Readex Pro", 500, "x مرحبا", { "Readex Pro (arabic)/500", "Readex Pro/500" } },
        { "Aref Ruqaa", 700, "y مرحبا", { "Aref Ruqaa (arabic)/700", "Aref Ruqaa/700" } },
        { "Kalam", 300, "ağ", { "Kalam (latin-ext)/300", "Kalam/300" } },
        { "Inter", 900, "Straße", { "Inter/900" } },
        { "JetBrains Mono", 400, "x = 1;", { "JetBrains Mono/400" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(fontsUsed(QLatin1String(c.family), c.weight, QString::fromUtf8(c.text)), c.expected) << c.family;
}

TEST_F(AppFontsTest, ReportsAndLogsEachMissingFile)
{
    // Builds a folder with one incomplete package: the metadata of Kalam and its Latin files, less
    // one weight. Everything else the app registers is absent.
    QTemporaryDir dir;
    const QString from = m_report.directory + QStringLiteral("/node_modules/@fontsource/kalam");
    const QString to = dir.path() + QStringLiteral("/node_modules/@fontsource/kalam");
    ASSERT_TRUE(QDir().mkpath(to + QStringLiteral("/files")));
    ASSERT_TRUE(QFile::copy(from + QStringLiteral("/metadata.json"), to + QStringLiteral("/metadata.json")));
    // The digit after "latin-" keeps the extended files out: kalam-latin-300-normal.woff matches,
    // kalam-latin-ext-300-normal.woff does not.
    for (const QString &name :
        QDir(from + QStringLiteral("/files")).entryList({ QStringLiteral("kalam-latin-[0-9]*.woff") }))
        ASSERT_TRUE(QFile::copy(from + QStringLiteral("/files/") + name, to + QStringLiteral("/files/") + name));
    QFile::remove(to + QStringLiteral("/files/kalam-latin-700-normal.woff"));

    // The capture has to exist before the registration, or the lines written during it would be
    // missed.
    ivra::LogCapture logs;
    const FontReport report = registerFontsFrom(dir.path());

    // A family with some of its files missing still counts as registered, through the files that
    // are there.
    EXPECT_TRUE(report.families.contains(QStringLiteral("Kalam")));
    EXPECT_TRUE(report.missingFiles.contains(to + QStringLiteral("/files/kalam-latin-700-normal.woff")));
    EXPECT_TRUE(report.missingFiles.contains(to + QStringLiteral("/files/kalam-latin-ext-300-normal.woff")));
    // A package that is absent as a whole is reported by its metadata file, while the icon font is
    // reported by the font file itself.
    EXPECT_TRUE(
        report.missingFiles.contains(dir.path() + QStringLiteral("/node_modules/@fontsource/outfit/metadata.json")));
    EXPECT_TRUE(report.missingFiles.contains(
        dir.path() + QStringLiteral("/node_modules/material-icons/iconfont/material-icons.woff2")));
    // Ties the log to the report: one line for each missing file and no others.
    EXPECT_EQ(logs.lines().size(), report.missingFiles.size());
    EXPECT_TRUE(logs.contains(
        QStringLiteral("Font file missing: ") + to + QStringLiteral("/files/kalam-latin-700-normal.woff")));
}

TEST(AppFontsDirectoryTest, AFolderWithoutPackagesIsNoFontFolder)
{
    QTemporaryDir empty;
    ivra::LogCapture logs;
    const FontReport report = registerFontsFrom(empty.path());
    EXPECT_TRUE(report.directory.isEmpty());
    EXPECT_TRUE(report.families.isEmpty());
    // A folder that holds no packages gives a single line in the log, not one for each file that
    // could have been there.
    EXPECT_EQ(logs.lines().size(), 1);
}

// The first window waits only for its own fonts; the rest follow, and the two steps together
// register everything once.
TEST_F(AppFontsStepsTest, FirstScreenFontsComeFirstAndTheRestAfter)
{
    const FontReport first = registerFirstScreenFonts(QStringLiteral("arabic"));
    for (const char *family : { "Readex Pro", "Readex Pro (arabic)", "Outfit" })
        EXPECT_TRUE(first.families.contains(QLatin1String(family))) << family;
    // Outfit is already registered at this point but its extended Latin part is not, so the first
    // step chooses single files rather than whole typefaces.
    for (const char *family : { "Tajawal", "Kalam", "Outfit (latin-ext)", "JetBrains Mono", "Material Icons" })
        EXPECT_FALSE(first.families.contains(QLatin1String(family))) << family;
    EXPECT_EQ(fontsUsed(QStringLiteral("Readex Pro"), 500, QStringLiteral("a م")),
        (QStringList { "Readex Pro (arabic)/500", "Readex Pro/500" }));

    const FontReport all = registerRemainingFonts();
    EXPECT_TRUE(all.missingFiles.isEmpty());
    for (const char *family : { "Kalam", "Outfit (latin-ext)", "JetBrains Mono", "Material Icons", "Tajawal (arabic)" })
        EXPECT_TRUE(all.families.contains(QLatin1String(family))) << family;
    EXPECT_EQ(fontsUsed(QStringLiteral("Outfit"), 300, QStringLiteral("ş")), QStringList { "Outfit (latin-ext)/300" });
    // A full registration after both steps must report the same families in the same order.
    EXPECT_EQ(registerAppFonts().families, all.families);
}

TEST(DecodedFontCacheTest, KeepsEachDecodedFontAndReplacesADamagedEntry)
{
    const QString root = fontDirectory();
    if (root.isEmpty())
        GTEST_SKIP() << "Fonts folder missing";
    QFile woffFile(root + QStringLiteral("/node_modules/@fontsource/kalam/files/kalam-latin-400-normal.woff"));
    ASSERT_TRUE(woffFile.open(QIODevice::ReadOnly));
    const QByteArray woff = woffFile.readAll();
    QTemporaryDir dir;
    const DecodedFontCache cache(dir.path() + QStringLiteral("/fonts"));

    // One font asked for under two names must give two entries, so the name has to count in
    // telling entries apart.
    const auto plain = cache.sfnt(woff, {});
    const auto renamed = cache.sfnt(woff, QStringLiteral("Kalam (test)"));
    ASSERT_TRUE(plain && renamed);
    EXPECT_EQ(sfntFamilyName(*plain), QStringLiteral("Kalam"));
    EXPECT_EQ(sfntFamilyName(*renamed), QStringLiteral("Kalam (test)"));
    const QStringList entries = QDir(dir.path() + QStringLiteral("/fonts")).entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(cache.sfnt(woff, {}), plain);

    // Cuts both entries to three bytes, so neither can be used as it stands. The same cache object
    // must then return the full fonts and write both files anew.
    for (const QString &entry : entries) {
        QFile damaged(dir.path() + QStringLiteral("/fonts/") + entry);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("cut");
    }
    EXPECT_EQ(cache.sfnt(woff, {}), plain);
    EXPECT_EQ(cache.sfnt(woff, QStringLiteral("Kalam (test)")), renamed);
    for (const QString &entry : entries) {
        QFile rewritten(dir.path() + QStringLiteral("/fonts/") + entry);
        ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
        EXPECT_FALSE(sfntFamilyName(rewritten.readAll()).isEmpty()) << "the damaged entry was replaced";
    }
    // The same names as before mean that the repair left no temporary file and added no second
    // entry.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/fonts")).entryList(QDir::Files), entries) << "and nothing else left";
    EXPECT_FALSE(cache.sfnt(QByteArray("not a font"), {}));
}

// An entry's path may hold anything: a FIFO held the window after its first frame, a link to
// /dev/zero filled the memory until the app aborted. Neither is waited on nor followed: the
// font is decoded again and the entry is a file of the cache's own once more.
TEST(DecodedFontCacheTest, AFifoOrALinkToADeviceAtAnEntryIsReplaced)
{
    const QString root = fontDirectory();
    if (root.isEmpty())
        GTEST_SKIP() << "Fonts folder missing";
    QFile woffFile(root + QStringLiteral("/node_modules/@fontsource/kalam/files/kalam-latin-400-normal.woff"));
    ASSERT_TRUE(woffFile.open(QIODevice::ReadOnly));
    const QByteArray woff = woffFile.readAll();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/fonts");
    const DecodedFontCache cache(folder);
    const auto plain = cache.sfnt(woff, {});
    ASSERT_TRUE(plain);
    // The test does not know how the cache names its files, so it takes the name of the single
    // entry just written.
    const QString entry = folder + u'/' + QDir(folder).entryList(QDir::Files).value(0);

    const struct {
        const char *name;
        std::function<bool()> make;
    } hazards[] = {
        { "FIFO", [&] { return ::mkfifo(QFile::encodeName(entry).constData(), 0600) == 0; } },
        { "link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), entry); } },
    };
    for (const auto &hazard : hazards) {
        SCOPED_TRACE(hazard.name);
        // The path must be free, since neither call creates anything over an existing file. In the
        // second round this removes the entry rebuilt in the first.
        ASSERT_TRUE(QFile::remove(entry));
        ASSERT_TRUE(hazard.make());
        EXPECT_EQ(cache.sfnt(woff, {}), plain);
        const QFileInfo rebuilt(entry);
        // isFile() follows a link to its target, so the link itself has to be ruled out
        // separately.
        EXPECT_TRUE(rebuilt.isFile() && !rebuilt.isSymLink());
        EXPECT_EQ(rebuilt.size(), plain->size());
        struct stat device { };
        EXPECT_TRUE(::stat("/dev/zero", &device) == 0 && S_ISCHR(device.st_mode)) << "the device is still one";
    }
}

} // namespace
