/*
 * Holds the lecture page's wording in eight languages and hands out one text per key. The rows are
 * compile-time data; a single table object built from them does the lookup, and lectureText is the
 * one way in for other code. Data flows in one direction: a caller passes a key, the table finds
 * the text for the interface language, and a QString comes back. The rows and the table are
 * constant, so new wording means a new row here and no new code.
 */
#include "lecture_texts.h"

#include <i18n/text_table.h>

namespace ivra::lectures {

namespace {

// Each row is a key and its texts, matched to languages by position alone: English, Arabic,
// Spanish, French, Hindi, Traditional Chinese, Turkish, German. Two swapped cells still compile
// but show the wrong language, so new rows must keep this order; for "copy" the third cell is
// Copiar and the eighth Kopieren. A key ending in _s holds the longer line that goes with the
// plain key, as quiz_s does for quiz. The pdf_ texts are stored in capitals, which keeps the
// Turkish dotted İ that default upper-casing of i would lose.
constexpr i18n::TextRow kRows[] = {
    { u"ask",
        { u"Ask IvraAI about this lecture", u"اسأل IvraAI عن هذه المحاضرة", u"Pregunta a IvraAI sobre esta clase",
            u"Demande à IvraAI à propos de ce cours", u"इस लेक्चर के बारे में IvraAI से पूछें", u"向 IvraAI 詢問這堂課",
            u"Bu ders hakkında IvraAI'ye sor", u"Frag IvraAI zu dieser Vorlesung" } },
    { u"lecture", { u"Lecture", u"محاضرة", u"Clase", u"Cours", u"लेक्चर", u"課堂", u"Ders", u"Vorlesung" } },
    { u"recording",
        { u"Lecture recording", u"تسجيل المحاضرة", u"Grabación de la clase", u"Enregistrement du cours",
            u"लेक्चर रिकॉर्डिंग", u"課堂錄音", u"Ders kaydı", u"Vorlesungsaufnahme" } },
    { u"summary", { u"Summary", u"الملخص", u"Resumen", u"Résumé", u"सारांश", u"摘要", u"Özet", u"Zusammenfassung" } },
    { u"transcript",
        { u"Transcript", u"النص", u"Transcripción", u"Transcription", u"ट्रांसक्रिप्ट", u"逐字稿", u"Döküm",
            u"Transkript" } },
    { u"writing",
        { u"IvraAI is writing…", u"IvraAI يكتب…", u"IvraAI está escribiendo…", u"IvraAI écrit…", u"IvraAI लिख रहा है…",
            u"IvraAI 正在撰寫…", u"IvraAI yazıyor…", u"IvraAI schreibt…" } },
    { u"empty_tr",
        { u"The transcript will appear here once the recording is processed.", u"سيظهر النص هنا بعد معالجة التسجيل.",
            u"La transcripción aparecerá aquí cuando se procese la grabación.",
            u"La transcription apparaîtra ici une fois l’enregistrement traité.",
            u"रिकॉर्डिंग प्रोसेस होने के बाद ट्रांसक्रिप्ट यहाँ दिखेगा।", u"錄音處理完成後，逐字稿會顯示在這裡。",
            u"Kayıt işlendikten sonra döküm burada görünecek.",
            u"Das Transkript erscheint hier, sobald die Aufnahme verarbeitet ist." } },
    { u"translate", { u"Translate", u"ترجمة", u"Traducir", u"Traduire", u"अनुवाद", u"翻譯", u"Çevir", u"Übersetzen" } },
    { u"original", { u"Original", u"الأصل", u"Original", u"Original", u"मूल", u"原文", u"Orijinal", u"Original" } },
    { u"copy", { u"Copy", u"نسخ", u"Copiar", u"Copier", u"कॉपी", u"複製", u"Kopyala", u"Kopieren" } },
    { u"copied",
        { u"Copied", u"تم النسخ", u"Copiado", u"Copié", u"कॉपी हो गया", u"已複製", u"Kopyalandı", u"Kopiert" } },
    { u"share", { u"Share", u"مشاركة", u"Compartir", u"Partager", u"शेयर", u"分享", u"Paylaş", u"Teilen" } },
    { u"rephrase",
        { u"Simpler", u"أبسط", u"Más simple", u"Plus simple", u"सरल", u"更簡單", u"Daha basit", u"Einfacher" } },
    { u"structure",
        { u"Add structure", u"أضف تنظيمًا", u"Dar estructura", u"Structurer", u"संरचना जोड़ें", u"加上結構", u"Yapı ekle",
            u"Gliedern" } },
    { u"tools",
        { u"Study this lecture", u"ذاكر هذه المحاضرة", u"Estudia esta clase", u"Réviser ce cours", u"यह लेक्चर पढ़ें",
            u"複習這堂課", u"Bu dersi çalış", u"Diese Vorlesung lernen" } },
    { u"tools_s",
        { u"IvraAI builds them from the full lecture.", u"يبنيها IvraAI من المحاضرة كاملة.",
            u"IvraAI los crea a partir de toda la clase.", u"IvraAI les crée à partir du cours entier.",
            u"IvraAI इन्हें पूरे लेक्चर से बनाता है।", u"IvraAI 會根據整堂課製作。",
            u"IvraAI bunları dersin tamamından hazırlar.", u"IvraAI erstellt sie aus der ganzen Vorlesung." } },
    { u"quiz",
        { u"Make a quiz", u"أنشئ اختبارًا", u"Crear un quiz", u"Créer un quiz", u"क्विज़ बनाएं", u"製作測驗",
            u"Test oluştur", u"Quiz erstellen" } },
    { u"quiz_s",
        { u"Pick the difficulty and how many questions", u"اختر الصعوبة وعدد الأسئلة",
            u"Elige la dificultad y cuántas preguntas", u"Choisis la difficulté et le nombre de questions",
            u"कठिनाई और प्रश्नों की संख्या चुनें", u"選擇難度與題數", u"Zorluğu ve soru sayısını seç",
            u"Wähle Schwierigkeit und Anzahl der Fragen" } },
    { u"cards",
        { u"Make flashcards", u"أنشئ بطاقات", u"Crear tarjetas", u"Créer des fiches", u"फ़्लैशकार्ड बनाएं", u"製作抽認卡",
            u"Kart oluştur", u"Karteikarten erstellen" } },
    { u"cards_s",
        { u"Pick the difficulty and how many cards", u"اختر الصعوبة وعدد البطاقات",
            u"Elige la dificultad y cuántas tarjetas", u"Choisis la difficulté et le nombre de fiches",
            u"कठिनाई और कार्डों की संख्या चुनें", u"選擇難度與卡片數量", u"Zorluğu ve kart sayısını seç",
            u"Wähle Schwierigkeit und Anzahl der Karten" } },
    { u"no_text",
        { u"This lecture has no text yet. Try again once it’s processed.",
            u"لا يوجد نص لهذه المحاضرة بعد. حاول مرة أخرى بعد معالجتها.",
            u"Esta clase aún no tiene texto. Inténtalo de nuevo cuando se procese.",
            u"Ce cours n’a pas encore de texte. Réessaie une fois qu’il est traité.",
            u"इस लेक्चर में अभी कोई टेक्स्ट नहीं है। प्रोसेस होने के बाद फिर कोशिश करें।", u"這堂課還沒有文字。處理完成後再試一次。",
            u"Bu dersin henüz metni yok. İşlendikten sonra tekrar dene.",
            u"Diese Vorlesung hat noch keinen Text. Versuch es nach der Verarbeitung erneut." } },
    { u"tr_fail",
        { u"Translation was interrupted. Please try again.", u"توقفت الترجمة. يرجى المحاولة مرة أخرى.",
            u"La traducción se interrumpió. Inténtalo de nuevo.", u"La traduction a été interrompue. Réessaie.",
            u"अनुवाद बाधित हो गया। कृपया फिर से प्रयास करें।", u"翻譯已中斷，請再試一次。",
            u"Çeviri yarıda kesildi. Lütfen tekrar dene.",
            u"Die Übersetzung wurde unterbrochen. Bitte versuch es erneut." } },
    { u"pdf_summary",
        { u"LECTURE SUMMARY", u"ملخص المحاضرة", u"RESUMEN DE LA CLASE", u"RÉSUMÉ DU COURS", u"लेक्चर सारांश", u"課堂摘要",
            u"DERS ÖZETİ", u"ZUSAMMENFASSUNG DER VORLESUNG" } },
    { u"pdf_transcript",
        { u"LECTURE TRANSCRIPT", u"نص المحاضرة", u"TRANSCRIPCIÓN DE LA CLASE", u"TRANSCRIPTION DU COURS",
            u"लेक्चर ट्रांसक्रिप्ट", u"課堂逐字稿", u"DERS DÖKÜMÜ", u"TRANSKRIPT DER VORLESUNG" } },
    { u"tag",
        { u"Transcribed and summarized with IvraAI", u"تم النسخ والتلخيص بواسطة IvraAI",
            u"Transcrito y resumido con IvraAI", u"Transcrit et résumé avec IvraAI", u"IvraAI से ट्रांसक्राइब और सारांशित",
            u"由 IvraAI 轉錄並摘要", u"IvraAI ile dökümü çıkarıldı ve özetlendi",
            u"Mit IvraAI transkribiert und zusammengefasst" } },
};

// Built from kRows, which is constexpr and therefore ready before any object that needs run-time
// set-up. No row count is passed beside the array, so adding a row needs no change here. The table
// has internal linkage, so code elsewhere reaches it through lectureText and cannot depend on its
// type.
const i18n::TextTable kTexts(u"lectures", kRows);

} // namespace

// The key is the short name at the start of a row, not the English wording, and the two can
// differ: "rephrase" gives Simpler in English and Einfacher in German. Wording can therefore
// change without touching callers, while renaming a key means changing each caller that passes it.
QString lectureText(const QString &key)
{
    // Nothing is cached at this level: each call asks the table again, and a caller that keeps the
    // returned string keeps that wording until it asks again.
    return kTexts.text(key);
}

} // namespace ivra::lectures
