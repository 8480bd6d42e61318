/*
 * Looks a key's text up in a widget's table by interface language, and keeps the shared list that
 * tables join on construction and leave on destruction.
 */
#include "text_table.h"

#include "text_pick.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <i18n/i18n_log.h>

namespace ivra::i18n {

namespace {

// Tables are namespace-level objects in several source files, whose construction order is not
// fixed; a function-local static exists before the first table registers and outlives it.
std::vector<const TextTable *> &registry()
{
    static std::vector<const TextTable *> tables;
    return tables;
}

// A text is looked up on every rebuild of its widget; one line per typo is enough.
void logMissingOnce(const QString &line)
{
    static QMutex mutex;
    static QSet<QString> logged;
    const QMutexLocker lock(&mutex);
    if (!logged.contains(line)) {
        logged.insert(line);
        log(lcI18n(), line);
    }
}

} // namespace

TextTable::TextTable(const char16_t *name, std::span<const TextRow> rows)
    : m_name(name)
    , m_rows(rows)
{
    registry().push_back(this);
}

TextTable::~TextTable()
{
    std::erase(registry(), this);
}

// Scans the rows in order, so the first of two rows with the same key wins.
const TextRow *TextTable::find(QStringView key) const
{
    const auto row = std::ranges::find_if(m_rows, [key](const TextRow &r) { return key == QStringView(r.key); });
    return row == m_rows.end() ? nullptr : &*row;
}

QString TextTable::text(const QString &key) const
{
    const TextRow *row = find(key);
    if (!row) {
        logMissingOnce(m_name.toString() + QStringLiteral(": no text for ") + key);
        return key;
    }
    const QStringView picked(row->texts[i18n::ivraPickIndex()]);
    return (picked.isEmpty() ? QStringView(row->texts[0]) : picked).toString();
}

const std::vector<const TextTable *> &textTables()
{
    return registry();
}

} // namespace ivra::i18n
