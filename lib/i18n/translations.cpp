/*
 * Turns the tab-separated text table compiled into the program into a map from key to language to
 * text, and holds the one instance the process shares.
 */
#include "translations.h"

#include <QFile>
#include <QStringList>
#include <i18n/i18n_log.h>

namespace ivra::i18n {

namespace {

// Walks the cell once, left to right, so an escaped backslash is used up before the letter after
// it: \\n in the table gives a backslash and an n, not a line break. A backslash at the very end
// stays, and one before any other character is dropped.
QString unescapeCell(QStringView cell)
{
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell[i] != QLatin1Char('\\') || i + 1 == cell.size()) {
            out += cell[i];
            continue;
        }
        const QChar next = cell[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += next;
    }
    return out;
}

} // namespace

TranslationsMap parseTranslationTable(QStringView text)
{
    TranslationsMap table;
    auto lines = text.split(QLatin1Char('\n'));
    for (QStringView &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // The carriage returns are cut before this split, or the last language code would carry one
    // and no lookup would match it.
    const auto header = lines.first().split(QLatin1Char('\t'));
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QStringView line = lines[row];
        if (line.isEmpty())
            continue;
        const auto cells = line.split(QLatin1Char('\t'));
        if (cells.size() != header.size()) {
            log(lcI18n(),
                QStringLiteral("Translation table: row %1 has %2 cells, expected %3")
                    .arg(row + 1)
                    .arg(cells.size())
                    .arg(header.size()));
            continue;
        }
        QHash<QString, QString> texts;
        for (qsizetype column = 1; column < cells.size(); ++column) {
            if (!cells[column].isEmpty())
                texts.insert(header[column].toString(), unescapeCell(cells[column]));
        }
        // A key that occurs twice keeps its last row, as insert() replaces.
        table.insert(cells.first().toString(), texts);
    }
    return table;
}

const TranslationsMap &kTranslationsMap()
{
    // A failed open is kept too: the map then stays empty for the rest of the run.
    static const TranslationsMap table = [] {
        QFile file(QStringLiteral(":/i18n/translations.tsv"));
        if (!file.open(QIODevice::ReadOnly)) {
            log(lcI18n(), QStringLiteral("Translation table is missing from the build"));
            return TranslationsMap();
        }
        return parseTranslationTable(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

} // namespace ivra::i18n
