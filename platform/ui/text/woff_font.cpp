/*
 * Unpacks WOFF fonts into plain sfnt bytes and renames the family inside such bytes. Both jobs go
 * through Sfnt, a list of tables with their bytes: sfntFromWoff() and parseSfnt() fill it, and
 * writeSfnt() lays it out afresh, so old offsets are never carried over. Renaming goes a level
 * deeper: the name table is split into a NameTable, its records are changed, and the table and its
 * checksum are rebuilt before the font is written. Reads are preceded by bounds checks, and
 * failure comes back as nullopt or, from sfntFamilyName(), as an empty string.
 */
#include "woff_font.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace ivra::ui {

namespace {

constexpr quint32 kWoffSignature = 0x774F4646; // "wOFF"
constexpr quint32 kNameTag = 0x6E616D65; // "name"
// Sizes in bytes, fixed by the two formats. With 3 tables a WOFF directory ends at 44 + 3 * 20 =
// 104, an sfnt one at 12 + 3 * 16 = 60.
constexpr qsizetype kWoffHeaderSize = 44;
constexpr qsizetype kWoffEntrySize = 20;
constexpr qsizetype kSfntHeaderSize = 12;
constexpr qsizetype kSfntEntrySize = 16;

// The name IDs whose text may begin with the family and so change in a rename; familyOf() reads
// only kFamily and kTypographicFamily.
enum NameId : quint16 {
    kFamily = 1,
    kFullName = 4,
    kPostScriptName = 6,
    kTypographicFamily = 16,
    kCompatibleFull = 18,
    kWwsFamily = 21,
};

struct Table {
    quint32 tag = 0;
    // Carried as read, not verified. writeSfnt() copies it unchanged, so code that replaces data
    // must set this too.
    quint32 checksum = 0;
    QByteArray data;
};

struct Sfnt {
    quint32 flavor = 0;
    std::vector<Table> tables;
};

// Bounds-checked big-endian reads over a byte array.
class Reader {
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    [[nodiscard]] bool has(qsizetype offset, qsizetype length) const
    {
        // Subtracts instead of computing offset + length, which could overflow for huge values;
        // the earlier offset test keeps the difference from going negative.
        return offset >= 0 && length >= 0 && offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }
    // Neither read checks its bounds: call has() for the range first.
    [[nodiscard]] quint16 u16(qsizetype offset) const { return qFromBigEndian<quint16>(m_bytes.constData() + offset); }
    [[nodiscard]] quint32 u32(qsizetype offset) const { return qFromBigEndian<quint32>(m_bytes.constData() + offset); }

private:
    // A reference, so the array must outlive the Reader.
    const QByteArray &m_bytes;
};

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// The sfnt checksum: the table summed as big-endian 32-bit words, wrapping on overflow.
quint32 tableChecksum(const QByteArray &data)
{
    QByteArray padded = data;
    // The outer % 4 keeps a whole number of words from gaining four more zeros: 5 bytes get 3, 8
    // bytes get none.
    padded.append((4 - padded.size() % 4) % 4, '\0');
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

// Gives nullopt if a single table lies outside the file, so a truncated font is refused whole
// instead of losing tables.
std::optional<Sfnt> parseSfnt(const QByteArray &bytes)
{
    const Reader r(bytes);
    if (!r.has(0, kSfntHeaderSize))
        return std::nullopt;
    Sfnt font;
    font.flavor = r.u32(0);
    const int count = r.u16(4);
    if (count == 0 || !r.has(kSfntHeaderSize, qsizetype(count) * kSfntEntrySize))
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = kSfntHeaderSize + qsizetype(i) * kSfntEntrySize;
        const qsizetype offset = r.u32(at + 8);
        const qsizetype length = r.u32(at + 12);
        if (!r.has(offset, length))
            return std::nullopt;
        font.tables.push_back({ r.u32(at), r.u32(at + 4), bytes.mid(offset, length) });
    }
    return font;
}

// Takes the font by value because it sorts the tables; the format wants the directory in ascending
// tag order, which readers may search by halves.
QByteArray writeSfnt(Sfnt font)
{
    std::sort(font.tables.begin(), font.tables.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });
    const auto count = quint16(font.tables.size());
    // The largest power of two within count and its exponent, for the header's search fields: 10
    // tables give power 8 and log2 3, so 128, 3 and 160 - 128 = 32 are written.
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    putU32(out, font.flavor);
    putU16(out, count);
    putU16(out, quint16(power * 16));
    putU16(out, log2);
    putU16(out, quint16(count * 16 - power * 16));
    qsizetype offset = kSfntHeaderSize + qsizetype(count) * kSfntEntrySize;
    for (const Table &t : font.tables) {
        putU32(out, t.tag);
        putU32(out, t.checksum);
        putU32(out, quint32(offset));
        putU32(out, quint32(t.data.size()));
        // Must round up just as the padding loop below does, or later tables would sit off their
        // stated offsets. With 3 tables the first starts at 60; if it is 5 bytes long, the next
        // starts at 68, while the directory still says 5.
        offset += (t.data.size() + 3) / 4 * 4;
    }
    for (const Table &t : font.tables) {
        out.append(t.data);
        out.append((4 - t.data.size() % 4) % 4, '\0');
    }
    return out;
}

