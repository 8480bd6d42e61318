/*
 * Finds Arabic letters through one range test shared by the three public functions: whether there
 * are any, where their stretches lie, and which way a text reads. An empty text has no Arabic,
 * gives no runs and reads left to right.
 */
#include "wb_script.h"

namespace ivra::whiteboard {

namespace {

bool isArabic(char32_t cp)
{
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF)
        || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool isAsciiLetter(char32_t cp)
{
    return (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z');
}

} // namespace

bool hasArabic(QStringView text)
{
    // Every range lies in the Basic Multilingual Plane, so code units are enough.
    for (const QChar c : text) {
        if (isArabic(c.unicode()))
            return true;
    }
    return false;
}

std::vector<TextRun> arabicRuns(QStringView text)
{
    std::vector<TextRun> runs;
    for (qsizetype i = 0; i < text.size();) {
        if (!isArabic(text[i].unicode())) {
            ++i;
            continue;
        }
        qsizetype end = i + 1; // past the run's last Arabic letter
        // White space is stepped over but moves end only once another Arabic letter follows, so
        // trailing blanks stay out: with A for an Arabic letter, "AA AA b" gives start 0 and
        // length 5.
        for (qsizetype j = end; j < text.size() && (isArabic(text[j].unicode()) || text[j].isSpace()); ++j) {
            if (isArabic(text[j].unicode()))
                end = j + 1;
        }
        runs.push_back({ i, end - i });
        i = end;
    }
    return runs;
}

Qt::LayoutDirection directionOf(QStringView text)
{
    for (const char32_t cp : text.toUcs4()) {
        if (isArabic(cp))
            return Qt::RightToLeft;
        if (isAsciiLetter(cp))
            return Qt::LeftToRight;
    }
    return Qt::LeftToRight;
}

} // namespace ivra::whiteboard
