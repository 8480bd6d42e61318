#pragma once

#include <QString>
#include <QStringList>

namespace ivra::ui {

// What registerAppFonts() found.
struct FontReport {
    QString directory; // the fonts folder used; empty when none was found
    QStringList families; // every family registered, including the per-script ones
    QStringList missingFiles; // expected files that were not there or did not load
};

// The folder holding the npm font packages (its node_modules): $IVRA_FONT_DIR, else the build
// tree's folder, else <prefix>/share/ivraai/fonts beside the installed binary. Empty when none
// exists.
[[nodiscard]] QString fontDirectory();

// Registers the text and icon fonts with QFontDatabase, once per process; later calls return
// the first report. Logs one line per missing file.
FontReport registerAppFonts();

// Registers every font found under directory (a folder with node_modules), each call anew.
FontReport registerFontsFrom(const QString &directory);

// Family name given to a text family's extra script subset, e.g. "Tajawal (arabic)".
[[nodiscard]] QString subsetFamilyName(const QString &family, const QString &subset);

} // namespace ivra::ui
