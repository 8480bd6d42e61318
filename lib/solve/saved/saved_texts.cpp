#include "saved_texts.h"

#include <i18n/text_table.h>

namespace ivra::solve {

namespace {

constexpr i18n::TextRow kSavedRows[] = {
    { u"title",
        { u"My Solutions", u"حلولي", u"Mis soluciones", u"Mes solutions", u"मेरे हल", u"我的解答", u"Çözümlerim",
            u"Meine Lösungen" } },
    { u"sub",
        { u"Every question you’ve solved, ready to revise.", u"كل سؤال حللته، جاهز للمراجعة.",
            u"Todas las preguntas que has resuelto, listas para repasar.",
            u"Toutes les questions que tu as résolues, prêtes à réviser.", u"आपके हल किए सभी सवाल, दोहराने के लिए तैयार।",
            u"你解過的每一題，隨時可以複習。", u"Çözdüğün her soru, tekrar için hazır.",
            u"Jede gelöste Frage, bereit zum Wiederholen." } },
    { u"search",
        { u"Search your solutions", u"ابحث في حلولك", u"Busca en tus soluciones", u"Rechercher dans tes solutions",
            u"अपने हल खोजें", u"搜尋你的解答", u"Çözümlerinde ara", u"Lösungen durchsuchen" } },
    { u"add", { u"New", u"جديد", u"Nueva", u"Nouveau", u"नया", u"新增", u"Yeni", u"Neu" } },
    { u"none_t",
        { u"No solutions yet", u"لا توجد حلول بعد", u"Aún no hay soluciones", u"Pas encore de solutions",
            u"अभी तक कोई हल नहीं", u"還沒有解答", u"Henüz çözüm yok", u"Noch keine Lösungen" } },
    { u"none_s",
        { u"Snap a photo of any question and get a clear, step-by-step solution in seconds.",
            u"التقط صورة لأي سؤال واحصل على حل واضح خطوة بخطوة في ثوانٍ.",
            u"Haz una foto de cualquier pregunta y obtén una solución clara paso a paso en "
            u"segundos.",
            u"Prends n’importe quelle question en photo et obtiens une solution claire, étape "
            u"par étape, en quelques secondes.",
            u"किसी भी सवाल की फ़ोटो लें और सेकंडों में साफ़, चरण-दर-चरण हल पाएँ।",
            u"拍下任何題目，幾秒內就能得到清楚的逐步解答。",
            u"Herhangi bir sorunun fotoğrafını çek, saniyeler içinde adım adım net bir çözüm "
            u"al.",
            u"Fotografiere eine beliebige Frage und erhalte in Sekunden eine klare "
            u"Schritt-für-Schritt-Lösung." } },
    { u"none_cta",
        { u"Solve my first question", u"حلّ سؤالي الأول", u"Resolver mi primera pregunta",
            u"Résoudre ma première question", u"मेरा पहला सवाल हल करें", u"解我的第一題", u"İlk sorumu çöz",
            u"Meine erste Frage lösen" } },
    { u"no_hits",
        { u"No solutions match your search.", u"لا توجد حلول تطابق بحثك.",
            u"Ninguna solución coincide con tu búsqueda.", u"Aucune solution ne correspond à ta recherche.",
            u"आपकी खोज से कोई हल मेल नहीं खाता।", u"沒有符合搜尋的解答。", u"Aramanla eşleşen çözüm yok.",
            u"Keine Lösung passt zu deiner Suche." } },
    { u"solved_in",
        { u"Solved in {x}s", u"حُلّت في {x} ث", u"Resuelto en {x} s", u"Résolu en {x} s", u"{x} सेकंड में हल", u"{x} 秒解出",
            u"{x} sn'de çözüldü", u"In {x} s gelöst" } },
};

const i18n::TextTable kSavedTexts(u"saved", kSavedRows);

} // namespace

QString savedText(const QString &key)
{
    return kSavedTexts.text(key);
}

} // namespace ivra::solve