// Platform 0 is Unicode and 3 is Windows; the encodings accepted here all store names as
// big-endian UTF-16.
bool isUtf16(quint16 platform, quint16 encoding)
{
    return platform == 0 || (platform == 3 && (encoding == 0 || encoding == 1 || encoding == 10));
}

bool isMacRoman(quint16 platform, quint16 encoding)
{
    return platform == 1 && encoding == 0;
}

std::optional<QString> decodeName(quint16 platform, quint16 encoding, const QByteArray &bytes)
{
    if (isUtf16(platform, encoding)) {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        QString text;
        // Works unit by unit, so a surrogate pair passes through as two QChars and encodeName()
        // writes it back unchanged.
        for (qsizetype i = 0; i < bytes.size(); i += 2)
            text.append(QChar(qFromBigEndian<quint16>(bytes.constData() + i)));
        return text;
    }
    // Mac Roman agrees with Latin-1 only on ASCII, which is all that family names use here.
    if (isMacRoman(platform, encoding)
        && std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    return std::nullopt;
}

// The inverse of decodeName(), with the same limits: text that is not ASCII cannot go into a Mac
// Roman record and gives nullopt.
std::optional<QByteArray> encodeName(quint16 platform, quint16 encoding, const QString &text)
{
    if (isUtf16(platform, encoding)) {
        QByteArray out;
        for (QChar c : text)
            putU16(out, c.unicode());
        return out;
    }
    if (isMacRoman(platform, encoding)
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    return std::nullopt;
}

// Keeps ASCII letters and digits only, as PostScript names hold no spaces: "Noto Sans" becomes
// "NotoSans".
QString postScriptForm(const QString &family)
{
    QString out;
    for (QChar c : family) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            out.append(c);
    }
    return out;
}

struct NameRecord {
    quint16 platform = 0;
    quint16 encoding = 0;
    quint16 language = 0;
    quint16 nameId = 0;
    QByteArray bytes;
};

struct NameTable {
    quint16 format = 0;
    std::vector<NameRecord> records;
    // Records refer to these by position through their language value, so their order has to
    // survive a rewrite.
    std::vector<QByteArray> languageTags; // format 1 only
};

std::optional<NameTable> parseNameTable(const QByteArray &data)
{
    const Reader r(data);
    if (!r.has(0, 6))
        return std::nullopt;
    NameTable table;
    table.format = r.u16(0);
    const int count = r.u16(2);
    const qsizetype storage = r.u16(4);
    if (table.format > 1 || !r.has(6, qsizetype(count) * 12))
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + qsizetype(i) * 12;
        const qsizetype length = r.u16(at + 8);
        // Offsets count from the start of the string storage, not of the table: with storage at
        // 30, a record offset of 10 means byte 40.
        const qsizetype offset = storage + r.u16(at + 10);
        if (!r.has(offset, length))
            return std::nullopt;
        table.records.push_back({ r.u16(at), r.u16(at + 2), r.u16(at + 4), r.u16(at + 6), data.mid(offset, length) });
    }
    if (table.format == 1) {
        const qsizetype tagsAt = 6 + qsizetype(count) * 12;
        if (!r.has(tagsAt, 2))
            return std::nullopt;
        const int tagCount = r.u16(tagsAt);
        if (!r.has(tagsAt + 2, qsizetype(tagCount) * 4))
            return std::nullopt;
        for (int i = 0; i < tagCount; ++i) {
            const qsizetype at = tagsAt + 2 + qsizetype(i) * 4;
            const qsizetype length = r.u16(at);
            const qsizetype offset = storage + r.u16(at + 2);
            if (!r.has(offset, length))
                return std::nullopt;
            table.languageTags.push_back(data.mid(offset, length));
        }
    }
    return table;
}

