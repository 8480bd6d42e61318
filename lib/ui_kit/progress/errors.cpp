/*
 * Turns a short error code into a sentence for the user. message() settles on a code, handles the
 * unconfigured server on its own, then searches the table and falls back to a general sentence
 * when nothing matches. The table holds English and Arabic, so other interface languages read
 * English there. The shared lastCode is read but not cleared, so a later call without a code
 * describes the same failure again.
 */
#include "errors.h"

#include <i18n/localizations.h>
#include <i18n/text_pick.h>

#include <ui/overlay/messenger.h>

#include <QStringList>

namespace ivra::kit {

namespace {

// Several codes can share one sentence. The pointers refer to string literals, which live as long
// as the program, so a row can hold them without copying.
struct ErrorText {
    QStringList codes;
    const char16_t *english;
    const char16_t *arabic;
};

// Checked in order; the first row listing the code decides.
const std::vector<ErrorText> &errorTexts()
{
    // Built on the first call and kept for later ones. Each code stands in one row for now;
    // listing it in a second would have no effect, because the search stops at the first match.
    static const std::vector<ErrorText> texts = {
        { { IvraErrors::kTooLarge }, u"This file is too big. Please choose a file under 200 MB.",
            u"الملف كبير جدا. اختر ملف أصغر من ٢٠٠ ميقا." },
        { { IvraErrors::kTooLong }, u"This file is too long. Try a shorter part of it (under 1,000 pages).",
            u"الملف طويل جدا. جرب جزء منه (أقل من ١٠٠٠ صفحة)." },
        { { IvraErrors::kUnsupportedType, IvraErrors::kUnsupportedZip, IvraErrors::kNoText, IvraErrors::kEmptyFile },
            u"We couldn't read this file. Try a PDF, Word, PowerPoint or image.",
            u"ما قدرنا نقرأ هذا الملف. جرب PDF أو Word أو PowerPoint أو صورة." },
        { { IvraErrors::kDownloadFailed, IvraErrors::kBadUrl, IvraErrors::kUpload },
            u"The upload failed. Check your connection and try again.",
            u"فشل رفع الملف. تأكد من الاتصال وحاول مرة ثانية." },
        { { IvraErrors::kNetwork }, u"Couldn't connect. Check your internet and try again.",
            u"تعذر الاتصال. تأكد من الإنترنت وحاول مرة ثانية." },
        { { IvraErrors::kTimeout }, u"This took too long. Please try again or choose a smaller file.",
            u"استغرق الأمر وقت أطول من المتوقع. حاول مرة ثانية أو اختر ملف أصغر." },
        { { IvraErrors::kAuth }, u"Please sign in again and try once more.", u"سجل دخولك مرة ثانية وحاول من جديد." },
    };
    return texts;
}

// The owner of the machine can mend this one, so every language says it.
QString notConfiguredText()
{
    // The sentences are told apart by position, so swapping two would show the wrong language.
    return i18n::ivraPick({
        QStringLiteral("No server is set up for this app yet, so this can't be done right now."),
        QStringLiteral("لم يتم إعداد خادم لهذا التطبيق بعد، لذلك لا يمكن إتمام هذا الآن."),
        QStringLiteral("Todavía no hay un servidor configurado para esta app, así que esto no se puede hacer ahora."),
        QStringLiteral("Aucun serveur n'est encore configuré pour cette app : impossible de le faire pour l'instant."),
        QStringLiteral("इस ऐप के लिए अभी कोई सर्वर सेट नहीं है, इसलिए यह अभी नहीं हो सकता।"),
        QStringLiteral("此應用程式尚未設定伺服器，因此目前無法完成。"),
        QStringLiteral("Bu uygulama için henüz bir sunucu ayarlanmadı, bu yüzden bu şu anda yapılamıyor."),
        QStringLiteral("Für diese App ist noch kein Server eingerichtet, daher geht das gerade nicht."),
    });
}

constexpr const char16_t *kGeneralEnglish = u"Something went wrong. Please try again.";
constexpr const char16_t *kGeneralArabic = u"صار خطأ، حاول مرة ثانية.";

} // namespace

QString IvraErrors::message(const QWidget *context, const std::optional<QString> &code)
{
    // The context is tested for null and not used otherwise; the language itself comes from the
    // localizations.
    const bool arabic = context && i18n::FFLocalizations::of().locale().language == QLatin1String("ar");
    // A given code wins even when it is unknown: with "other" passed and "timeout" left in
    // lastCode, the general sentence is returned, not the timeout one.
    const std::optional<QString> wanted = code ? code : lastCode;
    // Checked before the table, which has no row for this code and would let it fall through to
    // the general sentence.
    if (wanted == IvraErrors::kNotConfigured)
        return notConfiguredText();
    if (wanted) {
        for (const ErrorText &row : errorTexts()) {
            // For example "no_text" matches the third row, which it shares with the two
            // unsupported codes and the empty file.
            if (row.codes.contains(*wanted))
                return QString::fromUtf16(arabic ? row.arabic : row.english);
        }
    }
    return QString::fromUtf16(arabic ? kGeneralArabic : kGeneralEnglish);
}

ui::Messenger *IvraErrors::messengerKey()
{
    return ui::Messenger::global();
}

} // namespace ivra::kit
