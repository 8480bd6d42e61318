#include "saved_texts.h"

#include <i18n/text_pick.h>

#include <QHash>
#include <QStringList>

namespace ivra::solve {

namespace {

// Each row: en, ar, es, fr, hi, zh, tr, de.
const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> texts = {
        { QStringLiteral("title"),
            { QString::fromUtf16(u"My Solutions"), QString::fromUtf16(u"حلولي"), QString::fromUtf16(u"Mis soluciones"),
                QString::fromUtf16(u"Mes solutions"), QString::fromUtf16(u"मेरे हल"), QString::fromUtf16(u"我的解答"),
                QString::fromUtf16(u"Çözümlerim"), QString::fromUtf16(u"Meine Lösungen") } },
        { QStringLiteral("sub"),
            { QString::fromUtf16(u"Every question you’ve solved, ready to revise."),
                QString::fromUtf16(u"كل سؤال حللته، جاهز للمراجعة."),
                QString::fromUtf16(u"Todas las preguntas que has resuelto, listas para repasar."),
                QString::fromUtf16(u"Toutes les questions que tu as résolues, prêtes à réviser."),
                QString::fromUtf16(u"आपके हल किए सभी सवाल, दोहराने के लिए तैयार।"),
                QString::fromUtf16(u"你解過的每一題，隨時可以複習。"),
                QString::fromUtf16(u"Çözdüğün her soru, tekrar için hazır."),
                QString::fromUtf16(u"Jede gelöste Frage, bereit zum Wiederholen.") } },
        { QStringLiteral("search"),
            { QString::fromUtf16(u"Search your solutions"), QString::fromUtf16(u"ابحث في حلولك"),
                QString::fromUtf16(u"Busca en tus soluciones"), QString::fromUtf16(u"Rechercher dans tes solutions"),
                QString::fromUtf16(u"अपने हल खोजें"), QString::fromUtf16(u"搜尋你的解答"),
                QString::fromUtf16(u"Çözümlerinde ara"), QString::fromUtf16(u"Lösungen durchsuchen") } },
        { QStringLiteral("add"),
            { QString::fromUtf16(u"New"), QString::fromUtf16(u"جديد"), QString::fromUtf16(u"Nueva"),
                QString::fromUtf16(u"Nouveau"), QString::fromUtf16(u"नया"), QString::fromUtf16(u"新增"),
                QString::fromUtf16(u"Yeni"), QString::fromUtf16(u"Neu") } },
        { QStringLiteral("none_t"),
            { QString::fromUtf16(u"No solutions yet"), QString::fromUtf16(u"لا توجد حلول بعد"),
                QString::fromUtf16(u"Aún no hay soluciones"), QString::fromUtf16(u"Pas encore de solutions"),
                QString::fromUtf16(u"अभी तक कोई हल नहीं"), QString::fromUtf16(u"還沒有解答"),
                QString::fromUtf16(u"Henüz çözüm yok"), QString::fromUtf16(u"Noch keine Lösungen") } },
        { QStringLiteral("none_s"),
            { QString::fromUtf16(u"Snap a photo of any question and get a clear, step-by-step solution in seconds."),
                QString::fromUtf16(u"التقط صورة لأي سؤال واحصل على حل واضح خطوة بخطوة في ثوانٍ."),
                QString::fromUtf16(u"Haz una foto de cualquier pregunta y obtén una solución clara paso a paso en "
                                   u"segundos."),
                QString::fromUtf16(u"Prends n’importe quelle question en photo et obtiens une solution claire, étape "
                                   u"par étape, en quelques secondes."),
                QString::fromUtf16(u"किसी भी सवाल की फ़ोटो लें और सेकंडों में साफ़, चरण-दर-चरण हल पाएँ।"),
                QString::fromUtf16(u"拍下任何題目，幾秒內就能得到清楚的逐步解答。"),
                QString::fromUtf16(u"Herhangi bir sorunun fotoğrafını çek, saniyeler içinde adım adım net bir çözüm "
                                   u"al."),
                QString::fromUtf16(u"Fotografiere eine beliebige Frage und erhalte in Sekunden eine klare "
                                   u"Schritt-für-Schritt-Lösung.") } },
        { QStringLiteral("none_cta"),
            { QString::fromUtf16(u"Solve my first question"), QString::fromUtf16(u"حلّ سؤالي الأول"),
                QString::fromUtf16(u"Resolver mi primera pregunta"),
                QString::fromUtf16(u"Résoudre ma première question"), QString::fromUtf16(u"मेरा पहला सवाल हल करें"),
                QString::fromUtf16(u"解我的第一題"), QString::fromUtf16(u"İlk sorumu çöz"),
                QString::fromUtf16(u"Meine erste Frage lösen") } },
        { QStringLiteral("no_hits"),
            { QString::fromUtf16(u"No solutions match your search."), QString::fromUtf16(u"لا توجد حلول تطابق بحثك."),
                QString::fromUtf16(u"Ninguna solución coincide con tu búsqueda."),
                QString::fromUtf16(u"Aucune solution ne correspond à ta recherche."),
                QString::fromUtf16(u"आपकी खोज से कोई हल मेल नहीं खाता।"),
                QString::fromUtf16(u"沒有符合搜尋的解答。"),
                QString::fromUtf16(u"Aramanla eşleşen çözüm yok."),
                QString::fromUtf16(u"Keine Lösung passt zu deiner Suche.") } },
        { QStringLiteral("solved_in"),
            { QString::fromUtf16(u"Solved in {x}s"), QString::fromUtf16(u"حُلّت في {x} ث"),
                QString::fromUtf16(u"Resuelto en {x} s"), QString::fromUtf16(u"Résolu en {x} s"),
                QString::fromUtf16(u"{x} सेकंड में हल"), QString::fromUtf16(u"{x} 秒解出"),
                QString::fromUtf16(u"{x} sn'de çözüldü"), QString::fromUtf16(u"In {x} s gelöst") } },
    };
    return texts;
}

} // namespace

QString savedText(const QString &key)
{
    Q_ASSERT(table().contains(key));
    return kit::ivraPick(table().value(key));
}

} // namespace ivra::solve
