#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace ivra::i18n {

// Text key (eight characters, a-z and 0-9) -> language code -> text. A language missing or
// empty for a key is simply absent from the inner map.
using TranslationsMap = QHash<QString, QHash<QString, QString>>;

// The keyed interface texts of the generated screens, read from the compiled-in table on
// first use and never changed.
[[nodiscard]] const TranslationsMap &kTranslationsMap();

// Parses the table's text: a header row naming the language columns after "key", then one row
// per key, tab-separated; "\n", "\t" and "\\" in a cell stand for a line break, a tab and a
// backslash. A row with the wrong number of cells is logged and skipped.
[[nodiscard]] TranslationsMap parseTranslationTable(QStringView text);

} // namespace ivra::i18n
