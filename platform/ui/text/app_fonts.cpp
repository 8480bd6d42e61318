#include "app_fonts.h"

#include "font_cache.h"
#include "icon_glyphs.h"

#include <core/build_tree.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <functional>
#include <ui/ui_log.h>

namespace ivra::ui {

namespace {

// A text family from a font package and the script subsets the app's eight languages need. The
// first subset registers under the family's name (a face such as ExtraBold names itself
// "Outfit ExtraBold", which only the family's other files would make Qt see as "Outfit"); the
// others register under subsetFamilyName() and become its fallbacks, so one QFont("Tajawal")
// sets both Latin and Arabic letters.
struct TextFamily {
    const char *package;
    std::initializer_list<const char *> subsets;
};

const TextFamily kTextFamilies[] = {
    { "outfit", { "latin", "latin-ext" } },
    { "tajawal", { "latin", "arabic" } },
    { "kalam", { "latin", "latin-ext" } },
    { "aref-ruqaa", { "latin", "latin-ext", "arabic" } },
    { "readex-pro", { "latin", "latin-ext", "arabic" } },
    { "inter", { "latin", "latin-ext" } },
    { "jetbrains-mono", { "latin", "latin-ext" } },
    { "roboto", { "latin", "latin-ext" } },
};

// Qt tries at most 255 fallback fonts for a text, and fontconfig sorts the emoji font last for
// Latin text: with the Noto script fonts installed it falls past that limit, so each text family
// names it as a fallback of its own.
const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

bool hasPackages(const QString &dir)
{
    return !dir.isEmpty() && QDir(dir).exists(QStringLiteral("node_modules"));
}

void reportMissing(FontReport &report, const QString &path)
{
    report.missingFiles << path;
    log(lcUi(), QStringLiteral("Font file missing: ") + path);
}

// Registers one .woff file, renamed to family when given; the registered families, or empty.
QStringList registerWoff(const QString &path, const QString &renameTo, const DecodedFontCache &cache)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QByteArray> font = cache.sfnt(file.readAll(), renameTo);
    if (!font)
        return {};
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(*font));
}

// A part of the fonts: a text family's files of one script subset and weight (all styles), or
// the icon fonts as { "icons", "", 0 }.
struct FontPart {
    QString package;
    QString subset;
    int weight = 0;

    [[nodiscard]] QString key() const { return QStringLiteral("%1/%2/%3").arg(package, subset).arg(weight); }
};
// Which parts a registration takes.
using PartFilter = std::function<bool(const FontPart &)>;
const FontPart kIconsPart { QStringLiteral("icons"), {}, 0 };

void registerTextFamily(const QString &root, const TextFamily &entry, const PartFilter &wanted,
    const DecodedFontCache &cache, FontReport &report)
{
    const QString packageDir = root + QStringLiteral("/node_modules/@fontsource/") + QLatin1String(entry.package);
    QFile metadataFile(packageDir + QStringLiteral("/metadata.json"));
    if (!metadataFile.open(QIODevice::ReadOnly)) {
        reportMissing(report, metadataFile.fileName());
        return;
    }
    const QJsonObject metadata = QJsonDocument::fromJson(metadataFile.readAll()).object();
    const QString id = metadata.value(QStringLiteral("id")).toString();
    const QString family = metadata.value(QStringLiteral("family")).toString();
    const QJsonArray weights = metadata.value(QStringLiteral("weights")).toArray();
    const QJsonArray styles = metadata.value(QStringLiteral("styles")).toArray();
    if (id.isEmpty() || family.isEmpty() || weights.isEmpty() || styles.isEmpty()) {
        reportMissing(report, metadataFile.fileName());
        return;
    }

    bool primary = true;
    for (const char *subsetName : entry.subsets) {
        const QString subset = QLatin1String(subsetName);
        const QString subsetFamily = primary ? family : subsetFamilyName(family, subset);
        bool any = false;
        for (const auto weight : weights) {
            if (!wanted({ QLatin1String(entry.package), subset, weight.toInt() }))
                continue;
            for (const auto style : styles) {
                const QString path
                    = QStringLiteral("%1/files/%2-%3-%4-%5.woff")
                          .arg(packageDir, id, subset, QString::number(weight.toInt()), style.toString());
                const QStringList registered = registerWoff(path, subsetFamily, cache);
                if (registered.isEmpty())
                    reportMissing(report, path);
                report.families << registered;
                any = any || !registered.isEmpty();
            }
        }
        if (!primary && any)
            QFont::insertSubstitution(family, subsetFamily);
        primary = false;
    }
    QFont::insertSubstitution(family, kEmojiFamily);
}

