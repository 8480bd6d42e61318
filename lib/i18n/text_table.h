#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace ivra::i18n {

// A widget table's languages, in ivraPick's order: en, ar, es, fr, hi, zh (Traditional), tr, de.
inline constexpr std::size_t kTableLanguages = 8;

// One key's texts, one cell per language.
struct TextRow {
    const char16_t *key;
    std::array<const char16_t *, kTableLanguages> texts;
};

// A widget's own texts, one row per key. While it lives the table is listed in textTables(),
// so a check can walk every text of every table.
class TextTable {
public:
    TextTable(const char16_t *name, std::span<const TextRow> rows);
    ~TextTable();
    TextTable(const TextTable &) = delete;
    TextTable &operator=(const TextTable &) = delete;

    // Names the table in logs and checks ("sheets", "sign-in", ...).
    [[nodiscard]] QStringView name() const { return m_name; }
    [[nodiscard]] std::span<const TextRow> rows() const { return m_rows; }
    // The key's row; null for an unknown key.
    [[nodiscard]] const TextRow *find(QStringView key) const;

    // The key's text in the interface language, English where that cell is empty. Every key is
    // written next to its table, so an unknown one is a typo: it is logged once and shown as is.
    [[nodiscard]] QString text(const QString &key) const;

private:
    QStringView m_name;
    std::span<const TextRow> m_rows;
};

// Every table that lives now, in the order they were made. Widget tables are namespace-level
// objects, so all of them are listed once the module is loaded.
[[nodiscard]] const std::vector<const TextTable *> &textTables();

} // namespace ivra::i18n
