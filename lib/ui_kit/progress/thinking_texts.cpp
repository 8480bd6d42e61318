/*
 * Holds the wording of the thinking screen in eight languages and serves it as one set per task,
 * plus a shared footnote. Each accessor builds its result on the first call: textSet() walks the
 * table, picks the rows by the task's key prefix and sorts them into title, subtitle and steps.
 * Nothing chooses a language here; each text leaves as a list of all its translations, from which
 * the thinking screen picks when it is built.
 */
#include "thinking_texts.h"

#include <i18n/text_table.h>

namespace ivra::kit {

namespace {

// A set's rows are "<task>_title", "<task>_sub" and then its steps in display order.
constexpr i18n::TextRow kThinkingRows[] = {
    { u"solving_title",
        { u"Analyzing your problem", u"نحلل سؤالك", u"Analizando tu problema", u"Analyse de ton problème",
            u"आपके सवाल का विश्लेषण", u"正在分析你的題目", u"Sorun analiz ediliyor", u"Deine Aufgabe wird analysiert" } },
    { u"solving_sub",
        { u"IvraAI is writing a clear, step-by-step solution.", u"IvraAI يكتب لك حلا واضحا خطوة بخطوة.",
            u"IvraAI está escribiendo una solución clara, paso a paso.",
            u"IvraAI rédige une solution claire, étape par étape.", u"IvraAI साफ़, स्टेप-बाय-स्टेप हल लिख रहा है।",
            u"IvraAI 正在寫出清楚的逐步解答。", u"IvraAI net, adım adım bir çözüm yazıyor.",
            u"IvraAI schreibt eine klare Lösung, Schritt für Schritt." } },
    { u"solving_step1",
        { u"Read the question", u"قراءة السؤال", u"Leer la pregunta", u"Lire la question", u"सवाल पढ़ना", u"讀取題目",
            u"Soruyu oku", u"Aufgabe lesen" } },
    { u"solving_step2",
        { u"Find the key facts and variables", u"تحديد المعطيات والمتغيرات", u"Encontrar datos y variables",
            u"Trouver les données et variables", u"मुख्य तथ्य और वेरिएबल ढूंढना", u"找出關鍵條件與變數",
            u"Önemli bilgileri ve değişkenleri bul", u"Wichtige Fakten und Variablen finden" } },
    { u"solving_step3",
        { u"Solve it step by step", u"الحل خطوة بخطوة", u"Resolver paso a paso", u"Résoudre étape par étape",
            u"स्टेप-बाय-स्टेप हल करना", u"逐步解題", u"Adım adım çöz", u"Schritt für Schritt lösen" } },
    { u"solving_step4",
        { u"Write a clear explanation", u"كتابة شرح واضح", u"Escribir una explicación clara",
            u"Rédiger une explication claire", u"साफ़ व्याख्या लिखना", u"寫出清楚的講解", u"Net bir açıklama yaz",
            u"Klare Erklärung schreiben" } },
    { u"similar_title",
        { u"Writing a similar problem", u"نكتب لك سؤالا مشابها", u"Creando un problema similar",
            u"Création d’un problème similaire", u"मिलता-जुलता सवाल बन रहा है", u"正在出一題類似的題目",
            u"Benzer bir soru yazılıyor", u"Eine ähnliche Aufgabe wird geschrieben" } },
    { u"similar_sub",
        { u"Same idea, new numbers — so you can check you’ve really got it.",
            u"نفس الفكرة بأرقام جديدة — عشان تتأكد إنك فهمتها.",
            u"La misma idea con otros datos, para comprobar que lo dominas.",
            u"Même idée, nouveaux chiffres — pour vérifier que tu as compris.",
            u"वही आइडिया, नए नंबर — ताकि आप जांच सकें कि आप समझ गए।", u"同樣的觀念、不同的數字——確認你真的學會了。",
            u"Aynı fikir, yeni sayılar; böylece gerçekten anladığını kontrol edebilirsin.",
            u"Gleiche Idee, neue Zahlen – so prüfst du, ob du es wirklich verstanden hast." } },
    { u"similar_step1",
        { u"Read the original problem", u"قراءة السؤال الأصلي", u"Leer el problema original",
            u"Lire le problème d’origine", u"मूल सवाल पढ़ना", u"讀取原始題目", u"Asıl soruyu oku",
            u"Originalaufgabe lesen" } },
    { u"similar_step2",
        { u"Change the numbers and context", u"تغيير الأرقام والسياق", u"Cambiar datos y contexto",
            u"Changer les chiffres et le contexte", u"नंबर और संदर्भ बदलना", u"改變數字與情境",
            u"Sayıları ve bağlamı değiştir", u"Zahlen und Kontext ändern" } },
    { u"similar_step3",
        { u"Check it can be solved", u"التأكد إنه قابل للحل", u"Comprobar que tiene solución",
            u"Vérifier qu’il a une solution", u"जांचना कि यह हल हो सकता है", u"確認題目可解",
            u"Çözülebildiğini kontrol et", u"Prüfen, ob sie lösbar ist" } },
    { u"flashcards_title",
        { u"Making your flashcards", u"نجهز بطاقاتك", u"Creando tus tarjetas", u"Création de tes flashcards",
            u"आपके फ्लैशकार्ड बन रहे हैं", u"正在製作你的閃卡", u"Bilgi kartların hazırlanıyor",
            u"Deine Karteikarten werden erstellt" } },
    { u"flashcards_sub",
        { u"IvraAI is picking out what you need to remember.", u"IvraAI يختار لك أهم ما تحتاج تحفظه.",
            u"IvraAI está eligiendo lo que necesitas recordar.", u"IvraAI repère ce que tu dois retenir.",
            u"IvraAI चुन रहा है कि आपको क्या याद रखना है।", u"IvraAI 正挑出你需要記住的內容。",
            u"IvraAI hatırlaman gerekenleri seçiyor.", u"IvraAI wählt aus, was du dir merken musst." } },
    { u"flashcards_step1",
        { u"Read your material", u"قراءة المادة", u"Leer tu material", u"Lire ton cours", u"आपकी सामग्री पढ़ना",
            u"讀取你的資料", u"Materyalini oku", u"Lernstoff lesen" } },
    { u"flashcards_step2",
        { u"Find key terms and ideas", u"تحديد المصطلحات والأفكار", u"Encontrar términos e ideas clave",
            u"Trouver les notions clés", u"मुख्य शब्द और बातें ढूंढना", u"找出關鍵詞與觀念",
            u"Temel terimleri ve fikirleri bul", u"Schlüsselbegriffe und Ideen finden" } },
    { u"flashcards_step3",
        { u"Write the cards", u"كتابة البطاقات", u"Escribir las tarjetas", u"Écrire les cartes", u"कार्ड लिखना",
            u"寫出閃卡", u"Kartları yaz", u"Karten schreiben" } },
    { u"quiz_title",
        { u"Creating your quiz", u"نجهز اختبارك", u"Creando tu quiz", u"Création de ton quiz", u"आपका क्विज़ बन रहा है",
            u"正在製作你的測驗", u"Testin oluşturuluyor", u"Dein Quiz wird erstellt" } },
    { u"quiz_sub",
        { u"IvraAI is turning your material into questions.", u"IvraAI يحول المادة إلى أسئلة.",
            u"IvraAI está convirtiendo tu material en preguntas.", u"IvraAI transforme ton cours en questions.",
            u"IvraAI आपकी सामग्री को सवालों में बदल रहा है।", u"IvraAI 正把你的資料變成題目。",
            u"IvraAI materyalini sorulara dönüştürüyor.", u"IvraAI macht aus deinem Lernstoff Fragen." } },
    { u"quiz_step1",
        { u"Read your material", u"قراءة المادة", u"Leer tu material", u"Lire ton cours", u"आपकी सामग्री पढ़ना",
            u"讀取你的資料", u"Materyalini oku", u"Lernstoff lesen" } },
    { u"quiz_step2",
        { u"Pick the key ideas", u"اختيار أهم الأفكار", u"Elegir las ideas clave", u"Choisir les idées clés",
            u"मुख्य बातें चुनना", u"挑出重點", u"Ana fikirleri seç", u"Wichtigste Ideen auswählen" } },
    { u"quiz_step3",
        { u"Write the questions and answers", u"كتابة الأسئلة والإجابات", u"Escribir preguntas y respuestas",
            u"Écrire questions et réponses", u"सवाल और जवाब लिखना", u"撰寫題目與答案", u"Soruları ve cevapları yaz",
            u"Fragen und Antworten schreiben" } },
    { u"quiz_step4",
        { u"Add explanations", u"إضافة الشرح", u"Añadir explicaciones", u"Ajouter les explications", u"व्याख्या जोड़ना",
            u"加上解說", u"Açıklamaları ekle", u"Erklärungen hinzufügen" } },
    { u"footnote",
        { u"This usually takes less than a minute.", u"عادة ما ياخذ أقل من دقيقة.",
            u"Normalmente tarda menos de un minuto.", u"Cela prend en général moins d’une minute.",
            u"इसमें आमतौर पर एक मिनट से कम लगता है।", u"通常不到一分鐘。", u"Bu genellikle bir dakikadan kısa sürer.",
            u"Das dauert meist weniger als eine Minute." } },
};

// The accessors below read this namespace-scope object, so they are meant to be called once the
// program is running. A call from another file's static initialiser may come before the table is
// constructed.
const i18n::TextTable kTexts(u"thinking", kThinkingRows);

// Copies a row's translations into a list in the table's column order: English, Arabic, Spanish,
// French, Hindi, Chinese, Turkish, German. The list carries no language codes, so a translation is
// known by its position alone, and a new row has to keep the same order.
QStringList languagesOf(const i18n::TextRow &row)
{
    QStringList languages;
    for (const char16_t *text : row.texts)
        languages.append(QString::fromUtf16(text));
    return languages;
}

// Collects one task's texts in a single pass over the table. A task name that matches no key gives
// a set with an empty title, an empty subtitle and no steps, and reports nothing, so the names
// passed below must match the key prefixes exactly.
IvraThinkingTexts textSet(QStringView task)
{
    // The underscore ends the task's name, so a task whose name merely begins like another stays
    // apart: a key "quizzes_title" would not start with "quiz_".
    const QString prefix = task.toString() + QLatin1Char('_');
    IvraThinkingTexts set;
    // Steps are appended as their rows come up, and the number in a key is not read: a step4 row
    // met before step2 would also be shown before it.
    for (const i18n::TextRow &row : kTexts.rows()) {
        const QStringView key(row.key);
        if (!key.startsWith(prefix))
            continue;
        // For "solving_step2" the prefix is 8 characters long and "step2" remains. The check above
        // guarantees that the key is at least as long as the prefix, which sliced() requires.
        const QStringView part = key.sliced(prefix.size());
        // Whatever is neither title nor sub counts as a step, so a new kind of row under a task's
        // prefix would turn up in the checklist unless it gets a branch here. A second title or
        // sub row would replace the first, while a repeated step would be listed twice.
        if (part == u"title")
            set.title = languagesOf(row);
        else if (part == u"sub")
            set.subtitle = languagesOf(row);
        else
            set.steps.append(languagesOf(row));
    }
    return set;
}

} // namespace

// The set is built once and lives until the program ends, so callers may keep the reference; the
// other accessors work the same way. Its four step rows become four checklist rows on the screen.
const IvraThinkingTexts &ivraThinkingSolving()
{
    static const IvraThinkingTexts texts = textSet(u"solving");
    return texts;
}

// This set has three steps, so the checklist moves on when the bar passes about 0.317 and 0.633,
// the thirds of its 0.95 ceiling.
const IvraThinkingTexts &ivraThinkingSimilar()
{
    static const IvraThinkingTexts texts = textSet(u"similar");
    return texts;
}

// The first step has the same wording as the quiz's first step but is a row of its own, so a
// change meant for both has to be made twice.
const IvraThinkingTexts &ivraThinkingFlashcards()
{
    static const IvraThinkingTexts texts = textSet(u"flashcards");
    return texts;
}

// This set has four steps, so its checklist advances at the same bar positions as the solving one.
const IvraThinkingTexts &ivraThinkingQuiz()
{
    static const IvraThinkingTexts texts = textSet(u"quiz");
    return texts;
}

// The thinking screen shows this line under the checklist whatever the task. Its key carries no
// task prefix, so textSet() never takes it for a step.
const QStringList &ivraThinkingFootnote()
{
    // The result of find() is dereferenced directly, so the table must keep a row under exactly
    // this key.
    static const QStringList footnote = languagesOf(*kTexts.find(u"footnote"));
    return footnote;
}

} // namespace ivra::kit
