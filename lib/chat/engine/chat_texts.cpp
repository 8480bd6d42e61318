/*
 * Supplies the chat's wording in eight languages, and the English name of a language for use in
 * the instructions to the tutor. _x looks a key up in a constant table and then fills the slots in
 * braces, while ivraChatLanguageName searches a separate list and falls back to English. The two
 * lookups share no state and need no order of calls. Both hand back strings of their own, so a
 * caller may keep or edit a result without touching the tables.
 */
#include "chat_texts.h"

#include <i18n/text_table.h>

#include <array>

namespace ivra::chat {

namespace {

// A row is a key followed by its text in English, Arabic, Spanish, French, Hindi, Traditional
// Chinese, Turkish and German. The texts are told apart by position alone, so a new row has to
// keep this order: two swapped entries would still compile and would show up in the wrong
// language. The slots {x} in "about" and {n} in "hello" are matched by name in _x and must stay
// untranslated in every column. "hello0" is the same greeting without a slot, so it needs no name.
constexpr i18n::TextRow kRows[] = {
    { u"name", { u"IvraAI", u"IvraAI", u"IvraAI", u"IvraAI", u"IvraAI", u"IvraAI", u"IvraAI", u"IvraAI" } },
    { u"role",
        { u"Your AI tutor", u"معلّمك الذكي", u"Tu tutor de IA", u"Ton tuteur IA", u"आपका AI ट्यूटर", u"你的 AI 家教",
            u"Yapay zekâ öğretmenin", u"Dein KI-Tutor" } },
    { u"about",
        { u"About: {x}", u"حول: {x}", u"Sobre: {x}", u"Sujet : {x}", u"विषय: {x}", u"主題：{x}", u"Konu: {x}",
            u"Thema: {x}" } },
    { u"analyzing",
        { u"Analyzing your material…", u"أحلّل المحتوى الخاص بك…", u"Analizando tu material…", u"J’analyse ton contenu…",
            u"आपकी सामग्री का विश्लेषण हो रहा है…", u"正在分析你的資料…", u"Materyalin inceleniyor…",
            u"Dein Material wird analysiert…" } },
    { u"thinking",
        { u"IvraAI is thinking…", u"IvraAI يفكّر…", u"IvraAI está pensando…", u"IvraAI réfléchit…", u"IvraAI सोच रहा है…",
            u"IvraAI 正在思考…", u"IvraAI düşünüyor…", u"IvraAI denkt nach…" } },
    { u"reading",
        { u"Reading your file…", u"أقرأ ملفك…", u"Leyendo tu archivo…", u"Je lis ton fichier…",
            u"आपकी फ़ाइल पढ़ी जा रही है…", u"正在閱讀你的檔案…", u"Dosyan okunuyor…", u"Deine Datei wird gelesen…" } },
    { u"hint",
        { u"Ask IvraAI anything…", u"اسأل IvraAI أي شيء…", u"Pregúntale lo que quieras a IvraAI…",
            u"Demande ce que tu veux à IvraAI…", u"IvraAI से कुछ भी पूछें…", u"向 IvraAI 提出任何問題…",
            u"IvraAI’ya istediğini sor…", u"Frag IvraAI, was du willst…" } },
    { u"hello",
        { u"Hi {n}! I’m IvraAI, your AI tutor. Ask me anything, or send me a photo or a file.",
            u"مرحبًا {n}! أنا IvraAI، معلّمك الذكي. اسألني أي شيء، أو أرسل لي صورة أو ملفًا.",
            u"¡Hola, {n}! Soy IvraAI, tu tutor de IA. Pregúntame lo que quieras o envíame una foto o un archivo.",
            u"Salut {n} ! Je suis IvraAI, ton tuteur IA. Pose-moi n’importe quelle question, ou envoie-moi une photo "
            u"ou "
            u"un fichier.",
            u"नमस्ते {n}! मैं IvraAI हूँ, आपका AI ट्यूटर। मुझसे कुछ भी पूछें, या मुझे कोई फ़ोटो या फ़ाइल भेजें।",
            u"嗨，{n}！我是 IvraAI，你的 AI 家教。有任何問題都可以問我，也可以傳照片或檔案給我。",
            u"Merhaba {n}! Ben IvraAI, yapay zekâ öğretmeninim. Bana istediğini sor ya da bir fotoğraf veya dosya "
            u"gönder.",
            u"Hallo {n}! Ich bin IvraAI, dein KI-Tutor. Frag mich alles oder schick mir ein Foto oder eine Datei." } },
    { u"hello0",
        { u"Hi! I’m IvraAI, your AI tutor. Ask me anything, or send me a photo or a file.",
            u"مرحبًا! أنا IvraAI، معلّمك الذكي. اسألني أي شيء، أو أرسل لي صورة أو ملفًا.",
            u"¡Hola! Soy IvraAI, tu tutor de IA. Pregúntame lo que quieras o envíame una foto o un archivo.",
            u"Salut ! Je suis IvraAI, ton tuteur IA. Pose-moi n’importe quelle question, ou envoie-moi une photo ou un "
            u"fichier.",
            u"नमस्ते! मैं IvraAI हूँ, आपका AI ट्यूटर। मुझसे कुछ भी पूछें, या मुझे कोई फ़ोटो या फ़ाइल भेजें।",
            u"嗨！我是 IvraAI，你的 AI 家教。有任何問題都可以問我，也可以傳照片或檔案給我。",
            u"Merhaba! Ben IvraAI, yapay zekâ öğretmeninim. Bana istediğini sor ya da bir fotoğraf veya dosya gönder.",
            u"Hallo! Ich bin IvraAI, dein KI-Tutor. Frag mich alles oder schick mir ein Foto oder eine Datei." } },
    { u"err",
        { u"IvraAI couldn’t answer just now.", u"لم يتمكّن IvraAI من الرد الآن.", u"IvraAI no pudo responder ahora.",
            u"IvraAI n’a pas pu répondre pour le moment.", u"IvraAI अभी जवाब नहीं दे सका।", u"IvraAI 目前無法回答。",
            u"IvraAI şu anda yanıt veremedi.", u"IvraAI konnte gerade nicht antworten." } },
    { u"retry",
        { u"Try again", u"حاول مرة أخرى", u"Reintentar", u"Réessayer", u"फिर से कोशिश करें", u"再試一次", u"Tekrar dene",
            u"Erneut versuchen" } },
    { u"copied",
        { u"Copied", u"تم النسخ", u"Copiado", u"Copié", u"कॉपी हो गया", u"已複製", u"Kopyalandı", u"Kopiert" } },
    { u"history",
        { u"Your chats", u"محادثاتك", u"Tus chats", u"Tes discussions", u"आपकी चैट", u"你的對話", u"Sohbetlerin",
            u"Deine Chats" } },
    { u"history_s",
        { u"Pick up where you left off", u"تابع من حيث توقفت", u"Sigue donde lo dejaste",
            u"Reprends là où tu t’es arrêté", u"जहाँ छोड़ा था वहीं से शुरू करें", u"從上次停下的地方繼續",
            u"Kaldığın yerden devam et", u"Mach da weiter, wo du aufgehört hast" } },
    { u"no_history",
        { u"No saved chats yet. Your chats with IvraAI will show up here.",
            u"لا توجد محادثات محفوظة بعد. ستظهر محادثاتك مع IvraAI هنا.",
            u"Aún no hay chats guardados. Tus chats con IvraAI aparecerán aquí.",
            u"Aucune discussion enregistrée pour l’instant. Tes discussions avec IvraAI apparaîtront ici.",
            u"अभी कोई सहेजी गई चैट नहीं है। IvraAI के साथ आपकी चैट यहाँ दिखेंगी।",
            u"還沒有儲存的對話。你和 IvraAI 的對話會顯示在這裡。",
            u"Henüz kayıtlı sohbet yok. IvraAI ile sohbetlerin burada görünecek.",
            u"Noch keine gespeicherten Chats. Deine Chats mit IvraAI erscheinen hier." } },
    { u"chat", { u"Chat", u"محادثة", u"Chat", u"Discussion", u"चैट", u"對話", u"Sohbet", u"Chat" } },
    { u"bad_file",
        { u"Send a photo, a PDF or a text file.", u"أرسل صورة أو ملف PDF أو ملفًا نصيًا.",
            u"Envía una foto, un PDF o un archivo de texto.", u"Envoie une photo, un PDF ou un fichier texte.",
            u"कोई फ़ोटो, PDF या टेक्स्ट फ़ाइल भेजें।", u"請傳送照片、PDF 或文字檔。",
            u"Bir fotoğraf, PDF ya da metin dosyası gönder.", u"Schick ein Foto, ein PDF oder eine Textdatei." } },
    { u"too_big",
        { u"That file is too big (10 MB max).", u"هذا الملف كبير جدًا (الحد الأقصى 10 ميغابايت).",
            u"Ese archivo es demasiado grande (máx. 10 MB).", u"Ce fichier est trop volumineux (10 Mo max).",
            u"यह फ़ाइल बहुत बड़ी है (अधिकतम 10 MB)।", u"檔案太大了（上限 10 MB）。",
            u"Bu dosya çok büyük (en fazla 10 MB).", u"Diese Datei ist zu groß (max. 10 MB)." } },
    { u"upload_fail",
        { u"Couldn’t add that file. Try again.", u"تعذّر إضافة هذا الملف. حاول مرة أخرى.",
            u"No se pudo añadir ese archivo. Inténtalo de nuevo.", u"Impossible d’ajouter ce fichier. Réessaie.",
            u"वह फ़ाइल नहीं जोड़ी जा सकी। फिर से कोशिश करें।", u"無法加入這個檔案，請再試一次。",
            u"Bu dosya eklenemedi. Tekrar dene.",
            u"Die Datei konnte nicht hinzugefügt werden. Versuch es noch einmal." } },
    { u"s_free1",
        { u"Explain a concept to me", u"اشرح لي مفهومًا", u"Explícame un concepto", u"Explique-moi une notion",
            u"मुझे कोई अवधारणा समझाइए", u"幫我解釋一個概念", u"Bana bir kavramı açıkla", u"Erklär mir ein Konzept" } },
    { u"s_free2",
        { u"Help me plan my studying", u"ساعدني في تنظيم دراستي", u"Ayúdame a planificar mi estudio",
            u"Aide-moi à organiser mes révisions", u"मेरी पढ़ाई की योजना बनाने में मदद करें", u"幫我規劃讀書計畫",
            u"Çalışma planı yapmama yardım et", u"Hilf mir, mein Lernen zu planen" } },
    { u"s_free3",
        { u"Quiz me on a topic", u"اختبرني في موضوع", u"Hazme un test sobre un tema", u"Interroge-moi sur un sujet",
            u"किसी विषय पर मेरी परीक्षा लें", u"針對一個主題考考我", u"Bana bir konuda test yap",
            u"Frag mich zu einem Thema ab" } },
    { u"s_more1",
        { u"Explain it more simply", u"اشرحه بطريقة أبسط", u"Explícalo más fácil", u"Explique-le plus simplement",
            u"इसे और आसान तरीके से समझाइए", u"用更簡單的方式解釋", u"Daha basit anlat", u"Erklär es einfacher" } },
    { u"s_more2",
        { u"Give me an example", u"أعطني مثالًا", u"Dame un ejemplo", u"Donne-moi un exemple", u"मुझे एक उदाहरण दीजिए",
            u"給我一個例子", u"Bana bir örnek ver", u"Gib mir ein Beispiel" } },
    { u"s_more3",
        { u"Quiz me on this", u"اختبرني في هذا", u"Hazme un test sobre esto", u"Interroge-moi là-dessus",
            u"इस पर मेरी परीक्षा लें", u"就這個考考我", u"Bana bunu sor", u"Frag mich dazu ab" } },
};

// Built from kRows, so it has to stand below it. The rows have static storage and last as long as
// the program, which means the table may refer to them without a copy.
const i18n::TextTable kTexts(u"chat", kRows);

// Pairs a language code with its English name. Both are zero-terminated UTF-16 literals, which
// lets the list below be constexpr and lets Qt find their lengths when they are compared or
// converted.
struct LanguageName {
    const char16_t *code;
    const char16_t *name;
};

// The entries follow the column order of kRows, but the lookup goes by code and doesn't depend on
// it. A language added to the table needs an entry here too, or the tutor would be told to answer
// its users in English.
constexpr std::array kLanguageNames { LanguageName { u"en", u"English" }, LanguageName { u"ar", u"Arabic" },
    LanguageName { u"es", u"Spanish" }, LanguageName { u"fr", u"French" }, LanguageName { u"hi", u"Hindi" },
    LanguageName { u"zh", u"Traditional Chinese" }, LanguageName { u"tr", u"Turkish" },
    LanguageName { u"de", u"German" } };

} // namespace

// The names in values are given without braces: the pair ("n", "Sam") turns "Hi {n}!" into "Hi
// Sam!". A name that has no slot in the text changes nothing. A slot that gets no value stays
// visible, so "about" asked for without values reads "About: {x}" in English.
QString _x(const QString &key, const ChatTextValues &values)
{
    QString text = kTexts.text(key);
    // The pairs are applied in list order to the text as it stands by then, so a later pair also
    // reaches slots inside a value put in earlier. With ("n", "{x}") and then ("x", "Bio"), {n}
    // ends up as "Bio"; in the reverse order it would end up as "{x}". Each replacement covers
    // every occurrence of its slot.
    for (const auto &[name, value] : values)
        text.replace(u'{' + name + u'}', value);
    return text;
}

// The name goes into the English system text that ivraChatPersona builds, which is why it is in
// English and not in the language itself.
QString ivraChatLanguageName(const QString &code)
{
    // The whole code has to match, case included: "zh" gives "Traditional Chinese", while "ZH" or
    // "zh-TW" matches no entry and runs on to the fallback.
    for (const LanguageName &language : kLanguageNames)
        if (code == QStringView(language.code))
            return QString::fromUtf16(language.name);
    // An empty or unknown code still yields a usable name, so the sentence built around it is
    // never left without a language.
    return QStringLiteral("English");
}

} // namespace ivra::chat
