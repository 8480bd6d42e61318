#include "lists_texts.h"

#include <i18n/text_table.h>

namespace ivra::study {

namespace {

constexpr i18n::TextRow kListsRows[] = {
    { u"title",
        { u"Quizzes & flashcards", u"الاختبارات والبطاقات", u"Cuestionarios y tarjetas", u"Quiz et fiches",
            u"क्विज़ और फ़्लैशकार्ड", u"測驗與抽認卡", u"Testler ve kartlar", u"Quizze & Karteikarten" } },
    { u"sub",
        { u"Everything you’ve made to revise with.", u"كل ما صنعته للمراجعة.", u"Todo lo que has creado para repasar.",
            u"Tout ce que tu as créé pour réviser.", u"दोहराने के लिए आपने जो कुछ बनाया है।", u"你為複習製作的一切。",
            u"Tekrar için hazırladığın her şey.", u"Alles, was du zum Lernen erstellt hast." } },
    { u"quizzes", { u"Quizzes", u"الاختبارات", u"Cuestionarios", u"Quiz", u"क्विज़", u"測驗", u"Testler", u"Quizze" } },
    { u"cards",
        { u"Flashcards", u"البطاقات", u"Tarjetas", u"Fiches", u"फ़्लैशकार्ड", u"抽認卡", u"Kartlar", u"Karteikarten" } },
    { u"n_q",
        { u"{x} questions", u"{x} أسئلة", u"{x} preguntas", u"{x} questions", u"{x} प्रश्न", u"{x} 題", u"{x} soru",
            u"{x} Fragen" } },
    { u"n_c",
        { u"{x} cards", u"{x} بطاقات", u"{x} tarjetas", u"{x} fiches", u"{x} कार्ड", u"{x} 張卡片", u"{x} kart",
            u"{x} Karten" } },
    { u"new_quiz",
        { u"New quiz", u"اختبار جديد", u"Nuevo cuestionario", u"Nouveau quiz", u"नया क्विज़", u"新測驗", u"Yeni test",
            u"Neues Quiz" } },
    { u"new_cards",
        { u"New cards", u"بطاقات جديدة", u"Nuevas tarjetas", u"Nouvelles fiches", u"नए कार्ड", u"新卡片",
            u"Yeni kartlar", u"Neue Karten" } },
    { u"q_none_t",
        { u"No quizzes yet", u"لا توجد اختبارات بعد", u"Aún no hay cuestionarios", u"Pas encore de quiz",
            u"अभी कोई क्विज़ नहीं", u"還沒有測驗", u"Henüz test yok", u"Noch keine Quizze" } },
    { u"q_none_s",
        { u"Upload a lecture, a PDF or your notes and IvraAI turns it into a quiz with explanations.",
            u"ارفع محاضرة أو ملف PDF أو ملاحظاتك وسيحوّلها IvraAI إلى اختبار مع الشروحات.",
            u"Sube una clase, un PDF o tus apuntes e IvraAI lo convierte en un cuestionario con explicaciones.",
            u"Importe un cours, un PDF ou tes notes et IvraAI en fait un quiz avec des explications.",
            u"कोई लेक्चर, PDF या अपने नोट्स अपलोड करें और IvraAI उन्हें व्याख्याओं वाले क्विज़ में बदल देगा।",
            u"上傳講義、PDF 或筆記，IvraAI 會把它變成附解說的測驗。",
            u"Bir ders, PDF ya da notlarını yükle; IvraAI onu açıklamalı bir teste dönüştürsün.",
            u"Lade eine Vorlesung, ein PDF oder deine Notizen hoch und IvraAI macht daraus ein Quiz mit "
            u"Erklärungen." } },
    { u"q_none_cta",
        { u"Create a quiz", u"أنشئ اختبارًا", u"Crear un cuestionario", u"Créer un quiz", u"क्विज़ बनाएँ", u"建立測驗",
            u"Test oluştur", u"Quiz erstellen" } },
    { u"c_none_t",
        { u"No flashcards yet", u"لا توجد بطاقات بعد", u"Aún no hay tarjetas", u"Pas encore de fiches",
            u"अभी कोई फ़्लैशकार्ड नहीं", u"還沒有抽認卡", u"Henüz kart yok", u"Noch keine Karteikarten" } },
    { u"c_none_s",
        { u"Turn your lectures and notes into flashcards in seconds — then learn them for good.",
            u"حوّل محاضراتك وملاحظاتك إلى بطاقات في ثوانٍ — ثم احفظها إلى الأبد.",
            u"Convierte tus clases y apuntes en tarjetas en segundos y apréndelos para siempre.",
            u"Transforme tes cours et tes notes en fiches en quelques secondes — puis retiens-les pour de bon.",
            u"अपने लेक्चर और नोट्स को सेकंडों में फ़्लैशकार्ड में बदलें — फिर उन्हें हमेशा के लिए याद करें।",
            u"幾秒內把講義和筆記變成抽認卡，從此牢牢記住。",
            u"Derslerini ve notlarını saniyeler içinde karta dönüştür — sonra kalıcı olarak öğren.",
            u"Mach aus Vorlesungen und Notizen in Sekunden Karteikarten — und lerne sie für immer." } },
    { u"c_none_cta",
        { u"Create flashcards", u"أنشئ بطاقات", u"Crear tarjetas", u"Créer des fiches", u"फ़्लैशकार्ड बनाएँ", u"建立抽認卡",
            u"Kart oluştur", u"Karteikarten erstellen" } },
    { u"hold",
        { u"Tip: press and hold an item to rename or delete it.", u"نصيحة: اضغط مطولًا على عنصر لإعادة تسميته أو حذفه.",
            u"Consejo: mantén pulsado un elemento para cambiarle el nombre o eliminarlo.",
            u"Astuce : appuie longuement sur un élément pour le renommer ou le supprimer.",
            u"सुझाव: किसी आइटम का नाम बदलने या उसे हटाने के लिए उसे दबाकर रखें।", u"提示：長按項目即可重新命名或刪除。",
            u"İpucu: yeniden adlandırmak ya da silmek için bir öğeye basılı tut.",
            u"Tipp: Halte einen Eintrag gedrückt, um ihn umzubenennen oder zu löschen." } },
};

const i18n::TextTable kListsTable(u"study-lists", kListsRows);

} // namespace

QString listsText(const QString &key, const QString &x)
{
    QString text = kListsTable.text(key);
    return x.isEmpty() ? text : text.replace(QStringLiteral("{x}"), x);
}

} // namespace ivra::study
