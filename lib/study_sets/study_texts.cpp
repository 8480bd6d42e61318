/*
 * Looks up the wording of the quiz player, the flashcard player and the result screen, and fills
 * in its placeholders. Each screen has its own array of rows, a table built over it and a public
 * _x function that reads that table alone. All three functions pass through filled(), which takes
 * the text for a key and puts the caller's values in place of the names in braces. The tables are
 * constant, so a call leaves nothing behind for the next one. Keys need to be unique only within
 * one array, and some are used in two of them with different wording.
 */
#include "study_texts.h"

#include <i18n/text_table.h>

namespace ivra::study {

namespace {

// Shared by the three _x functions, which differ only in the table they pass. The values arrive as
// an initializer_list, which refers to a temporary array in the caller's expression; that is
// enough because the work is finished before the function returns, but the list must not be stored
// for later. With no values the loop does not run and the text comes back as the table gave it,
// braces included.
QString filled(const i18n::TextTable &table, const QString &key, TextArgs args)
{
    // A local string, because the replacing below changes it in place while the table's own
    // wording has to stay intact for the next call.
    QString text = table.text(key);
    // Each pass replaces every occurrence of one name. "Question {i} of {n}" with i = 3 and n = 10
    // becomes "Question 3 of {n}" and then "Question 3 of 10". A name the text lacks changes
    // nothing, and a placeholder without a value stays visible with its braces. The passes run in
    // the order given over the text as filled so far, so a value that itself contains a later name
    // in braces would have that part replaced too. Names are read as Latin-1.
    for (const auto &[name, value] : args)
        text.replace(u'{' + QLatin1String(name) + u'}', value);
    return text;
}

// Every row gives its texts in the same order: English, Arabic, Spanish, French, Hindi,
// Traditional Chinese, Turkish, German. A new row must keep it, or a text turns up under another
// language. "points" and "right_pts" spell out +50 instead of using a placeholder, so they have to
// change together with kPointsPerRightAnswer. {n} does not mean the same everywhere: in "of" it is
// the total, as in "Question 3 of 10", but in "ready" it is the number finished and {t} is the
// total, as in "4/10 ready". "q" is the form without a total.
constexpr i18n::TextRow kQuizRows[] = {
    { u"ask",
        { u"Ask IvraAI about this question", u"اسأل IvraAI عن هذا السؤال", u"Pregunta a IvraAI sobre esta pregunta",
            u"Demande à IvraAI à propos de cette question", u"इस प्रश्न के बारे में IvraAI से पूछें", u"向 IvraAI 詢問這道題",
            u"Bu soruyu IvraAI'ya sor", u"Frag IvraAI zu dieser Frage" } },
    { u"no_q",
        { u"This quiz has no questions", u"لا يحتوي هذا الاختبار على أسئلة", u"Este cuestionario no tiene preguntas",
            u"Ce quiz n’a aucune question", u"इस क्विज़ में कोई प्रश्न नहीं है", u"這個測驗沒有題目", u"Bu testte soru yok",
            u"Dieses Quiz hat keine Fragen" } },
    { u"quiz", { u"Quiz", u"اختبار", u"Cuestionario", u"Quiz", u"क्विज़", u"測驗", u"Test", u"Quiz" } },
    { u"of",
        { u"Question {i} of {n}", u"السؤال {i} من {n}", u"Pregunta {i} de {n}", u"Question {i} sur {n}",
            u"प्रश्न {i} / {n}", u"第 {i} 題，共 {n} 題", u"Soru {i} / {n}", u"Frage {i} von {n}" } },
    { u"q",
        { u"Question {i}", u"السؤال {i}", u"Pregunta {i}", u"Question {i}", u"प्रश्न {i}", u"第 {i} 題", u"Soru {i}",
            u"Frage {i}" } },
    { u"points",
        { u"+50 points per correct answer", u"+50 نقطة لكل إجابة صحيحة", u"+50 puntos por respuesta correcta",
            u"+50 points par bonne réponse", u"हर सही उत्तर पर +50 अंक", u"每答對一題 +50 分",
            u"Her doğru cevap +50 puan", u"+50 Punkte pro richtiger Antwort" } },
    { u"right", { u"Correct!", u"صحيح!", u"¡Correcto!", u"Correct !", u"सही!", u"答對了！", u"Doğru!", u"Richtig!" } },
    { u"right_pts",
        { u"Correct! +50", u"صحيح! +50", u"¡Correcto! +50", u"Correct ! +50", u"सही! +50", u"答對了！+50",
            u"Doğru! +50", u"Richtig! +50" } },
    { u"wrong",
        { u"Not quite", u"ليس تمامًا", u"No exactamente", u"Pas tout à fait", u"पूरी तरह सही नहीं", u"不太對",
            u"Tam değil", u"Nicht ganz" } },
    { u"finish",
        { u"Finish & see results", u"إنهاء وعرض النتائج", u"Terminar y ver resultados",
            u"Terminer et voir les résultats", u"समाप्त करें और परिणाम देखें", u"完成並查看結果", u"Bitir ve sonuçları gör",
            u"Beenden & Ergebnis ansehen" } },
    { u"next",
        { u"Next question", u"السؤال التالي", u"Siguiente pregunta", u"Question suivante", u"अगला प्रश्न", u"下一題",
            u"Sonraki soru", u"Nächste Frage" } },
    { u"skip", { u"Skip", u"تخطي", u"Saltar", u"Passer", u"छोड़ें", u"略過", u"Geç", u"Überspringen" } },
    { u"tr_fail",
        { u"Translation failed, please try again.", u"فشلت الترجمة، يرجى المحاولة مرة أخرى.",
            u"La traducción falló, inténtalo de nuevo.", u"La traduction a échoué, réessaie.",
            u"अनुवाद विफल रहा, कृपया फिर से प्रयास करें।", u"翻譯失敗，請再試一次。",
            u"Çeviri başarısız oldu, lütfen tekrar dene.", u"Übersetzung fehlgeschlagen, bitte versuch es erneut." } },
    { u"writing_next",
        { u"Writing the next question…", u"جارٍ كتابة السؤال التالي…", u"Escribiendo la siguiente pregunta…",
            u"Rédaction de la question suivante…", u"अगला प्रश्न लिखा जा रहा है…", u"正在撰寫下一題…",
            u"Sonraki soru yazılıyor…", u"Die nächste Frage wird geschrieben…" } },
    { u"ready",
        { u"{n}/{t} ready", u"{n}/{t} جاهز", u"{n}/{t} listas", u"{n}/{t} prêtes", u"{n}/{t} तैयार", u"{n}/{t} 已就緒",
            u"{n}/{t} hazır", u"{n}/{t} bereit" } },
};

// The languages follow the same order as in kQuizRows. Placeholders have names because word order
// differs: for 7 known cards of 10, "done_s" reads "You know 7 of 10 cards" in English, while the
// Hindi, Chinese and Turkish texts put {n} before {k}. A translation may therefore move a
// placeholder but must keep its name. The German text of "tip" is two adjacent literals that the
// language joins into one string; a comma between them would turn it into a ninth text. "ask" and
// "ready" also exist for the quiz, with wording that fits questions instead of cards.
constexpr i18n::TextRow kCardRows[] = {
    { u"cards",
        { u"Flashcards", u"البطاقات التعليمية", u"Tarjetas", u"Fiches", u"फ़्लैशकार्ड", u"單字卡", u"Bilgi kartları",
            u"Karteikarten" } },
    { u"card_of",
        { u"Card {i} of {n}", u"البطاقة {i} من {n}", u"Tarjeta {i} de {n}", u"Fiche {i} sur {n}", u"कार्ड {i} / {n}",
            u"第 {i} 張，共 {n} 張", u"Kart {i} / {n}", u"Karte {i} von {n}" } },
    { u"question", { u"Question", u"السؤال", u"Pregunta", u"Question", u"प्रश्न", u"問題", u"Soru", u"Frage" } },
    { u"answer", { u"Answer", u"الإجابة", u"Respuesta", u"Réponse", u"उत्तर", u"答案", u"Cevap", u"Antwort" } },
    { u"tap_a",
        { u"Tap the card to see the answer", u"اضغط على البطاقة لرؤية الإجابة",
            u"Toca la tarjeta para ver la respuesta", u"Touche la fiche pour voir la réponse",
            u"उत्तर देखने के लिए कार्ड पर टैप करें", u"點一下卡片查看答案", u"Cevabı görmek için karta dokun",
            u"Tippe auf die Karte, um die Antwort zu sehen" } },
    { u"tap_q",
        { u"Tap again to see the question", u"اضغط مرة أخرى لرؤية السؤال", u"Toca de nuevo para ver la pregunta",
            u"Touche à nouveau pour voir la question", u"प्रश्न देखने के लिए फिर से टैप करें", u"再點一下查看問題",
            u"Soruyu görmek için tekrar dokun", u"Tippe erneut, um die Frage zu sehen" } },
    { u"show",
        { u"Show answer", u"أظهر الإجابة", u"Mostrar respuesta", u"Voir la réponse", u"उत्तर दिखाएँ", u"顯示答案",
            u"Cevabı göster", u"Antwort zeigen" } },
    { u"learning",
        { u"Still learning", u"ما زلت أتعلم", u"Aún aprendiendo", u"J’apprends encore", u"अभी सीख रहा हूँ", u"還在學",
            u"Hâlâ öğreniyorum", u"Lerne noch" } },
    { u"got", { u"Got it", u"فهمتها", u"Lo sé", u"Compris", u"समझ गया", u"記住了", u"Anladım", u"Verstanden" } },
    { u"mastered",
        { u"Mastered", u"أتقنتها", u"Dominadas", u"Maîtrisées", u"महारत", u"已掌握", u"Öğrenildi", u"Gelernt" } },
    { u"review",
        { u"To review", u"للمراجعة", u"Por repasar", u"À revoir", u"दोहराने के लिए", u"待複習", u"Tekrar edilecek",
            u"Wiederholen" } },
    { u"time",
        { u"Study time", u"وقت الدراسة", u"Tiempo de estudio", u"Temps d’étude", u"अध्ययन समय", u"學習時間",
            u"Çalışma süresi", u"Lernzeit" } },
    { u"done_t",
        { u"You finished the set!", u"أنهيت المجموعة!", u"¡Terminaste el set!", u"Tu as terminé la série !",
            u"आपने सेट पूरा कर लिया!", u"你完成了這組卡片！", u"Seti bitirdin!", u"Du hast das Set geschafft!" } },
    { u"done_s",
        { u"You know {k} of {n} cards. Go again to lock in the rest.",
            u"أنت تعرف {k} من {n} بطاقة. أعد المحاولة لتثبيت الباقي.",
            u"Conoces {k} de {n} tarjetas. Repite para fijar el resto.",
            u"Tu connais {k} fiches sur {n}. Recommence pour retenir le reste.",
            u"आप {n} में से {k} कार्ड जानते हैं। बाकी पक्के करने के लिए फिर से करें।",
            u"你已掌握 {n} 張中的 {k} 張。再來一次記牢其餘的卡片。",
            u"{n} karttan {k} tanesini biliyorsun. Kalanları pekiştirmek için tekrar et.",
            u"Du kennst {k} von {n} Karten. Noch eine Runde für den Rest." } },
    { u"again",
        { u"Start over", u"ابدأ من جديد", u"Empezar de nuevo", u"Recommencer", u"फिर से शुरू करें", u"重新開始",
            u"Baştan başla", u"Von vorn beginnen" } },
    { u"summary",
        { u"Study summary", u"ملخص الدراسة", u"Resumen de estudio", u"Résumé d’étude", u"अध्ययन सारांश", u"學習摘要",
            u"Çalışma özeti", u"Lernübersicht" } },
    { u"key",
        { u"Key concepts", u"المفاهيم الأساسية", u"Conceptos clave", u"Notions clés", u"मुख्य अवधारणाएँ", u"重點概念",
            u"Temel kavramlar", u"Schlüsselbegriffe" } },
    { u"high",
        { u"Highlights", u"أبرز النقاط", u"Puntos destacados", u"Points forts", u"मुख्य बातें", u"重點摘錄",
            u"Öne çıkanlar", u"Highlights" } },
    { u"tip_t",
        { u"Study tip", u"نصيحة للدراسة", u"Consejo de estudio", u"Conseil d’étude", u"अध्ययन सुझाव", u"學習小技巧",
            u"Çalışma ipucu", u"Lerntipp" } },
    { u"tip",
        { u"Short, focused sessions work best — come back tomorrow and the cards will stick.",
            u"الجلسات القصيرة المركّزة هي الأفضل — عد غدًا وستثبت البطاقات في ذهنك.",
            u"Las sesiones cortas y concentradas funcionan mejor: vuelve mañana y las tarjetas se quedarán.",
            u"Les séances courtes et concentrées marchent le mieux — reviens demain et les fiches resteront.",
            u"छोटे, केंद्रित सत्र सबसे अच्छे होते हैं — कल फिर आइए और कार्ड याद रहेंगे।",
            u"短而專注的學習效果最好——明天再回來，卡片就會記得更牢。",
            u"Kısa ve odaklı çalışmalar en iyisidir — yarın tekrar gel, kartlar akılda kalsın.",
            u"Kurze, konzentrierte Einheiten wirken am besten — komm morgen wieder, dann bleiben die Karten "
            u"hängen." } },
    { u"ask",
        { u"Ask IvraAI about this set", u"اسأل IvraAI عن هذه المجموعة", u"Pregunta a IvraAI sobre este set",
            u"Demande à IvraAI à propos de cette série", u"इस सेट के बारे में IvraAI से पूछें", u"向 IvraAI 詢問這組卡片",
            u"Bu seti IvraAI'ya sor", u"Frag IvraAI zu diesem Set" } },
    { u"none",
        { u"This set has no cards.", u"لا تحتوي هذه المجموعة على بطاقات.", u"Este set no tiene tarjetas.",
            u"Cette série n’a aucune fiche.", u"इस सेट में कोई कार्ड नहीं है।", u"這組沒有卡片。", u"Bu sette kart yok.",
            u"Dieses Set hat keine Karten." } },
    { u"tr_fail",
        { u"Translation failed, please try again.", u"فشلت الترجمة، يرجى المحاولة مرة أخرى.",
            u"La traducción falló, inténtalo de nuevo.", u"La traduction a échoué, réessaie.",
            u"अनुवाद विफल रहा, कृपया फिर से प्रयास करें।", u"翻譯失敗，請再試一次。",
            u"Çeviri başarısız oldu, lütfen tekrar dene.", u"Übersetzung fehlgeschlagen, bitte versuch es erneut." } },
    { u"writing_more",
        { u"Writing the next card…", u"جارٍ كتابة البطاقة التالية…", u"Escribiendo la siguiente tarjeta…",
            u"Rédaction de la fiche suivante…", u"अगला कार्ड लिखा जा रहा है…", u"正在撰寫下一張卡片…",
            u"Sonraki kart yazılıyor…", u"Die nächste Karte wird geschrieben…" } },
    { u"ready",
        { u"{n}/{t} ready", u"{n}/{t} جاهزة", u"{n}/{t} listas", u"{n}/{t} prêtes", u"{n}/{t} तैयार", u"{n}/{t} 已就緒",
            u"{n}/{t} hazır", u"{n}/{t} bereit" } },
};

// Again in the language order of kQuizRows. The first six rows form three pairs for a high, a
// middle and a low result, where the key ending in _t is the headline and the one ending in _s is
// the sentence that goes with it. Nothing here knows which score belongs to which pair: the caller
// decides and asks for both keys, so it should take them from the same pair. In "correct", {k} is
// the number of right answers and {n} the number of questions, so 8 and 10 give "8 of 10 correct".
constexpr i18n::TextRow kResultRows[] = {
    { u"great_t",
        { u"Outstanding!", u"رائع!", u"¡Excelente!", u"Exceptionnel !", u"शानदार!", u"太出色了！", u"Harika!",
            u"Herausragend!" } },
    { u"great_s",
        { u"You really know this. Keep the streak going tomorrow.", u"أنت تتقن هذا حقًا. حافظ على سلسلتك غدًا.",
            u"Lo dominas de verdad. Mantén la racha mañana.", u"Tu maîtrises vraiment. Garde ta série demain.",
            u"आप इसे सच में जानते हैं। कल भी सिलसिला जारी रखें।", u"你真的掌握了。明天繼續保持連續紀錄。",
            u"Bunu gerçekten biliyorsun. Serini yarın da sürdür.",
            u"Das sitzt wirklich. Halte deine Serie morgen am Laufen." } },
    { u"good_t",
        { u"Nice work!", u"عمل جيد!", u"¡Buen trabajo!", u"Beau travail !", u"बहुत बढ़िया!", u"做得好！", u"İyi iş!",
            u"Gut gemacht!" } },
    { u"good_s",
        { u"You’re almost there — review the ones you missed and try again.",
            u"أوشكت على الوصول — راجع ما فاتك وحاول مرة أخرى.",
            u"Ya casi lo tienes: repasa las que fallaste e inténtalo de nuevo.",
            u"Tu y es presque — revois celles que tu as manquées et réessaie.",
            u"आप लगभग पहुँच गए — छूटे हुए प्रश्न दोहराएँ और फिर कोशिश करें।", u"就快成功了——複習答錯的題目再試一次。",
            u"Neredeyse oldu — kaçırdıklarını gözden geçir ve tekrar dene.",
            u"Fast geschafft — schau dir die verpassten an und versuch es noch einmal." } },
    { u"low_t",
        { u"Keep going!", u"واصل!", u"¡Sigue así!", u"Continue !", u"लगे रहो!", u"繼續加油！", u"Devam et!",
            u"Bleib dran!" } },
    { u"low_s",
        { u"Every attempt makes it stick. Review the explanations, then take it again.",
            u"كل محاولة تثبّت المعلومة. راجع الشروح ثم أعد الاختبار.",
            u"Cada intento lo afianza. Repasa las explicaciones y vuelve a hacerlo.",
            u"Chaque essai aide à retenir. Relis les explications, puis recommence.",
            u"हर प्रयास से याद पक्की होती है। व्याख्याएँ दोहराएँ, फिर दोबारा करें।",
            u"每一次嘗試都讓記憶更牢。複習解析後再做一次。",
            u"Her deneme kalıcı kılar. Açıklamaları gözden geçir, sonra tekrar çöz.",
            u"Jeder Versuch festigt es. Lies die Erklärungen und mach es noch einmal." } },
    { u"score",
        { u"Your score", u"نتيجتك", u"Tu puntuación", u"Ton score", u"आपका स्कोर", u"你的分數", u"Puanın",
            u"Dein Ergebnis" } },
    { u"correct",
        { u"{k} of {n} correct", u"{k} من {n} صحيحة", u"{k} de {n} correctas", u"{k} sur {n} correctes",
            u"{n} में से {k} सही", u"{n} 題中答對 {k} 題", u"{n} sorudan {k} doğru", u"{k} von {n} richtig" } },
    { u"review",
        { u"Review my answers", u"راجع إجاباتي", u"Revisar mis respuestas", u"Revoir mes réponses", u"मेरे उत्तर देखें",
            u"查看我的答案", u"Cevaplarımı gözden geçir", u"Meine Antworten ansehen" } },
    { u"home",
        { u"Back to home", u"العودة إلى الرئيسية", u"Volver al inicio", u"Retour à l’accueil", u"होम पर वापस जाएँ",
            u"返回首頁", u"Ana sayfaya dön", u"Zurück zur Startseite" } },
};

// One table for each screen keeps equal keys apart: "review" is "To review" among the card texts
// but "Review my answers" among the result texts. A row added to one array is therefore not found
// through the other two functions, and a text needed on two screens, such as "tr_fail", is written
// out in both arrays.
const i18n::TextTable kQuizTexts(u"quiz player", kQuizRows);
const i18n::TextTable kCardTexts(u"flashcard player", kCardRows);
const i18n::TextTable kResultTexts(u"quiz result", kResultRows);

} // namespace

// Takes i and n for "of", i alone for "q", and n and t for "ready"; the other quiz texts have no
// placeholders and need only the key.
QString quiz::_x(const QString &key, TextArgs args)
{
    return filled(kQuizTexts, key, args);
}

// Takes i and n for "card_of", k and n for "done_s", and n and t for "ready"; the other card texts
// are used as they stand.
QString cards::_x(const QString &key, TextArgs args)
{
    return filled(kCardTexts, key, args);
}

// Only "correct" has placeholders here, k and n, so the other result texts are asked for by key
// alone.
QString result::_x(const QString &key, TextArgs args)
{
    return filled(kResultTexts, key, args);
}

} // namespace ivra::study
