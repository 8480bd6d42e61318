/*
 * Holds the wording of both options dialogs in one table and looks up a text by key. Where the
 * flashcards and quiz dialogs differ, the table has two rows whose keys end in "_c" and "_q"; a
 * text they share has one row without an ending. Callers pass the bare key and the dialog's kind,
 * and optionsText() tries the dialog's own row before the shared one.
 */
#include "options_texts.h"

#include <i18n/text_table.h>

namespace ivra::study {

namespace {

// Each row lists its texts in the same order: English, Arabic, Spanish, French, Hindi, Traditional
// Chinese, Turkish, German. A new row has to keep that order, since nothing in it names the
// language and a swapped pair would show up only on screen. A key that differs between the dialogs
// needs both endings; with one of them missing, the other dialog would ask for a bare key that has
// no row. The labels for "easy" to "mixed" are also what the dialog stores as the chosen
// difficulty and searches for later, so within one language they must differ from each other.
constexpr i18n::TextRow kOptionsRows[] = {
    { u"title_c",
        { u"Make flashcards", u"أنشئ بطاقات", u"Crear tarjetas", u"Créer des fiches", u"फ़्लैशकार्ड बनाएँ", u"製作抽認卡",
            u"Kart oluştur", u"Karteikarten erstellen" } },
    { u"title_q",
        { u"Make a quiz", u"أنشئ اختبارًا", u"Crear un cuestionario", u"Créer un quiz", u"क्विज़ बनाएँ", u"製作測驗",
            u"Test oluştur", u"Quiz erstellen" } },
    { u"sub_c",
        { u"Upload your lecture — IvraAI picks what to remember.", u"ارفع محاضرتك — IvraAI يختار ما يجب تذكّره.",
            u"Sube tu clase: IvraAI elige lo que hay que recordar.",
            u"Importe ton cours — IvraAI choisit ce qu’il faut retenir.",
            u"अपना लेक्चर अपलोड करें — IvraAI चुनता है कि क्या याद रखना है।", u"上傳你的講義，IvraAI 會挑出該記住的重點。",
            u"Dersini yükle — IvraAI akılda kalması gerekenleri seçsin.",
            u"Lade deine Vorlesung hoch — IvraAI wählt aus, was du dir merken solltest." } },
    { u"sub_q",
        { u"Upload your lecture — IvraAI writes the questions.", u"ارفع محاضرتك — IvraAI يكتب الأسئلة.",
            u"Sube tu clase: IvraAI escribe las preguntas.", u"Importe ton cours — IvraAI écrit les questions.",
            u"अपना लेक्चर अपलोड करें — IvraAI प्रश्न लिखता है।", u"上傳你的講義，IvraAI 會寫出題目。",
            u"Dersini yükle — soruları IvraAI yazsın.", u"Lade deine Vorlesung hoch — IvraAI schreibt die Fragen." } },
    { u"sub_l_c",
        { u"IvraAI makes the cards from this lecture.", u"IvraAI ينشئ البطاقات من هذه المحاضرة.",
            u"IvraAI crea las tarjetas a partir de esta clase.", u"IvraAI crée les fiches à partir de ce cours.",
            u"IvraAI इस लेक्चर से कार्ड बनाता है।", u"IvraAI 會根據這堂課製作卡片。",
            u"IvraAI kartları bu dersten hazırlar.", u"IvraAI erstellt die Karten aus dieser Vorlesung." } },
    { u"sub_l_q",
        { u"IvraAI writes the questions from this lecture.", u"IvraAI يكتب الأسئلة من هذه المحاضرة.",
            u"IvraAI escribe las preguntas a partir de esta clase.",
            u"IvraAI écrit les questions à partir de ce cours.", u"IvraAI इस लेक्चर से प्रश्न लिखता है।",
            u"IvraAI 會根據這堂課寫出題目。", u"IvraAI soruları bu dersten yazar.",
            u"IvraAI schreibt die Fragen aus dieser Vorlesung." } },
    { u"type",
        { u"Question type", u"نوع الأسئلة", u"Tipo de pregunta", u"Type de question", u"प्रश्न का प्रकार", u"題型",
            u"Soru türü", u"Fragetyp" } },
    { u"mcq",
        { u"Multiple choice", u"اختيار من متعدد", u"Opción múltiple", u"Choix multiple", u"बहुविकल्पीय", u"選擇題",
            u"Çoktan seçmeli", u"Multiple Choice" } },
    { u"tf",
        { u"True / False", u"صح / خطأ", u"Verdadero / Falso", u"Vrai / Faux", u"सही / गलत", u"是非題",
            u"Doğru / Yanlış", u"Richtig / Falsch" } },
    { u"difficulty",
        { u"Difficulty", u"الصعوبة", u"Dificultad", u"Difficulté", u"कठिनाई", u"難度", u"Zorluk", u"Schwierigkeit" } },
    { u"easy", { u"Easy", u"سهل", u"Fácil", u"Facile", u"आसान", u"簡單", u"Kolay", u"Leicht" } },
    { u"moderate", { u"Moderate", u"متوسط", u"Media", u"Moyen", u"मध्यम", u"中等", u"Orta", u"Mittel" } },
    { u"hard", { u"Challenging", u"صعب", u"Difícil", u"Difficile", u"चुनौतीपूर्ण", u"困難", u"Zorlu", u"Anspruchsvoll" } },
    { u"mixed", { u"Mixed", u"مختلط", u"Mixta", u"Mélangé", u"मिश्रित", u"混合", u"Karışık", u"Gemischt" } },
    { u"quantity_c",
        { u"How many cards", u"كم بطاقة", u"Cuántas tarjetas", u"Combien de fiches", u"कितने कार्ड", u"卡片數量",
            u"Kaç kart", u"Wie viele Karten" } },
    { u"quantity_q",
        { u"How many questions", u"كم سؤالًا", u"Cuántas preguntas", u"Combien de questions", u"कितने प्रश्न", u"題目數量",
            u"Kaç soru", u"Wie viele Fragen" } },
    { u"unit_c", { u"cards", u"بطاقة", u"tarjetas", u"fiches", u"कार्ड", u"張卡片", u"kart", u"Karten" } },
    { u"unit_q", { u"questions", u"سؤال", u"preguntas", u"questions", u"प्रश्न", u"題", u"soru", u"Fragen" } },
    { u"make_c",
        { u"Create flashcards", u"أنشئ البطاقات", u"Crear tarjetas", u"Créer les fiches", u"फ़्लैशकार्ड बनाएँ",
            u"建立抽認卡", u"Kartları oluştur", u"Karteikarten erstellen" } },
    { u"make_q",
        { u"Create quiz", u"أنشئ الاختبار", u"Crear cuestionario", u"Créer le quiz", u"क्विज़ बनाएँ", u"建立測驗",
            u"Testi oluştur", u"Quiz erstellen" } },
    { u"upload",
        { u"Upload lecture", u"ارفع المحاضرة", u"Subir clase", u"Importer un cours", u"लेक्चर अपलोड करें", u"上傳講義",
            u"Ders yükle", u"Vorlesung hochladen" } },
    { u"formats",
        { u"PDF, Word, PowerPoint, images and more", u"PDF وWord وPowerPoint والصور وغيرها",
            u"PDF, Word, PowerPoint, imágenes y más", u"PDF, Word, PowerPoint, images et plus",
            u"PDF, Word, PowerPoint, चित्र और बहुत कुछ", u"PDF、Word、PowerPoint、圖片等",
            u"PDF, Word, PowerPoint, görseller ve daha fazlası", u"PDF, Word, PowerPoint, Bilder und mehr" } },
};

const i18n::TextTable kOptionsTable(u"study-options", kOptionsRows);

} // namespace

QString optionsText(const QString &key, bool quiz)
{
    // The ending goes after the whole key, even if that already has one: "sub_l" in a quiz becomes
    // "sub_l_q", the subtitle used when a lecture is given.
    const QString own = key + (quiz ? QStringLiteral("_q") : QStringLiteral("_c"));
    // For a quiz "title" finds "title_q" and stops there, while "easy" finds no "easy_q" and falls
    // back to the shared row. Adding an "easy_q" row would thus change the quiz dialog alone. A
    // bare row next to a full pair would not be reached, and a key without any row goes to text()
    // unchanged.
    return kOptionsTable.find(own) ? kOptionsTable.text(own) : kOptionsTable.text(key);
}

} // namespace ivra::study
