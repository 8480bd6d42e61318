#include "app_fonts.h"

#include "icon_glyphs.h"
#include "woff_font.h"

#include <core/log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ivra::ui {

namespace {

// A text family from a font package and the script subsets the app's eight languages need. The
// first subset keeps the family's own name; the others register under subsetFamilyName() and
// become its fallbacks, so one QFont("Tajawal") sets both Latin and Arabic letters.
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
    log(QStringLiteral("Font file missing: ") + path);
}

// Registers one .woff file, renamed to family when given; the registered families, or empty.
QStringList registerWoff(const QString &path, const QString &renameTo)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto font = sfntFromWoff(file.readAll());
    if (font && !renameTo.isEmpty())
        font = withFamilyName(*font, renameTo);
    if (!font)
        return {};
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(*font));
}

void registerTextFamily(const QString &root, const TextFamily &entry, FontReport &report)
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
        const QString subsetFamily = primary ? QString() : subsetFamilyName(family, subset);
        bool any = false;
        for (const auto weight : weights) {
            for (const auto style : styles) {
                const QString path
                    = QStringLiteral("%1/files/%2-%3-%4-%5.woff")
                          .arg(packageDir, id, subset, QString::number(weight.toInt()), style.toString());
                const QStringList registered = registerWoff(path, subsetFamily);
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
    candidates << QStringLiteral(IVRA_BUILD_FONT_DIR);
#endif
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ivraai/fonts");
    for (const QString &dir : candidates) {
        if (hasPackages(dir))
            return QDir(dir).absolutePath();
    }
    return {};
}

FontReport registerFontsFrom(const QString &directory)
{
    FontReport report;
    report.directory = directory;
    if (!hasPackages(directory)) {
        log(QStringLiteral("Fonts folder not found; set IVRA_FONT_DIR or run scripts/setup.sh"));
        report.directory.clear();
        return report;
    }
    for (const TextFamily &entry : kTextFamilies)
        registerTextFamily(directory, entry, report);
    registerIconFonts(directory, report);
    report.families.removeDuplicates();
    return report;
}

FontReport registerAppFonts()
{
    static const FontReport report = registerFontsFrom(fontDirectory());
    return report;
}

} // namespace ivra::ui
