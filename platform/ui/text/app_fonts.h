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
// tree's folder (only for a program in the build tree), else <prefix>/share/ivraai/fonts beside
// the binary. Empty when none exists.
[[nodiscard]] QString fontDirectory();

// The app registers its fonts in two steps, so the first window shows without waiting for all
// of them: before it, the faces of its first frame (the splash) in Latin letters plus the
// stored language's script when those families have it ("arabic", "latin-ext"; Hindi and
// Chinese come from the system's fonts); right after that frame, the rest. Each part is
// registered once per process from fontDirectory(), decoded fonts are kept in the user's cache
// folder, and each call returns the report of everything registered so far. Logs one line per
// missing file.
FontReport registerFirstScreenFonts(const QString &script);
FontReport registerRemainingFonts();
// Both steps at once.
FontReport registerAppFonts();

// Registers every font found under directory (a folder with node_modules), each call anew and
// without the cache.
FontReport registerFontsFrom(const QString &directory);

// Family name given to a text family's extra script subset, e.g. "Tajawal (arabic)".
[[nodiscard]] QString subsetFamilyName(const QString &family, const QString &subset);

} // namespace ivra::ui
