/*
 * Builds small fonts and WOFF containers in memory and checks how sfntFromWoff, sfntFamilyName and
 * withFamilyName read, refuse and rewrite them. A Tables map is the common form: woff and sfnt
 * turn one into bytes, and tablesOf reads an sfnt back into a map, so tests compare maps instead
 * of raw files. nameTable and namesOf do the same for the records inside the "name" table. The
 * read helpers expect well-formed input, so the tests assert that a converted font exists before
 * parsing it.
 */
#include <ui/text/woff_font.h>

#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <set>

using namespace ivra::ui;

namespace {

using Tables = std::map<QByteArray, QByteArray>; // tag -> bytes

void u16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void u32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

quint32 read32(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}
quint16 read16(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}

// The language id has no field here: nameTable derives it from the platform and namesOf skips it,
// so equality covers the other values only.
struct Name {
    quint16 platform;
    quint16 encoding;
    quint16 nameId;
    QString text;
    friend bool operator==(const Name &, const Name &) = default;
};

QByteArray encode(const Name &n)
{
    // Platform 1 text takes one byte per character, other platforms two, big-endian: "Tajawal"
    // becomes 7 bytes or 14.
    if (n.platform == 1)
        return n.text.toLatin1();
    QByteArray out;
    for (QChar c : n.text)
        u16(out, c.unicode());
    return out;
}

QByteArray nameTable(const std::vector<Name> &names)
{
    QByteArray header;
    QByteArray storage;
    u16(header, 0);
    u16(header, quint16(names.size()));
    // Text storage begins after the 6-byte header and 12 bytes per record, so the seven records of
    // kNames put it at byte 90.
    u16(header, quint16(6 + 12 * names.size()));
    for (const Name &n : names) {
        const QByteArray bytes = encode(n);
        // Both sizes are read before this text joins the storage, so the last value is where the
        // text starts: the first two records of kNames get length 50 at 0 and length 34 at 50.
        for (quint16 v : { n.platform, n.encoding, quint16(n.platform == 3 ? 0x409 : 0), n.nameId,
                 quint16(bytes.size()), quint16(storage.size()) })
            u16(header, v);
        storage += bytes;
    }
    return header + storage;
}

std::vector<Name> namesOf(const QByteArray &table)
{
    std::vector<Name> names;
    const int count = read16(table, 2);
    const int storage = read16(table, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + i * 12;
        const quint16 platform = read16(table, at);
        // The text's start, at byte 10 of the record, counts from the storage area and not from
        // the table.
        const QByteArray bytes = table.mid(storage + read16(table, at + 10), read16(table, at + 8));
        QString text;
        if (platform == 1) {
            text = QString::fromLatin1(bytes);
        } else {
            for (qsizetype j = 0; j + 1 < bytes.size(); j += 2)
                text += QChar(read16(bytes, j));
        }
        names.push_back({ platform, read16(table, at + 2), read16(table, at + 6), text });
    }
    return names;
}

// The header's search fields and the table checksums stay zero; tablesOf looks at neither.
QByteArray sfnt(const Tables &tables)
{
    QByteArray out;
    u32(out, 0x00010000);
    u16(out, quint16(tables.size()));
    u16(out, 0);
    u16(out, 0);
    u16(out, 0);
    qsizetype offset = 12 + 16 * qsizetype(tables.size());
    QByteArray data;
    for (const auto &[tag, bytes] : tables) {
        out += tag;
        u32(out, 0);
        u32(out, quint32(offset + data.size()));
        u32(out, quint32(bytes.size()));
        data += bytes;
        // Padding starts the next table on a multiple of 4, and the outer % 4 keeps an aligned
        // table from gaining 4 bytes: 3001 bytes get 3 more, 3000 would get none. The directory
        // length leaves padding out, so tablesOf returns the exact bytes.
        data.append((4 - bytes.size() % 4) % 4, '\0');
    }
    return out + data;
}

Tables tablesOf(const QByteArray &font)
{
    Tables tables;
    const int count = read16(font, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 12 + i * 16;
        tables[font.mid(at, 4)] = font.mid(read32(font, at + 8), read32(font, at + 12));
    }
    return tables;
}

// A WOFF container; tables in `compressed` are stored deflated.
QByteArray woff(const Tables &tables, const std::set<QByteArray> &compressed)
{
    QByteArray header;
    QByteArray directory;
    QByteArray data;
    const qsizetype dataStart = 44 + 20 * qsizetype(tables.size());
    for (const auto &[tag, bytes] : tables) {
        QByteArray stored = bytes;
        if (compressed.count(tag)) {
            // compress needs room for the worst case up front, then sets size to what it really
            // wrote, and the second resize cuts the buffer down to that.
            uLongf size = compressBound(uLong(bytes.size()));
            stored.resize(qsizetype(size));
            compress(reinterpret_cast<Bytef *>(stored.data()), &size,
                reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()));
            stored.resize(qsizetype(size));
        }
        directory += tag;
        u32(directory, quint32(dataStart + data.size()));
        // Stored length comes before original length; the two are equal for a table left
        // uncompressed, which is how a WOFF reader tells the kinds apart.
        u32(directory, quint32(stored.size()));
        u32(directory, quint32(bytes.size()));
        u32(directory, 0);
        data += stored;
        data.append((4 - stored.size() % 4) % 4, '\0');
    }
    u32(header, 0x774F4646);
    u32(header, 0x00010000);
    u32(header, quint32(dataStart + data.size()));
    u16(header, quint16(tables.size()));
    header.append(44 - header.size(), '\0');
    return header + directory + data;
}