void registerIconFonts(const QString &root, FontReport &report)
{
    for (const IconFont &font : iconFonts()) {
        const QString path = root + QStringLiteral("/node_modules/") + font.package + QLatin1Char('/') + font.file;
        const QStringList registered = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
        if (registered.isEmpty())
            reportMissing(report, path);
        report.families << registered;
    }
}

} // namespace

QString subsetFamilyName(const QString &family, const QString &subset)
{
    return QStringLiteral("%1 (%2)").arg(family, subset);
}

QString fontDirectory()
{
    // An explicit setting wins even when it points nowhere, so tests never pick up another tree.
    if (qEnvironmentVariableIsSet("IVRA_FONT_DIR")) {
        const QString dir = qEnvironmentVariable("IVRA_FONT_DIR");
        return hasPackages(dir) ? QDir(dir).absolutePath() : QString();
    }
    QStringList candidates;
#ifdef IVRA_BUILD_FONT_DIR
    if (runsFromBuildTree())
        candidates << QStringLiteral(IVRA_BUILD_FONT_DIR);
#endif
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ivraai/fonts");
    for (const QString &dir : candidates) {
        if (hasPackages(dir))
            return QDir(dir).absolutePath();
    }
    return {};
}

namespace {

void registerParts(
    const QString &directory, const PartFilter &wanted, const DecodedFontCache &cache, FontReport &report)
{
    // Qt's font database is filled with the system's fonts first: faces added before it is filled
    // come out in the wrong weights once it is (a family of several weights set its bold text in
    // the regular face).
    static_cast<void>(QFontDatabase::families());
    for (const TextFamily &entry : kTextFamilies)
        registerTextFamily(directory, entry, wanted, cache, report);
    if (wanted(kIconsPart))
        registerIconFonts(directory, report);
    report.families.removeDuplicates();
}

bool checkFolder(const QString &directory)
{
    if (hasPackages(directory))
        return true;
    log(lcUi(), QStringLiteral("Fonts folder not found; set IVRA_FONT_DIR or run scripts/setup.sh"));
    return false;
}

// The app's own registration, in parts: each part once per process.
class AppFonts {
public:
    static AppFonts &instance()
    {
        static AppFonts fonts;
        return fonts;
    }

    const FontReport &add(const PartFilter &wanted)
    {
        if (m_report.directory.isEmpty())
            return m_report;
        registerParts(
            m_report.directory,
            [&](const FontPart &part) {
                if (m_registered.contains(part.key()) || !wanted(part))
                    return false;
                m_registered.insert(part.key());
                return true;
            },
            m_cache, m_report);
        return m_report;
    }

private:
    AppFonts()
        : m_cache(DecodedFontCache::defaultDirectory())
    {
        const QString directory = fontDirectory();
        if (checkFolder(directory))
            m_report.directory = directory;
    }

    DecodedFontCache m_cache;
    FontReport m_report;
    QSet<QString> m_registered;
};

// The faces the first frame, the splash, sets its name and tagline in.
const FontPart kFirstScreenFaces[] = {
    { QStringLiteral("outfit"), {}, 800 },
    { QStringLiteral("readex-pro"), {}, 500 },
};

} // namespace

FontReport registerFontsFrom(const QString &directory)
{
    FontReport report;
    if (!checkFolder(directory))
        return report;
    report.directory = directory;
    registerParts(
        directory, [](const FontPart &) { return true; }, DecodedFontCache({}), report);
    return report;
}

FontReport registerFirstScreenFonts(const QString &script)
{
    return AppFonts::instance().add([&](const FontPart &part) {
        return (part.subset == u"latin" || part.subset == script)
            && std::any_of(std::begin(kFirstScreenFaces), std::end(kFirstScreenFaces),
                [&](const FontPart &face) { return face.package == part.package && face.weight == part.weight; });
    });
}

FontReport registerRemainingFonts()
{
    return AppFonts::instance().add([](const FontPart &) { return true; });
}

FontReport registerAppFonts()
{
    return registerRemainingFonts();
}

} // namespace ivra::ui
