/*
 * Turns the whiteboard's bilingual texts into strings for the language given by the isAr flag. Two
 * functions copy a whole table in order, one words a count, and one maps an error code to a
 * toast's text, icon, style and duration. No language is remembered between calls, so a caller has
 * to ask again after it changes.
 */
#include "page_texts.h"

#include "page_style.h"

#include <QHash>

#include <ui/text/icons.h>

namespace ivra::whiteboard {

QStringList wbThinkingMessages(bool isAr)
{
    QStringList out;
    for (const WbText &text : wbtext::kThinking)
        out << text.pick(isAr);
    return out;
}

QStringList wbBuiltInIdeas(bool isAr)
{
    QStringList out;
    for (const WbText &text : wbtext::kBuiltInIdeas)
        out << text.pick(isAr);
    return out;
}

// Only 1 has its own wording; every other count, 0 included, goes in front of the plural, so 3
// gives "3 explanations".
QString wbAnswers(int n, bool isAr)
{
    if (n == 1)
        return isAr ? QStringLiteral("شرح واحد") : QStringLiteral("1 explanation");
    return QString::number(n) + (isAr ? QStringLiteral(" شروحات") : QStringLiteral(" explanations"));
}

WbErrorToast wbErrorToast(const QString &code, bool isAr)
{
    // A row keeps both languages, so one table serves every call and the text is picked at the
    // end.
    struct Row {
        WbText text;
        uint icon;
        bool error;
        bool longer;
    };
    // Built on the first call and only read after that. The two flags are error, then longer:
    // "limit" has false and true, which makes it a notice that stays longer.
    static const QHash<QString, Row> rows {
        { QStringLiteral("stt"),
            { { "ما قدرت أسمع سؤالك، جرب مرة ثانية", "Couldn't hear your question. Please try again." },
                icons::round::kMicOff, true, false } },
        { QStringLiteral("heard_nothing"), { wbtext::kHeardNothing, icons::round::kHearing, false, false } },
        { QStringLiteral("limit"),
            { { "وصلت للحد اليومي للسبورة، ارجع بكرة", "You've reached today's whiteboard limit. Come back tomorrow!" },
                icons::round::kHourglassBottom, false, true } },
        { QStringLiteral("unsupported_file"),
            { { "نوع الملف هذا غير مدعوم. جرب PDF أو Word أو PowerPoint أو صورة.",
                  "This file type isn't supported. Try a PDF, Word, PowerPoint or image." },
                icons::outlined::kInsertDriveFile, true, false } },
        { QStringLiteral("file_failed"),
            { { "ما قدرت أقرأ الملف، جرب ملف ثاني", "Couldn't read that file. Try another one." },
                icons::outlined::kInsertDriveFile, true, false } },
        { QStringLiteral("open_failed"),
            { { "ما قدرت أفتح الدرس", "Couldn't open that lesson." }, icons::round::kHistory, true, false } },
        { QStringLiteral("blocked"),
            { { "عذرا، هذا الموضوع خارج سياسة المحتوى عندنا، فما أقدر أشرحه. جرب سؤال ثاني",
                  "Sorry, this topic is outside our content policy, so I can’t explain it. Try another question." },
                icons::outlined::kShield, false, true } },
    };
    static const Row other { { "ما قدرت أجهز الشرح، جرب مرة ثانية",
                                 "Couldn't prepare the explanation. Please try again." },
        icons::round::kErrorOutline, true, false };
    // Both tables are static, so the reference stays valid, and contains() makes sure find() has a
    // row to return.
    const Row &row = rows.contains(code) ? *rows.find(code) : other;
    return WbErrorToast { row.text.pick(isAr), row.icon, row.error, row.longer };
}

} // namespace ivra::whiteboard