// Stores each string separately, even where the source records shared bytes, so the result can be
// larger than the table that was parsed.
std::optional<QByteArray> writeNameTable(const NameTable &table)
{
    const qsizetype headerSize = 6 + qsizetype(table.records.size()) * 12
        + (table.format == 1 ? 2 + qsizetype(table.languageTags.size()) * 4 : 0);
    QByteArray header;
    QByteArray storage;
    const auto store = [&storage](const QByteArray &bytes) -> std::optional<quint16> {
        // Lengths and offsets are 16-bit fields; refusing here keeps the casts below from cutting
        // them short.
        if (storage.size() + bytes.size() > 0xFFFF || bytes.size() > 0xFFFF)
            return std::nullopt;
        const auto offset = quint16(storage.size());
        storage.append(bytes);
        return offset;
    };
    putU16(header, table.format);
    putU16(header, quint16(table.records.size()));
    putU16(header, quint16(headerSize));
    for (const NameRecord &rec : table.records) {
        const auto offset = store(rec.bytes);
        if (!offset)
            return std::nullopt;
        putU16(header, rec.platform);
        putU16(header, rec.encoding);
        putU16(header, rec.language);
        putU16(header, rec.nameId);
        putU16(header, quint16(rec.bytes.size()));
        putU16(header, *offset);
    }
    if (table.format == 1) {
        putU16(header, quint16(table.languageTags.size()));
        for (const QByteArray &tag : table.languageTags) {
            const auto offset = store(tag);
            if (!offset)
                return std::nullopt;
            putU16(header, quint16(tag.size()));
            putU16(header, *offset);
        }
    }
    // The size was already cast into the header above; a value that did not fit is dropped here
    // with the whole result.
    if (headerSize > 0xFFFF)
        return std::nullopt;
    return header + storage;
}

// The typographic family wins wherever it stands, since the legacy one may include a weight, as in
// "Tajawal ExtraBold". Otherwise the first readable, non-empty legacy name is used.
QString familyOf(const NameTable &table)
{
    QString legacy;
    for (const NameRecord &rec : table.records) {
        if (rec.nameId != kTypographicFamily && rec.nameId != kFamily)
            continue;
        const auto text = decodeName(rec.platform, rec.encoding, rec.bytes);
        if (!text || text->isEmpty())
            continue;
        if (rec.nameId == kTypographicFamily)
            return *text;
        if (legacy.isEmpty())
            legacy = *text;
    }
    return legacy;
}

// The pointer leads into font.tables, so it lasts only as long as that vector is neither changed
// nor destroyed.
const Table *findTable(const Sfnt &font, quint32 tag)
{
    const auto it
        = std::find_if(font.tables.begin(), font.tables.end(), [tag](const Table &t) { return t.tag == tag; });
    return it == font.tables.end() ? nullptr : &*it;
}

} // namespace

