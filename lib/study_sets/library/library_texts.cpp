/*
 * Holds the library's wording in eight languages and hands out one text at a time by key. A caller
 * passes a key to libraryText, which asks the table for that row's text and, when given a value,
 * puts it in place of the "{x}" mark. The result is a plain QString with no tie to the table, so a
 * widget that stores it keeps the old language after a switch, until it asks again or is built
 * anew.
 */
#include "library_texts.h"

#include <i18n/text_table.h>

namespace ivra::study {

namespace {

// Each row is a key followed by its texts in one fixed order: English, Arabic, Spanish, French,
// Hindi, Traditional Chinese, Turkish, German. The position alone tells the languages apart, so a
// new row must keep this order, or a reader gets another language's words. The keys are repeated
// as plain strings at the call sites, so renaming one here means changing it there too. Only "qs"
// carries "{x}", and all eight of its texts have it.
constexpr i18n::TextRow kRows[] = {
    { u"title",
        { u"My Library", u"مكتبتي", u"Mi biblioteca", u"Ma bibliothèque", u"मेरी लाइब्रेरी", u"我的資料庫", u"Kitaplığım",
            u"Meine Bibliothek" } },
    { u"sub",
        { u"Everything you’ve made with IvraAI, in one place.", u"كل ما صنعته مع IvraAI في مكان واحد.",
            u"Todo lo que has creado con IvraAI, en un solo lugar.",
            u"Tout ce que tu as créé avec IvraAI, au même endroit.", u"IvraAI के साथ आपने जो कुछ बनाया, सब एक जगह।",
            u"你用 IvraAI 製作的一切，都在這裡。", u"IvraAI ile yaptığın her şey tek bir yerde.",
            u"Alles, was du mit IvraAI erstellt hast, an einem Ort." } },
    { u"points",
        { u"Points earned", u"النقاط المكتسبة", u"Puntos ganados", u"Points gagnés", u"अर्जित अंक", u"獲得的積分",
            u"Kazanılan puan", u"Gesammelte Punkte" } },
    { u"streak",
        { u"Day streak", u"أيام متتالية", u"Racha de días", u"Jours d’affilée", u"दिनों की लय", u"連續天數",
            u"Günlük seri", u"Tage in Folge" } },
    { u"cards_t",
        { u"Flashcards", u"البطاقات", u"Tarjetas", u"Fiches", u"फ़्लैशकार्ड", u"抽認卡", u"Kartlar", u"Karteikarten" } },
    { u"cards_none",
        { u"Make flashcards from your files with the + on Home.", u"أنشئ بطاقات من ملفاتك عبر زر + في الرئيسية.",
            u"Crea tarjetas a partir de tus archivos con el + de Inicio.",
            u"Crée des fiches à partir de tes fichiers avec le + de l’accueil.",
            u"होम पर + से अपनी फ़ाइलों से फ़्लैशकार्ड बनाएँ।", u"在首頁按 + 即可用你的檔案製作抽認卡。",
            u"Ana sayfadaki + ile dosyalarından kart oluştur.",
            u"Erstelle mit dem + auf der Startseite Karteikarten aus deinen Dateien." } },
    { u"quiz_t", { u"Quizzes", u"الاختبارات", u"Cuestionarios", u"Quiz", u"क्विज़", u"測驗", u"Testler", u"Quizze" } },
    { u"quiz_none",
        { u"Create a quiz with the + on Home to test yourself.", u"أنشئ اختبارًا عبر زر + في الرئيسية لتختبر نفسك.",
            u"Crea un cuestionario con el + de Inicio para ponerte a prueba.",
            u"Crée un quiz avec le + de l’accueil pour te tester.", u"खुद को परखने के लिए होम पर + से क्विज़ बनाएँ।",
            u"在首頁按 + 建立測驗來考考自己。", u"Kendini sınamak için Ana sayfadaki + ile test oluştur.",
            u"Erstelle mit dem + auf der Startseite ein Quiz und teste dich." } },
    { u"qs",
        { u"{x} questions", u"{x} أسئلة", u"{x} preguntas", u"{x} questions", u"{x} प्रश्न", u"{x} 題", u"{x} soru",
            u"{x} Fragen" } },
    { u"sol_t", { u"Solutions", u"الحلول", u"Soluciones", u"Solutions", u"हल", u"解答", u"Çözümler", u"Lösungen" } },
    { u"sol_none",
        { u"Snap a question from the + on Home and your solutions show up here.",
            u"صوّر سؤالًا من زر + في الرئيسية وستظهر حلولك هنا.",
            u"Fotografía una pregunta con el + de Inicio y tus soluciones aparecerán aquí.",
            u"Photographie une question avec le + de l’accueil et tes solutions apparaîtront ici.",
            u"होम पर + से सवाल की फ़ोटो लें, आपके हल यहाँ दिखेंगे।", u"在首頁按 + 拍下題目，解答就會出現在這裡。",
            u"Ana sayfadaki + ile bir sorunun fotoğrafını çek, çözümlerin burada görünsün.",
            u"Fotografiere eine Frage mit dem + auf der Startseite, dann erscheinen deine Lösungen hier." } },
    { u"unreached",
        { u"Can’t reach the server right now. Nothing here was loaded on this computer yet.",
            u"تعذر الوصول إلى الخادم الآن. ما تحمّل شي من هنا على هذا الجهاز بعد.",
            u"No se puede conectar con el servidor ahora. Nada de esto se cargó todavía en este ordenador.",
            u"Impossible de joindre le serveur pour l’instant. Rien d’ici n’a encore été chargé sur cet ordinateur.",
            u"अभी सर्वर से जुड़ नहीं पा रहे। यहाँ का कुछ भी अभी तक इस कंप्यूटर पर लोड नहीं हुआ।",
            u"目前無法連線到伺服器。這裡的內容還沒在這台電腦上載入過。",
            u"Şu anda sunucuya ulaşılamıyor. Buradakilerin hiçbiri bu bilgisayarda henüz yüklenmedi.",
            u"Der Server ist gerade nicht erreichbar. Hiervon wurde auf diesem Computer noch nichts geladen." } },
    { u"solution", { u"Solution", u"حل", u"Solución", u"Solution", u"हल", u"解答", u"Çözüm", u"Lösung" } },
    { u"see_all",
        { u"See all", u"عرض الكل", u"Ver todo", u"Tout voir", u"सभी देखें", u"查看全部", u"Tümünü gör",
            u"Alle ansehen" } },
};

// The rows are constant data with static lifetime, so they are in place before this table is
// constructed and stay there for as long as it is used.
const i18n::TextTable kTable(u"library", kRows);

} // namespace

// With the key "qs" and x "12", the English text "{x} questions" comes back as "12 questions".
QString libraryText(const QString &key, const QString &x)
{
    QString text = kTable.text(key);
    // An empty x means there is nothing to fill in: the text is returned as it stands, and a "{x}"
    // in it would stay visible. So a caller of "qs" has to pass the number.
    return x.isEmpty() ? text : text.replace(QStringLiteral("{x}"), x);
}

} // namespace ivra::study
