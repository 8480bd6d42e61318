/*
 * Keeps the wording of the recordings list in eight languages and hands out one text at a time by
 * key. A constant array of rows feeds a single table object, and the one public function asks that
 * table. Callers pass only a key; the choice of language is left to the table. Rows and table are
 * both const, so a lookup here depends on nothing an earlier call has set.
 */
#include "recordings_texts.h"

#include <i18n/text_table.h>

namespace ivra::lectures {

namespace {

// Each row is a key and its eight texts in a fixed order: English, Arabic, Spanish, French, Hindi,
// Traditional Chinese, Turkish, German. Nothing in a row names the language, so swapping two texts
// compiles and shows the wrong one. In "new", for instance, the fourth entry, "Enregistrer", is
// the French one. The long German text of "none_s" is two adjacent literals that join into one; a
// comma between them would make nine entries.
constexpr i18n::TextRow kRecordingsRows[] = {
    { u"title",
        { u"Lecture recordings", u"تسجيلات المحاضرات", u"Grabaciones de clases", u"Enregistrements de cours",
            u"लेक्चर रिकॉर्डिंग", u"課堂錄音", u"Ders kayıtları", u"Vorlesungsaufnahmen" } },
    { u"sub",
        { u"Your lectures with IvraAI notes and summaries.", u"محاضراتك مع ملاحظات وملخصات IvraAI.",
            u"Tus clases con notas y resúmenes de IvraAI.", u"Tes cours avec les notes et résumés d’IvraAI.",
            u"IvraAI नोट्स और सारांश के साथ आपके लेक्चर।", u"你的課堂錄音，附 IvraAI 筆記與摘要。",
            u"IvraAI notları ve özetleriyle derslerin.",
            u"Deine Vorlesungen mit Notizen und Zusammenfassungen von IvraAI." } },
    { u"search",
        { u"Search recordings", u"ابحث في التسجيلات", u"Buscar grabaciones", u"Rechercher des enregistrements",
            u"रिकॉर्डिंग खोजें", u"搜尋錄音", u"Kayıtlarda ara", u"Aufnahmen durchsuchen" } },
    { u"new", { u"Record", u"تسجيل", u"Grabar", u"Enregistrer", u"रिकॉर्ड करें", u"錄音", u"Kaydet", u"Aufnehmen" } },
    { u"none_t",
        { u"No recordings yet", u"لا توجد تسجيلات بعد", u"Aún no hay grabaciones", u"Pas encore d’enregistrements",
            u"अभी तक कोई रिकॉर्डिंग नहीं", u"還沒有錄音", u"Henüz kayıt yok", u"Noch keine Aufnahmen" } },
    { u"none_s",
        { u"Record your next lecture and IvraAI turns it into clear notes, a summary, flashcards and quizzes.",
            u"سجّل محاضرتك القادمة وسيحوّلها IvraAI إلى ملاحظات واضحة وملخص وبطاقات تعليمية واختبارات.",
            u"Graba tu próxima clase e IvraAI la convierte en apuntes claros, un resumen, tarjetas y cuestionarios.",
            u"Enregistre ton prochain cours et IvraAI en fait des notes claires, un résumé, des fiches et des quiz.",
            u"अपना अगला लेक्चर रिकॉर्ड करें और IvraAI उसे साफ़ नोट्स, सारांश, फ़्लैशकार्ड और क्विज़ में बदल देगा।",
            u"錄下你的下一堂課，IvraAI 會把它變成清楚的筆記、摘要、抽認卡和測驗。",
            u"Bir sonraki dersini kaydet, IvraAI onu net notlara, bir özete, kartlara ve testlere dönüştürsün.",
            u"Nimm deine nächste Vorlesung auf und IvraAI macht daraus klare Notizen, eine Zusammenfassung, "
            u"Karteikarten und Quizze." } },
    { u"none_cta",
        { u"Record a lecture", u"سجّل محاضرة", u"Grabar una clase", u"Enregistrer un cours", u"लेक्चर रिकॉर्ड करें",
            u"錄製一堂課", u"Bir ders kaydet", u"Vorlesung aufnehmen" } },
    { u"no_hits",
        { u"No recordings match your search.", u"لا توجد تسجيلات تطابق بحثك.",
            u"Ninguna grabación coincide con tu búsqueda.", u"Aucun enregistrement ne correspond à ta recherche.",
            u"आपकी खोज से कोई रिकॉर्डिंग मेल नहीं खाती।", u"沒有符合搜尋的錄音。", u"Aramanla eşleşen kayıt yok.",
            u"Keine Aufnahme passt zu deiner Suche." } },
    { u"ready",
        { u"Summary ready", u"الملخص جاهز", u"Resumen listo", u"Résumé prêt", u"सारांश तैयार", u"摘要已完成",
            u"Özet hazır", u"Zusammenfassung fertig" } },
    { u"draft",
        { u"Not summarized yet", u"لم يُلخَّص بعد", u"Aún sin resumir", u"Pas encore résumé", u"अभी सारांश नहीं बना",
            u"尚未摘要", u"Henüz özetlenmedi", u"Noch nicht zusammengefasst" } },
    { u"summary",
        { u"AI summary", u"ملخص الذكاء الاصطناعي", u"Resumen de IA", u"Résumé IA", u"AI सारांश", u"AI 摘要",
            u"Yapay zekâ özeti", u"KI-Zusammenfassung" } },
    { u"share", { u"Share", u"مشاركة", u"Compartir", u"Partager", u"शेयर करें", u"分享", u"Paylaş", u"Teilen" } },
    { u"open", { u"Open", u"فتح", u"Abrir", u"Ouvrir", u"खोलें", u"開啟", u"Aç", u"Öffnen" } },
    { u"hold",
        { u"Tip: press and hold a recording to rename or delete it.",
            u"نصيحة: اضغط مطولًا على تسجيل لإعادة تسميته أو حذفه.",
            u"Consejo: mantén pulsada una grabación para cambiarle el nombre o eliminarla.",
            u"Astuce : appuie longuement sur un enregistrement pour le renommer ou le supprimer.",
            u"सुझाव: किसी रिकॉर्डिंग का नाम बदलने या उसे हटाने के लिए उसे दबाकर रखें।", u"提示：長按錄音即可重新命名或刪除。",
            u"İpucu: yeniden adlandırmak ya da silmek için bir kayda basılı tut.",
            u"Tipp: Halte eine Aufnahme gedrückt, um sie umzubenennen oder zu löschen." } },
};

// C++ fixes no order for initialising such objects across source files, so the table may not be
// ready while another file's static objects are being set up; look texts up only after that.
const i18n::TextTable kTable(u"recordings", kRecordingsRows);

} // namespace

// The compiler does not check keys, so renaming a row means changing its callers too.
// IvraRecordingsView reads "title", "sub", "search" and "new" once, in its constructor, but the
// empty-state, no-hits and hint texts again in each rebuild that shows them.
QString recordingsText(const QString &key)
{
    return kTable.text(key);
}

} // namespace ivra::lectures