std::optional<QByteArray> sfntFromWoff(const QByteArray &woff)
{
    const Reader r(woff);
    if (!r.has(0, kWoffHeaderSize) || r.u32(0) != kWoffSignature)
        return std::nullopt;
    Sfnt font;
    font.flavor = r.u32(4);
    const int count = r.u16(12);
    if (count == 0 || !r.has(kWoffHeaderSize, qsizetype(count) * kWoffEntrySize))
        return std::nullopt;
    qsizetype total = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = kWoffHeaderSize + qsizetype(i) * kWoffEntrySize;
        const qsizetype offset = r.u32(at + 4);
        const qsizetype compressed = r.u32(at + 8);
        const qsizetype original = r.u32(at + 12);
        // Summed and tested before the resize below, so the sizes claimed in the header cannot
        // make the tables together pass kMaxFontBytes.
        total += original;
        if (!r.has(offset, compressed) || compressed > original || total > kMaxFontBytes)
            return std::nullopt;
        Table table { r.u32(at), r.u32(at + 16), {} };
        // Equal lengths are how WOFF marks a table stored without compression; passing it to zlib
        // would fail.
        if (compressed == original) {
            table.data = woff.mid(offset, compressed);
        } else {
            table.data.resize(original);
            auto produced = uLongf(original);
            const int rc = uncompress(reinterpret_cast<Bytef *>(table.data.data()), &produced,
                reinterpret_cast<const Bytef *>(woff.constData() + offset), uLong(compressed));
            // zlib reports Z_OK for output shorter than the buffer too, so the length is compared
            // as well; longer output already fails with an error code.
            if (rc != Z_OK || qsizetype(produced) != original)
                return std::nullopt;
        }
        font.tables.push_back(std::move(table));
    }
    return writeSfnt(std::move(font));
}

// Unlike the WOFF route, which copies checksums from its directory, this computes them from the
// bytes given.
QByteArray sfntFromTables(quint32 flavor, const std::vector<std::pair<quint32, QByteArray>> &tables)
{
    Sfnt font { flavor, {} };
    for (const auto &[tag, data] : tables)
        font.tables.push_back({ tag, tableChecksum(data), data });
    return writeSfnt(std::move(font));
}

QString sfntFamilyName(const QByteArray &sfnt)
{
    const auto font = parseSfnt(sfnt);
    // Points into font, which therefore has to stay a named local until parseNameTable() has
    // copied the records.
    const Table *name = font ? findTable(*font, kNameTag) : nullptr;
    const auto table = name ? parseNameTable(name->data) : std::nullopt;
    return table ? familyOf(*table) : QString();
}

std::optional<QByteArray> withFamilyName(const QByteArray &sfnt, const QString &family)
{
    auto font = parseSfnt(sfnt);
    if (!font)
        return std::nullopt;
    // findTable() gives a const pointer; this table is written to at the end, so a mutable
    // iterator is needed.
    const auto nameIt
        = std::find_if(font->tables.begin(), font->tables.end(), [](const Table &t) { return t.tag == kNameTag; });
    if (nameIt == font->tables.end())
        return std::nullopt;
    auto table = parseNameTable(nameIt->data);
    const QString oldFamily = table ? familyOf(*table) : QString();
    if (oldFamily.isEmpty())
        return std::nullopt;

    // Names that start with the family (full names, "Tajawal ExtraBold") keep their tail.
    const QString oldPostScript = postScriptForm(oldFamily);
    const QString newPostScript = postScriptForm(family);
    for (NameRecord &rec : table->records) {
        const bool postScript = rec.nameId == kPostScriptName;
        const bool familyName = rec.nameId == kFamily || rec.nameId == kFullName || rec.nameId == kTypographicFamily
            || rec.nameId == kCompatibleFull || rec.nameId == kWwsFamily;
        if (!postScript && !familyName)
            continue;
        const auto text = decodeName(rec.platform, rec.encoding, rec.bytes);
        const QString &from = postScript ? oldPostScript : oldFamily;
        // Records that cannot be decoded, or that do not start with the old name, such as a
        // translated family name, stay as they are.
        if (!text || !text->startsWith(from))
            continue;
        // Renaming "Tajawal" to "My Font" turns "Tajawal ExtraBold" into "My Font ExtraBold", and
        // the PostScript name "Tajawal-ExtraBold" into "MyFont-ExtraBold".
        const QString renamed = (postScript ? newPostScript : family) + text->mid(from.size());
        // A new name the record's encoding cannot hold leaves that record with its old text; the
        // rename as a whole goes on.
        if (const auto bytes = encodeName(rec.platform, rec.encoding, renamed))
            rec.bytes = *bytes;
    }
    const auto data = writeNameTable(*table);
    if (!data)
        return std::nullopt;
    nameIt->data = *data;
    nameIt->checksum = tableChecksum(*data);
    return writeSfnt(std::move(*font));
}

} // namespace ivra::ui
