/*
 * Assembles the map that the widget program reads, in a signed-in and a signed-out form. The fixed
 * texts sit in one table with a row per key and a column per language; widgetTexts walks the keys,
 * fetches each row's eight entries and lets i18n::ivraPick choose one. Weekday labels come from a
 * second table of seven-letter strings that are split by grapheme, with Hindi handled apart.
 * buildWidgetPayload only arranges values its caller has already worked out, while
 * signedOutWidgetPayload reads the language itself. The tables are constant, and the lists built
 * from them on first use are kept and shared.
 */
#include "widget_payload.h"

#include <base/ecma_regex.h>
#include <i18n/text_pick.h>

#include <QTextBoundaryFinder>

#include <array>

namespace ivra::home {

namespace {

// The column count of every row. A row with more texts does not compile, but one with fewer does,
// and its last columns are then null pointers, so a new key needs all eight texts.
constexpr int kLanguages = 8;

// The column order is a contract with i18n::ivraPick, which gets the texts as a plain list: two
// swapped columns would show one language's words to users of the other.
struct TextRow {
    const char16_t *key;
    std::array<const char16_t *, kLanguages> texts; // en, ar, es, fr, hi, zh, tr, de
};

// "{n}" in "hi" is replaced by the widget program with the first name.
constexpr TextRow kPayloadTexts[] = {
    { u"streak",
        { u"Study streak", u"سلسلة المذاكرة", u"Racha de estudio", u"Série d’étude", u"स्टडी स्ट्रीक", u"連續學習",
            u"Çalışma serisi", u"Lernserie" } },
    { u"unit", { u"days", u"أيام", u"días", u"jours", u"दिन", u"天", u"gün", u"Tage" } },
    { u"unit1", { u"day", u"يوم", u"día", u"jour", u"दिन", u"天", u"gün", u"Tag" } },
    { u"kept",
        { u"Done for today ✓", u"خلصت اليوم ✓", u"¡Hecho por hoy! ✓", u"C’est fait pour aujourd’hui ✓",
            u"आज का हो गया ✓", u"今天完成了 ✓", u"Bugünlük tamam ✓", u"Für heute erledigt ✓" } },
    { u"kept2",
        { u"See you tomorrow", u"نشوفك بكرة", u"Nos vemos mañana", u"À demain", u"कल मिलते हैं", u"明天見",
            u"Yarın görüşürüz", u"Bis morgen" } },
    { u"keep",
        { u"Open IvraAI today to keep it", u"افتح IvraAI اليوم عشان تحافظ عليها", u"Abre IvraAI hoy para mantenerla",
            u"Ouvre IvraAI aujourd’hui pour la garder", u"इसे बनाए रखने के लिए आज IvraAI खोलें",
            u"今天打開 IvraAI 來保持紀錄", u"Serini korumak için bugün IvraAI’ı aç",
            u"Öffne IvraAI heute, um sie zu halten" } },
    { u"evening",
        { u"Ends at midnight — keep it alive!", u"تنتهي الساعة 12 — لا تضيعها!",
            u"Termina a medianoche: ¡no la pierdas!", u"Elle s’arrête à minuit — garde-la !",
            u"आधी रात को खत्म — इसे बचाएं!", u"午夜就會中斷，別讓它斷掉！", u"Gece yarısı bitiyor, serini canlı tut!",
            u"Endet um Mitternacht – halte sie am Leben!" } },
    { u"start",
        { u"Start a new streak today", u"ابدأ سلسلة جديدة اليوم", u"Empieza una racha nueva hoy",
            u"Commence une nouvelle série aujourd’hui", u"आज नई स्ट्रीक शुरू करें", u"今天開始新的連續紀錄",
            u"Bugün yeni bir seri başlat", u"Starte heute eine neue Serie" } },
    { u"keptShort", { u"Done ✓", u"تم ✓", u"Hecho ✓", u"Fait ✓", u"पूरा ✓", u"完成 ✓", u"Tamam ✓", u"Erledigt ✓" } },
    { u"keepShort",
        { u"Open today", u"افتحه اليوم", u"Ábrela hoy", u"Ouvre-la aujourd’hui", u"आज खोलें", u"今天打開", u"Bugün aç",
            u"Heute öffnen" } },
    { u"startShort",
        { u"Start again", u"ابدأ من جديد", u"Empieza de nuevo", u"Recommence", u"फिर शुरू करें", u"重新開始",
            u"Yeniden başla", u"Neu starten" } },
    { u"hi",
        { u"Hi {n} 👋", u"هلا {n} 👋", u"Hola, {n} 👋", u"Salut {n} 👋", u"नमस्ते {n} 👋", u"嗨，{n} 👋", u"Merhaba {n} 👋",
            u"Hi {n} 👋" } },
    { u"hi0",
        { u"Ready to study? 👋", u"جاهز تذاكر؟ 👋", u"¿Listo para estudiar? 👋", u"Prêt à réviser ? 👋",
            u"पढ़ाई के लिए तैयार? 👋", u"準備好學習了嗎？👋", u"Çalışmaya hazır mısın? 👋", u"Bereit zum Lernen? 👋" } },
    { u"solve", { u"Solve", u"حل سؤال", u"Resolver", u"Résoudre", u"हल करें", u"解題", u"Çöz", u"Lösen" } },
    { u"record", { u"Record", u"سجل", u"Grabar", u"Enregistrer", u"रिकॉर्ड", u"錄音", u"Kaydet", u"Aufnehmen" } },
    { u"cards",
        { u"Flashcards", u"البطاقات", u"Tarjetas", u"Flashcards", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartları",
            u"Karteikarten" } },
    { u"tutor", { u"Whiteboard", u"السبورة", u"Pizarra", u"Tableau", u"व्हाइटबोर्ड", u"白板", u"Tahta", u"Tafel" } },
    { u"card",
        { u"Flashcard", u"بطاقة مراجعة", u"Tarjeta", u"Flashcard", u"फ्लैशकार्ड", u"閃卡", u"Bilgi kartı",
            u"Karteikarte" } },
    { u"reveal",
        { u"Tap to see the answer", u"اضغط عشان تشوف الجواب", u"Toca para ver la respuesta",
            u"Touche pour voir la réponse", u"जवाब देखने के लिए टैप करें", u"點一下看答案", u"Cevabı görmek için dokun",
            u"Tippe, um die Antwort zu sehen" } },
    { u"noCards",
        { u"Turn your notes into flashcards", u"حول ملفاتك إلى بطاقات مراجعة", u"Convierte tus apuntes en tarjetas",
            u"Transforme tes notes en flashcards", u"अपने नोट्स को फ्लैशकार्ड में बदलें", u"把筆記變成閃卡",
            u"Notlarını bilgi kartlarına dönüştür", u"Mach aus deinen Notizen Karteikarten" } },
    { u"make",
        { u"Make flashcards", u"إنشاء بطاقات", u"Crear tarjetas", u"Créer des flashcards", u"फ्लैशकार्ड बनाएं", u"製作閃卡",
            u"Bilgi kartı oluştur", u"Karteikarten erstellen" } },
    { u"snap",
        { u"Snap a question", u"صور سؤالك", u"Fotografía una pregunta", u"Prends une question en photo",
            u"सवाल की फ़ोटो लें", u"拍下題目", u"Bir soru çek", u"Aufgabe fotografieren" } },
    { u"snap2",
        { u"Step-by-step solution", u"حل خطوة بخطوة", u"Solución paso a paso", u"Solution étape par étape",
            u"कदम-दर-कदम हल", u"逐步解答", u"Adım adım çözüm", u"Lösung Schritt für Schritt" } },
    { u"signIn",
        { u"Sign in to IvraAI", u"سجل دخولك في IvraAI", u"Inicia sesión en IvraAI", u"Connecte-toi à IvraAI",
            u"IvraAI में साइन इन करें", u"登入 IvraAI", u"IvraAI’a giriş yap", u"Bei IvraAI anmelden" } },
};

// The letters are one unbroken string, Monday first, in which each user-perceived character is one
// day's label.
struct WeekdayRow {
    const char16_t *lang;
    const char16_t *letters;
};

// Hindi has no row because _weekdays answers it before looking here. The first row must stay
// English, since _weekdays takes it by index for a language without a row.
constexpr WeekdayRow kWeekdays[] = {
    { u"en", u"MTWTFSS" },
    { u"ar", u"نثرخجسح" },
    { u"es", u"LMXJVSD" },
    { u"fr", u"LMMJVSD" },
    { u"zh", u"一二三四五六日" },
    { u"tr", u"PSÇPCCP" },
    { u"de", u"MDMDFSS" },
};

// Hindi day names do not shorten to single characters, so they are given whole.
const QStringList &hindiWeekdays()
{
    static const QStringList labels = { QStringLiteral("सो"), QStringLiteral("मं"), QStringLiteral("बु"),
        QStringLiteral("गु"), QStringLiteral("शु"), QStringLiteral("श"), QStringLiteral("र") };
    return labels;
}

const QStringList &fallbackWeekdays()
{
    // Spelled out rather than split from the English row, so that weekdayLabels can return it
    // without depending on another split.
    static const QStringList labels = { QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"),
        QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S") };
    return labels;
}

// Reads up to the terminating zero and makes an owned copy, so the result does not point into the
// tables.
QString text(const char16_t *literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

const QStringList &widgetTextKeys()
{
    // Filled once, on the first call, by a lambda that is run on the spot; later calls return a
    // reference to the same list, which lives until the program ends.
    static const QStringList keys = [] {
        QStringList out;
        for (const TextRow &row : kPayloadTexts)
            out.append(text(row.key));
        return out;
    }();
    return keys;
}

QStringList widgetTextEntries(const QString &key)
{
    for (const TextRow &row : kPayloadTexts) {
        // The whole key is compared, case included, so "unit" finds the row of the plural ("days")
        // and never the one of "unit1" ("day").
        if (key == text(row.key)) {
            QStringList entries;
            for (const char16_t *entry : row.texts)
                entries.append(text(entry));
            return entries;
        }
    }
    return {};
}

ValueMap widgetTexts()
{
    ValueMap texts;
    // Each key is looked up in the table again, which costs a scan per key but keeps
    // widgetTextEntries the one place that reads a row's texts.
    for (const QString &key : widgetTextKeys())
        texts.insert(key, i18n::ivraPick(widgetTextEntries(key)));
    return texts;
}

QStringList weekdayLabels(const QString &entry)
{
    QStringList labels;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, entry);
    qsizetype start = 0;
    // Each boundary closes the label that began at the previous one, and -1 means the end was
    // passed. "PSÇPCCP" stops at 1, 2, 3 and so on to 7 and gives seven labels; an empty entry has
    // no boundary to move to and gives none.
    while (graphemes.toNextBoundary() != -1) {
        labels.append(entry.mid(start, graphemes.position() - start));
        start = graphemes.position();
    }
    // The labels stand for the days by position, so six or eight of them would put letters under
    // the wrong days; such a split is dropped as a whole.
    return labels.size() == 7 ? labels : fallbackWeekdays();
}

QStringList _weekdays(const QString &lang)
{
    // Two of these labels have a base letter and a vowel sign, so they are kept as a ready list
    // and not sent through the split.
    if (lang == QLatin1String("hi"))
        return hindiWeekdays();
    for (const WeekdayRow &row : kWeekdays) {
        if (lang == text(row.lang))
            return weekdayLabels(text(row.letters));
    }
    // A code without a row, such as "it", ends here and gets M T W T F S S.
    return weekdayLabels(text(kWeekdays[0].letters));
}

QString _firstName(const QString &text)
{
    static const QRegularExpression spaces = base::ecmaRegex(u"\\s+");
    // Trimming comes first, because a leading space would make the first piece of the split empty.
    // "  Maria Jose" gives "Maria", a blank name gives an empty text, and a first word of 20 units
    // is cut to 14 without an ellipsis.
    return cutUnits(base::trimSpace(text).split(spaces).value(0), kNameMax);
}

QString _day(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime)
        return {};
    // Converted to local time before the date is taken, as the day can differ: 23:30 UTC is
    // already the next day at UTC+3. Month and day are padded to two digits, so March is "03".
    const QDate date = dateTime->toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

ValueMap buildWidgetPayload(const WidgetPayloadFields &fields)
{
    // The cards keep the order they have in fields. The list is built before the map so that it
    // can be moved in.
    ValueList cards;
    for (const WidgetCard &card : fields.cards)
        cards.push_back(card.toValue());
    // The key names and the nesting are what the widget program reads, so renaming one here needs
    // the same change there. Nothing is computed or checked at this point: the update time, too,
    // is the caller's.
    return ValueMap {
        { QStringLiteral("v"), 1 },
        { QStringLiteral("signedIn"), true },
        { QStringLiteral("lang"), fields.lang },
        { QStringLiteral("rtl"), fields.rtl },
        { QStringLiteral("name"), fields.name },
        { QStringLiteral("streak"), fields.streak },
        { QStringLiteral("lastVisit"), fields.lastVisit },
        { QStringLiteral("done"), fields.done },
        { QStringLiteral("goal"), fields.goal },
        { QStringLiteral("cards"), std::move(cards) },
        { QStringLiteral("wd"), fields.weekdays },
        { QStringLiteral("t"), fields.texts },
        { QStringLiteral("updated"), fields.updatedMs },
    };
}

ValueMap signedOutWidgetPayload()
{
    // Read once, so that the "lang" member and the weekday labels cannot disagree. No name, streak
    // or card goes into this map, so nothing of an account is carried in it.
    const QString lang = i18n::ivraLang();
    return ValueMap {
        { QStringLiteral("v"), 1 },
        { QStringLiteral("signedIn"), false },
        { QStringLiteral("lang"), lang },
        { QStringLiteral("rtl"), i18n::ivraIsAr() },
        { QStringLiteral("wd"), _weekdays(lang) },
        { QStringLiteral("t"), widgetTexts() },
    };
}

} // namespace ivra::home
