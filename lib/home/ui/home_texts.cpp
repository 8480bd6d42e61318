/*
 * Holds the home view's wording in eight languages and looks it up by key. homeText() is the one
 * way in: it fetches the text for a key from the table, then replaces the "{x}" and "{y}" tokens
 * for which the caller gave values. The keys are plain strings, so a misspelt one is not caught
 * when compiling. The kind labels of the recent list are reached the same way, through the "k_"
 * keys that home_recent.cpp stores beside its icons and accents.
 */
#include "home_texts.h"

#include <core/bidi.h>
#include <i18n/text_table.h>

namespace ivra::home {

namespace {

// The rows list their texts in one fixed order: English, Arabic, Spanish, French, Hindi,
// Traditional Chinese, Turkish, German. The position alone tells the language, so a text put in
// the wrong place would show up in another language. The tokens are named because word order
// differs: "goals_s" has {x} first in English but {y} first in Hindi and Turkish. A translation
// must keep the tokens spelt exactly so, or the value has nowhere to go. Singular and nameless
// forms are rows of their own, as "day1" beside "days" and "hello0" beside "hello"; the caller
// picks between them.
constexpr i18n::TextRow kHomeRows[] = {
    { u"hello",
        { u"👋 Welcome, {x}", u"هلا {x} 👋", u"👋 ¡Hola, {x}!", u"👋 Salut, {x} !", u"👋 नमस्ते, {x}", u"👋 歡迎，{x}",
            u"👋 Hoş geldin, {x}", u"👋 Willkommen, {x}" } },
    { u"hello0",
        { u"👋 Welcome!", u"هلا 👋", u"👋 ¡Hola!", u"👋 Salut !", u"👋 नमस्ते!", u"👋 歡迎！", u"👋 Hoş geldin!",
            u"👋 Willkommen!" } },
    { u"ready",
        { u"Ready to tackle some problems?", u"جاهز تحل بعض المسائل؟", u"¿Listo para resolver algunos problemas?",
            u"Prêt à résoudre quelques exercices ?", u"कुछ सवाल हल करने के लिए तैयार?", u"準備好解題了嗎？",
            u"Birkaç soru çözmeye hazır mısın?", u"Bereit für ein paar Aufgaben?" } },
    { u"ask_t",
        { u"Ask IvraAI", u"اسأل IvraAI", u"Pregunta a IvraAI", u"Demande à IvraAI", u"IvraAI से पूछें", u"問 IvraAI",
            u"IvraAI’a sor", u"Frag IvraAI" } },
    { u"ask_s",
        { u"Snap a question, record a lecture or upload your notes — help in seconds.",
            u"صور سؤالك، سجل محاضرتك أو ارفع ملخصاتك — والمساعدة خلال ثوان.",
            u"Fotografía una pregunta, graba una clase o sube tus apuntes: ayuda en segundos.",
            u"Prends une question en photo, enregistre un cours ou importe tes notes — de l’aide en quelques secondes.",
            u"सवाल की फ़ोटो लें, लेक्चर रिकॉर्ड करें या नोट्स अपलोड करें — सेकंडों में मदद।",
            u"拍下題目、錄下課堂或上傳筆記，幾秒就有幫助。",
            u"Bir soru çek, ders kaydet ya da notlarını yükle; saniyeler içinde yardım al.",
            u"Fotografiere eine Aufgabe, nimm eine Vorlesung auf oder lade Notizen hoch – Hilfe in Sekunden." } },
    { u"tag_snap",
        { u"Snap & Solve", u"صور وحل", u"Foto y resuelve", u"Photo & solution", u"स्नैप-सॉल्व", u"拍照解題", u"Çek & Çöz",
            u"Foto & Lösung" } },
    { u"tag_rec",
        { u"Record a lecture", u"سجل محاضرة", u"Graba una clase", u"Enregistre un cours", u"लेक्चर रिकॉर्ड करें",
            u"錄下課堂", u"Ders kaydet", u"Vorlesung aufnehmen" } },
    { u"tag_pdf",
        { u"Upload notes", u"ارفع ملفاتك", u"Sube apuntes", u"Importe tes notes", u"नोट्स अपलोड करें", u"上傳筆記",
            u"Not yükle", u"Notizen hochladen" } },
    { u"tag_tutor",
        { u"AI tutor", u"المعلم الذكي", u"Tutor IA", u"Tuteur IA", u"AI ट्यूटर", u"AI 家教", u"Yapay zekâ öğretmen",
            u"KI-Tutorin" } },
    { u"streak_t",
        { u"Study streak", u"سلسلة المذاكرة", u"Racha de estudio", u"Série d’étude", u"स्टडी स्ट्रीक", u"連續學習",
            u"Çalışma serisi", u"Lernserie" } },
    { u"days",
        { u"{x} days", u"{x} أيام", u"{x} días", u"{x} jours", u"{x} दिन", u"{x} 天", u"{x} gün", u"{x} Tage" } },
    { u"day1", { u"1 day", u"يوم واحد", u"1 día", u"1 jour", u"1 दिन", u"1 天", u"1 gün", u"1 Tag" } },
    { u"streak_s",
        { u"Come back tomorrow to keep it going", u"ارجع بكرة عشان تحافظ عليها", u"Vuelve mañana para mantenerla",
            u"Reviens demain pour la garder", u"इसे जारी रखने के लिए कल फिर आएं", u"明天再來，保持下去",
            u"Devam ettirmek için yarın tekrar gel", u"Komm morgen wieder, um sie zu halten" } },
    { u"goals_t",
        { u"Today’s goals", u"أهداف اليوم", u"Metas de hoy", u"Objectifs du jour", u"आज के लक्ष्य", u"今日目標",
            u"Bugünün hedefleri", u"Heutige Ziele" } },
    { u"goals_s",
        { u"{x} of {y} done", u"{x} من {y} مكتملة", u"{x} de {y} hechas", u"{x} sur {y} faits", u"{y} में से {x} पूरे",
            u"已完成 {x} / {y}", u"{y} hedeften {x} tanesi tamam", u"{x} von {y} erledigt" } },
    { u"goals_done",
        { u"All done today! 🎉", u"خلصتها كلها اليوم! 🎉", u"¡Todo listo hoy! 🎉", u"Tout est fait ! 🎉", u"आज सब पूरा! 🎉",
            u"今天全部完成！🎉", u"Bugün hepsi tamam! 🎉", u"Heute alles erledigt! 🎉" } },
    { u"recent_t",
        { u"Recent activity", u"آخر نشاطاتك", u"Actividad reciente", u"Activité récente", u"हाल की गतिविधि",
            u"最近動態", u"Son etkinlikler", u"Letzte Aktivitäten" } },
    { u"recent_none",
        { u"Your lessons, flashcards, quizzes, solutions and recordings will show up here.",
            u"دروسك وبطاقاتك واختباراتك وحلولك وتسجيلاتك بتظهر هنا.",
            u"Tus lecciones, tarjetas, quizzes, soluciones y grabaciones aparecerán aquí.",
            u"Tes leçons, flashcards, quiz, solutions et enregistrements apparaîtront ici.",
            u"आपके पाठ, फ्लैशकार्ड, क्विज़, हल और रिकॉर्डिंग यहाँ दिखेंगे।", u"你的白板課、閃卡、測驗、解答和錄音都會顯示在這裡。",
            u"Derslerin, bilgi kartların, testlerin, çözümlerin ve kayıtların burada görünecek.",
            u"Deine Lektionen, Karteikarten, Quizze, Lösungen und Aufnahmen erscheinen hier." } },
    { u"recent_wait",
        { u"Can’t reach the server right now. Your activity will show up here once it’s back.",
            u"تعذر الوصول إلى الخادم الآن. نشاطاتك بتظهر هنا أول ما يرجع.",
            u"No se puede conectar con el servidor ahora. Tu actividad aparecerá aquí cuando vuelva.",
            u"Impossible de joindre le serveur pour l’instant. Ton activité s’affichera ici dès son retour.",
            u"अभी सर्वर से जुड़ नहीं पा रहे। सर्वर वापस आते ही आपकी गतिविधि यहाँ दिखेगी।",
            u"目前無法連線到伺服器，恢復後你的動態會顯示在這裡。",
            u"Şu anda sunucuya ulaşılamıyor. Geri geldiğinde etkinliklerin burada görünecek.",
            u"Der Server ist gerade nicht erreichbar. Deine Aktivitäten erscheinen hier, sobald er wieder da ist." } },
    { u"k_lesson", { u"Lesson", u"درس", u"Lección", u"Leçon", u"पाठ", u"白板課", u"Tahta dersi", u"Lektion" } },
    { u"k_cards",
        { u"Flashcards", u"بطاقات", u"Tarjetas", u"Flashcards", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartları",
            u"Karteikarten" } },
    { u"k_quiz", { u"Quiz", u"اختبار", u"Quiz", u"Quiz", u"क्विज़", u"測驗", u"Test", u"Quiz" } },
    { u"k_solution", { u"Solution", u"حل", u"Solución", u"Solution", u"हल", u"解答", u"Çözüm", u"Lösung" } },
    { u"k_recording",
        { u"Recording", u"تسجيل", u"Grabación", u"Enregistrement", u"रिकॉर्डिंग", u"錄音", u"Kayıt", u"Aufnahme" } },
};

// An object at namespace scope: unless its constructor can run at compile time, it is built during
// start-up, in no set order against objects of other source files. Static initialisers elsewhere
// should therefore not call homeText(). The rows it is given are constexpr, so they are in place
// before it.
const i18n::TextTable kTable(u"home", kHomeRows);

} // namespace

// With x "2" and y "5", "goals_s" gives "2 of 5 done" in English, while the Turkish text puts the
// 5 first. A value that is left out keeps its token in the result, so a caller must pass one for
// each token its row contains. A value for a token the row lacks has nothing to replace.
QString homeText(const QString &key, const QString &x, const QString &y)
{
    // Fetched from the table on each call, with nothing kept here between calls. A widget that
    // stores the result keeps that wording until it asks again.
    QString text = kTable.text(key);
    // Tests for null, not for empty: the default argument is a null string and means not given,
    // whereas an empty but non-null string is a value and replaces the token with no visible text.
    // The isolate keeps a name written in the other direction from reordering the punctuation and
    // emoji around it.
    if (!x.isNull())
        text = fillIsolated(text, u"{x}", x);
    // Works on the text as the first step left it, so the tokens are filled in sequence and not at
    // the same time. The two tests are independent: y may be given without x.
    if (!y.isNull())
        text = fillIsolated(text, u"{y}", y);
    return text;
}

} // namespace ivra::home