// Id 1 carries the style within the family name while id 16 holds the family alone, so a test can
// tell which one was used.
const std::vector<Name> kNames = {
    { 3, 1, 0, "Copyright Tajawal authors" },
    { 3, 1, 1, "Tajawal ExtraBold" },
    { 3, 1, 2, "Regular" },
    { 3, 1, 4, "Tajawal ExtraBold" },
    { 3, 1, 6, "Tajawal-ExtraBold" },
    { 3, 1, 16, "Tajawal" },
    { 1, 0, 1, "Tajawal ExtraBold" },
};

Tables sampleTables()
{
    // The lengths 54, 3001 and 287 need 2, 3 and 1 bytes of padding in an sfnt.
    return { { "head", QByteArray(54, '\x01') }, { "glyf", QByteArray(3001, 'g') }, { "name", nameTable(kNames) } };
}

} // namespace

TEST(WoffFontTest, DecodesStoredAndDeflatedTables)
{
    const Tables tables = sampleTables();
    // "head" stays uncompressed beside two deflated tables, so both ways of storing are read from
    // one file.
    const auto font = sfntFromWoff(woff(tables, { "glyf", "name" }));
    ASSERT_TRUE(font);
    EXPECT_EQ(read32(*font, 0), 0x00010000u);
    EXPECT_EQ(tablesOf(*font), tables);
    // Id 16 must win here; id 1 would give "Tajawal ExtraBold".
    EXPECT_EQ(sfntFamilyName(*font), QStringLiteral("Tajawal"));
}

TEST(WoffFontTest, RefusesMalformedFiles)
{
    const QByteArray good = woff(sampleTables(), { "glyf" });
    QByteArray badSignature = good;
    badSignature[0] = 'x';
    QByteArray offsetPastEnd = good;
    // The first directory entry starts at 44 and its offset field 4 bytes later. The file's size
    // is the first position past its data.
    qToBigEndian<quint32>(quint32(good.size()), offsetPastEnd.data() + 44 + 4);
    QByteArray growsWhenStored = good;
    qToBigEndian<quint32>(1, growsWhenStored.data() + 44 + 12); // original length below the stored one
    QByteArray corruptDeflate = good;
    const quint32 glyfAt = read32(good, 44 + 4); // "glyf" sorts first
    // The low four bits of a zlib stream's first byte name the method, 8 for deflate; 0xFF has 15
    // there, so inflating fails at the header.
    corruptDeflate[glyfAt] = '\xFF';
    QByteArray noTables = good.left(44);
    qToBigEndian<quint16>(0, noTables.data() + 12);

    const std::pair<const char *, QByteArray> cases[] = {
        { "empty", {} },
        { "signature", badSignature },
        { "truncated directory", good.left(50) },
        { "offset past end", offsetPastEnd },
        { "stored larger than original", growsWhenStored },
        { "corrupt deflate", corruptDeflate },
        { "no tables", noTables },
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_FALSE(sfntFromWoff(bytes)) << name;
}

TEST(WoffFontTest, RenamesFamilyKeepingStyleTailsAndOtherNames)
{
    const Tables tables = sampleTables();
    // The space and parentheses matter for id 6: the PostScript name is expected without them, as
    // "Tajawalarabic-ExtraBold", while the family and full names keep them.
    const auto renamed = withFamilyName(sfnt(tables), QStringLiteral("Tajawal (arabic)"));
    ASSERT_TRUE(renamed);
    const Tables out = tablesOf(*renamed);
    EXPECT_EQ(out.at("head"), tables.at("head"));
    EXPECT_EQ(out.at("glyf"), tables.at("glyf"));
    const std::vector<Name> expected = {
        { 3, 1, 0, "Copyright Tajawal authors" },
        { 3, 1, 1, "Tajawal (arabic) ExtraBold" },
        { 3, 1, 2, "Regular" },
        { 3, 1, 4, "Tajawal (arabic) ExtraBold" },
        { 3, 1, 6, "Tajawalarabic-ExtraBold" },
        { 3, 1, 16, "Tajawal (arabic)" },
        { 1, 0, 1, "Tajawal (arabic) ExtraBold" },
    };
    EXPECT_EQ(namesOf(out.at("name")), expected);
    EXPECT_EQ(sfntFamilyName(*renamed), QStringLiteral("Tajawal (arabic)"));
}

// Refused in turn: a font without the table, a 3-byte table too short for its own 6-byte header,
// and 4 bytes that cannot hold the 12-byte font header.
TEST(WoffFontTest, RenameNeedsANameTable)
{
    EXPECT_FALSE(withFamilyName(sfnt({ { "head", QByteArray(54, '\0') } }), QStringLiteral("X")));
    EXPECT_FALSE(withFamilyName(sfnt({ { "name", QByteArray(3, '\0') } }), QStringLiteral("X")));
    EXPECT_FALSE(withFamilyName(QByteArray("junk"), QStringLiteral("X")));
}
