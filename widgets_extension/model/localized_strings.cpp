/*
 * Holds the widgets' fixed texts in eight languages and finds one by language and key. The table
 * has one row per key and one column per language; rowsByKey() indexes the rows on first use, and
 * localizedStringIn() takes the row from that index and the column from the language's place in
 * kLanguages. A text that is not found comes back as none, not as a key or an English text, so the
 * choice of a fallback stays with the caller. Nothing here changes once the index is built.
 */
#include "localized_strings.h"

#include <QHash>

#include <array>

namespace ivra::widgets {

namespace {

// A code's place here is its column in each row: "tr" is at index 6, and texts[6] of "unit" is
// gün. Changing the order here alone still compiles, but gives a language the texts of another. A
// ninth language needs the 8 raised both here and in Row, and a text at the same place in each
// row.
constexpr std::array<const char *, 8> kLanguages { "en", "ar", "es", "fr", "hi", "zh", "tr", "de" };

// The pointers refer to string literals, which live as long as the program, so a Row may be copied
// or pointed to freely. More than eight texts in a row do not compile, but fewer do: the places
// left over are null pointers, which the lookup reads as an empty text and answers with none. A
// text left out in the middle is worse, as those after it move one language forward.
struct Row {
    const char *key;
    std::array<const char16_t *, 8> texts; // in the order of kLanguages
};

// The texts the app sends in its language, then the program's own: the sample card and the
// widgets' names and descriptions.
const Row kRows[] = {
    { "streak",
        { u"Study streak", u"سلسلة المذاكرة", u"Racha de estudio", u"Série d’étude", u"स्टडी स्ट्रीक", u"連續學習",
            u"Çalışma serisi", u"Lernserie" } },
    { "unit", { u"days", u"أيام", u"días", u"jours", u"दिन", u"天", u"gün", u"Tage" } },
    { "unit1", { u"day", u"يوم", u"día", u"jour", u"दिन", u"天", u"gün", u"Tag" } },
    { "kept",
        { u"Done for today ✓", u"خلصت اليوم ✓", u"¡Hecho por hoy! ✓", u"C’est fait pour aujourd’hui ✓",
            u"आज का हो गया ✓", u"今天完成了 ✓", u"Bugünlük tamam ✓", u"Für heute erledigt ✓" } },
    { "kept2",
        { u"See you tomorrow", u"نشوفك بكرة", u"Nos vemos mañana", u"À demain", u"कल मिलते हैं", u"明天見",
            u"Yarın görüşürüz", u"Bis morgen" } },
    { "keep",
        { u"Open IvraAI today to keep it", u"افتح IvraAI اليوم عشان تحافظ عليها", u"Abre IvraAI hoy para mantenerla",
            u"Ouvre IvraAI aujourd’hui pour la garder", u"इसे बनाए रखने के लिए आज IvraAI खोलें",
            u"今天打開 IvraAI 來保持紀錄", u"Serini korumak için bugün IvraAI’ı aç",
            u"Öffne IvraAI heute, um sie zu halten" } },
    { "evening",
        { u"Ends at midnight — keep it alive!", u"تنتهي الساعة 12 — لا تضيعها!",
            u"Termina a medianoche: ¡no la pierdas!", u"Elle s’arrête à minuit — garde-la !",
            u"आधी रात को खत्म — इसे बचाएं!", u"午夜就會中斷，別讓它斷掉！", u"Gece yarısı bitiyor, serini canlı tut!",
            u"Endet um Mitternacht – halte sie am Leben!" } },
    { "start",
        { u"Start a new streak today", u"ابدأ سلسلة جديدة اليوم", u"Empieza una racha nueva hoy",
            u"Commence une nouvelle série aujourd’hui", u"आज नई स्ट्रीक शुरू करें", u"今天開始新的連續紀錄",
            u"Bugün yeni bir seri başlat", u"Starte heute eine neue Serie" } },
    { "keptShort", { u"Done ✓", u"تم ✓", u"Hecho ✓", u"Fait ✓", u"पूरा ✓", u"完成 ✓", u"Tamam ✓", u"Erledigt ✓" } },
    { "keepShort",
        { u"Open today", u"افتحه اليوم", u"Ábrela hoy", u"Ouvre-la aujourd’hui", u"आज खोलें", u"今天打開", u"Bugün aç",
            u"Heute öffnen" } },
    { "startShort",
        { u"Start again", u"ابدأ من جديد", u"Empieza de nuevo", u"Recommence", u"फिर शुरू करें", u"重新開始",
            u"Yeniden başla", u"Neu starten" } },
    { "hi",
        { u"Hi {n} 👋", u"هلا {n} 👋", u"Hola, {n} 👋", u"Salut {n} 👋", u"नमस्ते {n} 👋", u"嗨，{n} 👋", u"Merhaba {n} 👋",
            u"Hi {n} 👋" } },
    { "hi0",
        { u"Ready to study? 👋", u"جاهز تذاكر؟ 👋", u"¿Listo para estudiar? 👋", u"Prêt à réviser ? 👋",
            u"पढ़ाई के लिए तैयार? 👋", u"準備好學習了嗎？👋", u"Çalışmaya hazır mısın? 👋", u"Bereit zum Lernen? 👋" } },
    { "solve", { u"Solve", u"حل سؤال", u"Resolver", u"Résoudre", u"हल करें", u"解題", u"Çöz", u"Lösen" } },
    { "record", { u"Record", u"سجل", u"Grabar", u"Enregistrer", u"रिकॉर्ड", u"錄音", u"Kaydet", u"Aufnehmen" } },
    { "cards",
        { u"Flashcards", u"البطاقات", u"Tarjetas", u"Flashcards", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartları",
            u"Karteikarten" } },
    { "tutor", { u"Whiteboard", u"السبورة", u"Pizarra", u"Tableau", u"व्हाइटबोर्ड", u"白板", u"Tahta", u"Tafel" } },
    { "card",
        { u"Flashcard", u"بطاقة مراجعة", u"Tarjeta", u"Flashcard", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartı",
            u"Karteikarte" } },
    { "reveal",
        { u"Tap to see the answer", u"اضغط عشان تشوف الجواب", u"Toca para ver la respuesta",
            u"Touche pour voir la réponse", u"जवाब देखने के लिए टैप करें", u"點一下看答案", u"Cevabı görmek için dokun",
            u"Tippe, um die Antwort zu sehen" } },
    { "noCards",
        { u"Turn your notes into flashcards", u"حول ملفاتك إلى بطاقات مراجعة", u"Convierte tus apuntes en tarjetas",
            u"Transforme tes notes en flashcards", u"अपने नोट्स को फ्लैशकार्ड में बदलें", u"把筆記變成閃卡",
            u"Notlarını bilgi kartlarına dönüştür", u"Mach aus deinen Notizen Karteikarten" } },
    { "make",
        { u"Make flashcards", u"إنشاء بطاقات", u"Crear tarjetas", u"Créer des flashcards", u"फ्लैशकार्ड बनाएं", u"製作閃卡",
            u"Bilgi kartı oluştur", u"Karteikarten erstellen" } },
    { "snap",
        { u"Snap a question", u"صور سؤالك", u"Fotografía una pregunta", u"Prends une question en photo",
            u"सवाल की फ़ोटो लें", u"拍下題目", u"Bir soru çek", u"Aufgabe fotografieren" } },
    { "snap2",
        { u"Step-by-step solution", u"حل خطوة بخطوة", u"Solución paso a paso", u"Solution étape par étape",
            u"कदम-दर-कदम हल", u"逐步解答", u"Adım adım çözüm", u"Lösung Schritt für Schritt" } },
    { "signIn",
        { u"Sign in to IvraAI", u"سجل دخولك في IvraAI", u"Inicia sesión en IvraAI", u"Connecte-toi à IvraAI",
            u"IvraAI में साइन इन करें", u"登入 IvraAI", u"IvraAI’a giriş yap", u"Bei IvraAI anmelden" } },
    { "sample_q",
        { u"What does the mitochondria do in a cell?", u"ما وظيفة الميتوكوندريا في الخلية؟",
            u"¿Qué función tiene la mitocondria en la célula?", u"À quoi sert la mitochondrie dans une cellule ?",
            u"कोशिका में माइटोकॉन्ड्रिया क्या करता है?", u"粒線體在細胞中有什麼作用？", u"Mitokondri hücrede ne işe yarar?",
            u"Was macht das Mitochondrium in der Zelle?" } },
    { "sample_s", { u"Biology", u"أحياء", u"Biología", u"Biologie", u"जीवविज्ञान", u"生物", u"Biyoloji", u"Biologie" } },
    { "w_streak_name",
        { u"Study streak", u"سلسلة المذاكرة", u"Racha de estudio", u"Série d’étude", u"स्टडी स्ट्रीक", u"連續學習",
            u"Çalışma serisi", u"Lernserie" } },
    { "w_streak_desc",
        { u"Your streak and the last seven days", u"سلسلتك وآخر سبعة أيام", u"Tu racha y los últimos siete días",
            u"Ta série et les sept derniers jours", u"आपकी स्ट्रीक और पिछले सात दिन", u"你的連續紀錄和最近七天",
            u"Serin ve son yedi gün", u"Deine Serie und die letzten sieben Tage" } },
    { "w_study_name", { u"Study", u"المذاكرة", u"Estudio", u"Révisions", u"पढ़ाई", u"學習", u"Çalışma", u"Lernen" } },
    { "w_study_desc",
        { u"Your streak and quick actions", u"سلسلتك واختصارات سريعة", u"Tu racha y accesos rápidos",
            u"Ta série et des raccourcis", u"आपकी स्ट्रीक और तुरंत काम", u"你的連續紀錄和快捷操作",
            u"Serin ve hızlı işlemler", u"Deine Serie und Schnellaktionen" } },
    { "w_card_name",
        { u"Flashcard", u"بطاقة مراجعة", u"Tarjeta", u"Flashcard", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartı",
            u"Karteikarte" } },
    { "w_card_desc",
        { u"A card from your sets, a new one every three hours", u"بطاقة من مجموعاتك، وحدة جديدة كل ثلاث ساعات",
            u"Una tarjeta de tus sets, una nueva cada tres horas",
            u"Une carte de tes séries, une nouvelle toutes les trois heures", u"आपके सेट से एक कार्ड, हर तीन घंटे में नया",
            u"來自你的卡組的一張卡，每三小時換一張", u"Setlerinden bir kart, her üç saatte yenisi",
            u"Eine Karte aus deinen Sets, alle drei Stunden eine neue" } },
    { "w_snap_name",
        { u"Snap a question", u"صور سؤالك", u"Fotografía una pregunta", u"Prends une question en photo",
            u"सवाल की फ़ोटो लें", u"拍下題目", u"Bir soru çek", u"Aufgabe fotografieren" } },
    { "w_snap_desc",
        { u"Photograph a question and get the solution step by step", u"صور سؤالك واحصل على الحل خطوة بخطوة",
            u"Fotografía una pregunta y obtén la solución paso a paso",
            u"Prends une question en photo et obtiens la solution étape par étape",
            u"सवाल की फ़ोटो लें और कदम-दर-कदम हल पाएं", u"拍下題目，取得逐步解答", u"Bir soru çek, adım adım çözümünü al",
            u"Fotografiere eine Aufgabe und erhalte die Lösung Schritt für Schritt" } },
    // The desktop host's menu.
    { "menu_add",
        { u"Add a widget", u"إضافة أداة", u"Añadir un widget", u"Ajouter un widget", u"विजेट जोड़ें", u"新增小工具",
            u"Widget ekle", u"Widget hinzufügen" } },
    { "menu_remove",
        { u"Remove this widget", u"إزالة هذه الأداة", u"Quitar este widget", u"Retirer ce widget", u"यह विजेट हटाएं",
            u"移除這個小工具", u"Bu widget'ı kaldır", u"Dieses Widget entfernen" } },
    { "menu_quit",
        { u"Close all widgets", u"إغلاق كل الأدوات", u"Cerrar todos los widgets", u"Fermer tous les widgets",
            u"सभी विजेट बंद करें", u"關閉所有小工具", u"Tüm widget'ları kapat", u"Alle Widgets schließen" } },
    { "family_small", { u"small", u"صغيرة", u"pequeño", u"petit", u"छोटा", u"小", u"küçük", u"klein" } },
    { "family_medium", { u"medium", u"متوسطة", u"mediano", u"moyen", u"मध्यम", u"中", u"orta", u"mittel" } },
    { "family_circular", { u"round", u"دائرية", u"redondo", u"rond", u"गोल", u"圓形", u"yuvarlak", u"rund" } },
    { "family_rectangular",
        { u"rectangular", u"مستطيلة", u"rectangular", u"rectangulaire", u"आयताकार", u"矩形", u"dikdörtgen",
            u"rechteckig" } },
    { "family_inline",
        { u"one line", u"سطر واحد", u"una línea", u"une ligne", u"एक पंक्ति", u"單行", u"tek satır", u"eine Zeile" } },
};

// Gives the index from key to row. Its values point into kRows, which is never changed or
// destroyed before the program ends, so they stay valid, and the reference returned is to the one
// static index, not to a copy.
const QHash<QString, const Row *> &rowsByKey()
{
    // Built by the first call and kept; the language guarantees that this happens once even when
    // several threads call together. Afterwards the index is const and only read, so lookups need
    // no lock. Being local, it is also ready for a caller that runs while other static objects are
    // still being set up.
    static const QHash<QString, const Row *> rows = [] {
        QHash<QString, const Row *> out;
        // The row must be taken by reference: the address of a copy would be dead after its turn
        // of the loop. insert() replaces an earlier value, so if two rows had the same key, the
        // later one would win without any notice.
        for (const Row &row : kRows)
            out.insert(QString::fromLatin1(row.key), &row);
        return out;
    }();
    return rows;
}

} // namespace

// For "de" and "unit1" the row is found by its key, "de" matches at index 7, and the result is
// Tag. The same key with "pt" gives none, as does an unknown key in any language. The text is
// returned as it stands in the table: the {n} in "hi" is still there for the caller to replace.
std::optional<QString> localizedStringIn(const QString &language, const QString &key)
{
    // value() gives a null pointer for a key that is not in the index and does not insert it, so
    // an unknown key leaves the shared index as it was.
    const Row *row = rowsByKey().value(key);
    if (!row)
        return std::nullopt;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        // The whole code must match, case included: "en" is found, while "EN" or "en-US" goes
        // through the loop without a match. The caller has to cut a locale name down to its
        // language first.
        if (language == QLatin1String(kLanguages[i])) {
            const QString text = QString::fromUtf16(row->texts[i]);
            // An empty text counts as no text, so the caller has one case to handle and does not
            // show a blank label.
            return text.isEmpty() ? std::nullopt : std::optional(text);
        }
    }
    // Reached when the key exists but the language is not one of the eight.
    return std::nullopt;
}

} // namespace ivra::widgets
