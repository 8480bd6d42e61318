#include "solve_texts.h"

#include <i18n/text_pick.h>

#include <QHash>
#include <QStringList>

#include <array>

namespace ivra::solve {

namespace {

// Where a shared solution points people.
#define IVRA_WEB_ADDRESS u"ivraai.app"

struct Row {
    const char16_t *key;
    std::array<const char16_t *, 8> texts; // en, ar, es, fr, hi, zh, tr, de
};

constexpr Row kRows[] = {
    { u"solution", { u"Solution", u"الحل", u"Solución", u"Solution", u"हल", u"解答", u"Çözüm", u"Lösung" } },
    { u"question", { u"Question", u"السؤال", u"Pregunta", u"Question", u"प्रश्न", u"題目", u"Soru", u"Frage" } },
    { u"answer",
        { u"Final answer", u"الإجابة النهائية", u"Respuesta final", u"Réponse finale", u"अंतिम उत्तर", u"最終答案",
            u"Son cevap", u"Endergebnis" } },
    { u"steps",
        { u"Step-by-step solution", u"الحل خطوة بخطوة", u"Solución paso a paso", u"Solution étape par étape",
            u"चरण-दर-चरण हल", u"逐步解答", u"Adım adım çözüm", u"Lösung Schritt für Schritt" } },
    { u"steps_short",
        { u"Step-by-step", u"خطوة بخطوة", u"Paso a paso", u"Étape par étape", u"चरण-दर-चरण", u"逐步",
            u"Adım adım", u"Schritt für Schritt" } },
    { u"see_steps",
        { u"See all steps", u"عرض كل الخطوات", u"Ver todos los pasos", u"Voir toutes les étapes",
            u"सभी चरण देखें", u"查看所有步驟", u"Tüm adımları gör", u"Alle Schritte ansehen" } },
    { u"n_steps",
        { u"{x} steps", u"{x} خطوات", u"{x} pasos", u"{x} étapes", u"{x} चरण", u"{x} 個步驟", u"{x} adım",
            u"{x} Schritte" } },
    { u"one_step",
        { u"Explanation", u"الشرح", u"Explicación", u"Explication", u"व्याख्या", u"說明", u"Açıklama",
            u"Erklärung" } },
    { u"similar_t",
        { u"Practise a similar problem", u"تدرّب على مسألة مشابهة", u"Practica un problema similar",
            u"Entraîne-toi sur un problème similaire", u"मिलते-जुलते प्रश्न का अभ्यास करें", u"練習一道類似的題目",
            u"Benzer bir soruyla pratik yap", u"Übe eine ähnliche Aufgabe" } },
    { u"similar_s",
        { u"Check you really understood it — IvraAI writes a new one for you.",
            u"تأكد أنك فهمتها حقًا — سيكتب لك IvraAI مسألة جديدة.",
            u"Comprueba que lo entendiste de verdad: IvraAI te escribe uno nuevo.",
            u"Vérifie que tu as vraiment compris — IvraAI t’en écrit un nouveau.",
            u"जाँचें कि आप सच में समझ गए — IvraAI आपके लिए नया प्रश्न लिखेगा।",
            u"確認你真的懂了 — IvraAI 會為你出一道新題目。", u"Gerçekten anladığını kontrol et — IvraAI sana yenisini yazar.",
            u"Prüfe, ob du es wirklich verstanden hast — IvraAI schreibt dir eine neue." } },
    { u"similar_cta",
        { u"Give me a similar problem", u"أعطني مسألة مشابهة", u"Dame un problema similar",
            u"Donne-moi un problème similaire", u"मुझे मिलता-जुलता प्रश्न दें", u"給我一道類似的題目",
            u"Bana benzer bir soru ver", u"Gib mir eine ähnliche Aufgabe" } },
    { u"ask",
        { u"Ask IvraAI", u"اسأل IvraAI", u"Pregunta a IvraAI", u"Demande à IvraAI", u"IvraAI से पूछें",
            u"詢問 IvraAI", u"IvraAI’ye sor", u"IvraAI fragen" } },
    { u"share", { u"Share", u"مشاركة", u"Compartir", u"Partager", u"साझा करें", u"分享", u"Paylaş", u"Teilen" } },
    { u"copy", { u"Copy", u"نسخ", u"Copiar", u"Copier", u"कॉपी करें", u"複製", u"Kopyala", u"Kopieren" } },
    { u"copied",
        { u"Copied", u"تم النسخ", u"Copiado", u"Copié", u"कॉपी हो गया", u"已複製", u"Kopyalandı", u"Kopiert" } },
    { u"help_t",
        { u"Still stuck?", u"ما زلت متعثرًا؟", u"¿Sigues atascado?", u"Toujours bloqué ?", u"अब भी अटके हैं?",
            u"還是卡住了？", u"Hâlâ takıldın mı?", u"Hängst du noch fest?" } },
    { u"help_s",
        { u"Nivo can explain it another way, answer follow-up questions and give you practice problems.",
            u"يستطيع Nivo شرحها بطريقة أخرى والإجابة عن أسئلتك الإضافية وإعطاؤك مسائل للتدرّب.",
            u"Nivo puede explicarlo de otra forma, responder tus dudas y darte problemas de práctica.",
            u"Nivo peut l’expliquer autrement, répondre à tes questions et te donner des exercices.",
            u"Nivo इसे दूसरे तरीके से समझा सकता है, आगे के सवालों के जवाब दे सकता है और अभ्यास प्रश्न दे सकता है।",
            u"Nivo 可以換個方式解釋、回答你的後續問題，並給你練習題。",
            u"Nivo bunu başka bir yolla anlatabilir, ek sorularını yanıtlayabilir ve sana alıştırmalar verebilir.",
            u"Nivo kann es anders erklären, Rückfragen beantworten und dir Übungsaufgaben geben." } },
    { u"no_answer",
        { u"No final answer was given for this one.", u"لم تُعطَ إجابة نهائية لهذه المسألة.",
            u"No se dio una respuesta final para este.", u"Aucune réponse finale n’a été donnée pour celui-ci.",
            u"इसके लिए कोई अंतिम उत्तर नहीं दिया गया।", u"這題沒有提供最終答案。", u"Bu soru için son cevap verilmedi.",
            u"Hierzu wurde kein Endergebnis angegeben." } },
    { u"practice",
        { u"Practice", u"تدريب", u"Práctica", u"Entraînement", u"अभ्यास", u"練習", u"Pratik", u"Übung" } },
    { u"practice_t",
        { u"Test your understanding", u"اختبر فهمك", u"Pon a prueba lo que entendiste", u"Teste ta compréhension",
            u"अपनी समझ परखें", u"檢驗你的理解", u"Anladığını test et", u"Teste dein Verständnis" } },
    { u"similar",
        { u"Similar problem", u"مسألة مشابهة", u"Problema similar", u"Problème similaire", u"मिलता-जुलता प्रश्न",
            u"類似題目", u"Benzer soru", u"Ähnliche Aufgabe" } },
    { u"working",
        { u"Your working", u"حلّك", u"Tu desarrollo", u"Ta démarche", u"आपका हल", u"你的解題過程", u"Senin çözümün",
            u"Dein Rechenweg" } },
    { u"working_hint",
        { u"Write your steps or answer here (optional)", u"اكتب خطواتك أو إجابتك هنا (اختياري)",
            u"Escribe aquí tus pasos o tu respuesta (opcional)", u"Écris tes étapes ou ta réponse ici (facultatif)",
            u"अपने चरण या उत्तर यहाँ लिखें (वैकल्पिक)", u"在這裡寫下你的步驟或答案（選填）",
            u"Adımlarını veya cevabını buraya yaz (isteğe bağlı)",
            u"Schreib hier deine Schritte oder Antwort (optional)" } },
    { u"hint_t",
        { u"Need a hand?", u"تحتاج مساعدة؟", u"¿Necesitas ayuda?", u"Besoin d’un coup de main ?", u"मदद चाहिए?",
            u"需要幫忙嗎？", u"Yardım lazım mı?", u"Brauchst du Hilfe?" } },
    { u"hint_s",
        { u"Try it first — then compare your answer with IvraAI’s full solution.",
            u"جرّب أولًا — ثم قارن إجابتك بحل IvraAI الكامل.",
            u"Inténtalo primero y luego compara tu respuesta con la solución completa de IvraAI.",
            u"Essaie d’abord — puis compare ta réponse avec la solution complète d’IvraAI.",
            u"पहले खुद कोशिश करें — फिर अपना उत्तर IvraAI के पूरे हल से मिलाएँ।",
            u"先自己試試 — 再把你的答案和 IvraAI 的完整解答比一比。",
            u"Önce kendin dene — sonra cevabını IvraAI’nin tam çözümüyle karşılaştır.",
            u"Versuch es zuerst — vergleiche dann deine Antwort mit der vollständigen Lösung von IvraAI." } },
    { u"show_solution",
        { u"Show the solution", u"اعرض الحل", u"Mostrar la solución", u"Afficher la solution", u"हल दिखाएँ",
            u"顯示解答", u"Çözümü göster", u"Lösung anzeigen" } },
    { u"more_t",
        { u"Keep practising", u"واصل التدرّب", u"Sigue practicando", u"Continue à t’entraîner",
            u"अभ्यास जारी रखें", u"繼續練習", u"Pratik yapmaya devam et", u"Weiter üben" } },
    { u"more_s",
        { u"Snap another question from your homework to get a new solution and more practice.",
            u"صوّر سؤالًا آخر من واجبك لتحصل على حل جديد ومزيد من التدريب.",
            u"Fotografía otra pregunta de tus deberes para obtener una nueva solución y más práctica.",
            u"Prends en photo une autre question de tes devoirs pour une nouvelle solution et plus d’entraînement.",
            u"नया हल और ज़्यादा अभ्यास पाने के लिए अपने होमवर्क का एक और प्रश्न खींचें।",
            u"再拍一題作業，取得新的解答和更多練習。",
            u"Yeni bir çözüm ve daha fazla pratik için ödevinden başka bir sorunun fotoğrafını çek.",
            u"Fotografiere eine weitere Hausaufgabe für eine neue Lösung und mehr Übung." } },
    { u"home",
        { u"Back to home", u"العودة للرئيسية", u"Volver al inicio", u"Retour à l’accueil", u"होम पर वापस जाएँ",
            u"返回首頁", u"Ana sayfaya dön", u"Zurück zur Startseite" } },
    { u"failed",
        { u"Something went wrong. Please try again.", u"حدث خطأ ما. يرجى المحاولة مرة أخرى.",
            u"Algo salió mal. Inténtalo de nuevo.", u"Un problème est survenu. Réessaie.",
            u"कुछ गलत हो गया। कृपया फिर से कोशिश करें।", u"發生錯誤，請再試一次。",
            u"Bir şeyler ters gitti. Lütfen tekrar dene.", u"Etwas ist schiefgelaufen. Bitte versuch es erneut." } },
    { u"empty_t",
        { u"We couldn’t solve this one", u"لم نتمكن من حل هذه المسألة", u"No pudimos resolver este",
            u"Nous n’avons pas pu résoudre celui-ci", u"हम इसे हल नहीं कर सके", u"這題我們解不出來",
            u"Bu soruyu çözemedik", u"Das konnten wir nicht lösen" } },
    { u"empty_s",
        { u"Try again with a clear, well-lit photo of a single question — or type the question instead.",
            u"حاول مجددًا بصورة واضحة وجيدة الإضاءة لسؤال واحد — أو اكتب السؤال بدلًا من ذلك.",
            u"Vuelve a intentarlo con una foto nítida y bien iluminada de una sola pregunta, o escribe la pregunta.",
            u"Réessaie avec une photo nette et bien éclairée d’une seule question — ou tape la question.",
            u"एक ही प्रश्न की साफ़, अच्छी रोशनी वाली फ़ोटो के साथ फिर कोशिश करें — या प्रश्न टाइप करें।",
            u"請用清楚、光線充足的單一題目照片再試一次 — 或直接輸入題目。",
            u"Tek bir sorunun net ve iyi aydınlatılmış fotoğrafıyla tekrar dene — ya da soruyu yaz.",
            u"Versuch es noch einmal mit einem klaren, hellen Foto einer einzelnen Frage — oder tippe die Frage ein." } },
    { u"shared_by",
        { u"Solved with IvraAI · " IVRA_WEB_ADDRESS, u"تم الحل باستخدام IvraAI · " IVRA_WEB_ADDRESS,
            u"Resuelto con IvraAI · " IVRA_WEB_ADDRESS, u"Résolu avec IvraAI · " IVRA_WEB_ADDRESS,
            u"IvraAI से हल किया गया · " IVRA_WEB_ADDRESS, u"由 IvraAI 解答 · " IVRA_WEB_ADDRESS,
            u"IvraAI ile çözüldü · " IVRA_WEB_ADDRESS, u"Gelöst mit IvraAI · " IVRA_WEB_ADDRESS } },
    { u"translate",
        { u"Translate", u"ترجمة", u"Traducir", u"Traduire", u"अनुवाद करें", u"翻譯", u"Çevir", u"Übersetzen" } },
    { u"translate_s",
        { u"Choose a language", u"اختر لغة", u"Elige un idioma", u"Choisis une langue", u"भाषा चुनें", u"選擇語言",
            u"Bir dil seç", u"Wähle eine Sprache" } },
    { u"original",
        { u"Show original", u"عرض الأصل", u"Mostrar original", u"Afficher l’original", u"मूल दिखाएँ",
            u"顯示原文", u"Orijinali göster", u"Original anzeigen" } },
    { u"translated_to",
        { u"Translated to {x}", u"مترجم إلى {x}", u"Traducido a {x}", u"Traduit en {x}", u"{x} में अनुवादित",
            u"已翻譯為{x}", u"{x} diline çevrildi", u"Übersetzt auf {x}" } },
    { u"translate_err",
        { u"Translation was interrupted. Please try again.", u"توقفت الترجمة. يرجى المحاولة مرة أخرى.",
            u"La traducción se interrumpió. Inténtalo de nuevo.", u"La traduction a été interrompue. Réessaie.",
            u"अनुवाद बीच में रुक गया। कृपया फिर से कोशिश करें।", u"翻譯中斷了，請再試一次。",
            u"Çeviri yarıda kesildi. Lütfen tekrar dene.", u"Die Übersetzung wurde unterbrochen. Bitte versuch es erneut." } },
};

#undef IVRA_WEB_ADDRESS

const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> texts = [] {
        QHash<QString, QStringList> out;
        for (const Row &row : kRows) {
            QStringList languages;
            for (const char16_t *text : row.texts)
                languages.append(QString::fromUtf16(text));
            out.insert(QString::fromUtf16(row.key), languages);
        }
        return out;
    }();
    return texts;
}

} // namespace

QString _x(const QString &key, const QString &x)
{
    const auto row = table().constFind(key);
    Q_ASSERT_X(row != table().cend(), "solve::_x", qPrintable(key));
    if (row == table().cend())
        return key;
    QString text = kit::ivraPick(*row);
    return x.isNull() ? text : text.replace(QStringLiteral("{x}"), x);
}

QString ivraSolveFailedText(const QWidget *)
{
    return _x(QStringLiteral("failed"));
}

} // namespace ivra::solve
