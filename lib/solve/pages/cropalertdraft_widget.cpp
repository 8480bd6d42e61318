#include "cropalertdraft_widget.h"

#include "scanner_dialog_body.h"

#include <i18n/text_pick.h>

#include <QHash>

namespace ivra::solve {

namespace {

constexpr uint kIconCamera = 0xF29B;
constexpr uint kIconCrop = 0xF636;
constexpr uint kIconBright = 0xF855;
constexpr uint kIconOne = 0xF635;

// Each row: en, ar, es, fr, hi, zh, tr, de.
const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> texts = {
        { QStringLiteral("title"),
            { QString::fromUtf16(u"Photo tips"), QString::fromUtf16(u"نصائح للتصوير"),
                QString::fromUtf16(u"Consejos para la foto"), QString::fromUtf16(u"Conseils photo"),
                QString::fromUtf16(u"फ़ोटो टिप्स"), QString::fromUtf16(u"拍照小提示"),
                QString::fromUtf16(u"Fotoğraf ipuçları"), QString::fromUtf16(u"Foto-Tipps") } },
        { QStringLiteral("sub"),
            { QString::fromUtf16(u"Clear photos get the best answers."),
                QString::fromUtf16(u"الصور الواضحة تحصل على أفضل الإجابات."),
                QString::fromUtf16(u"Las fotos nítidas obtienen las mejores respuestas."),
                QString::fromUtf16(u"Des photos nettes donnent les meilleures réponses."),
                QString::fromUtf16(u"साफ़ फ़ोटो से सबसे अच्छे जवाब मिलते हैं।"),
                QString::fromUtf16(u"清晰的照片能得到最好的答案。"),
                QString::fromUtf16(u"Net fotoğraflar en iyi yanıtları alır."),
                QString::fromUtf16(u"Klare Fotos bekommen die besten Antworten.") } },
        { QStringLiteral("whole_t"),
            { QString::fromUtf16(u"The whole question"), QString::fromUtf16(u"السؤال كاملًا"),
                QString::fromUtf16(u"La pregunta completa"), QString::fromUtf16(u"La question entière"),
                QString::fromUtf16(u"पूरा सवाल"), QString::fromUtf16(u"完整的題目"),
                QString::fromUtf16(u"Sorunun tamamı"), QString::fromUtf16(u"Die ganze Frage") } },
        { QStringLiteral("whole_s"),
            { QString::fromUtf16(u"Make sure nothing is cut off, including the answer choices."),
                QString::fromUtf16(u"تأكد من عدم قص أي جزء، بما في ذلك خيارات الإجابة."),
                QString::fromUtf16(u"Asegúrate de que no se corte nada, ni siquiera las opciones de respuesta."),
                QString::fromUtf16(u"Vérifie que rien n’est coupé, y compris les choix de réponse."),
                QString::fromUtf16(u"ध्यान रखें कि कुछ भी कटे नहीं, जवाब के विकल्प भी नहीं।"),
                QString::fromUtf16(u"確保沒有任何部分被裁掉，包括答案選項。"),
                QString::fromUtf16(u"Cevap şıkları dahil hiçbir şeyin kesilmediğinden emin ol."),
                QString::fromUtf16(u"Achte darauf, dass nichts abgeschnitten ist, auch nicht die Antwortoptionen.") } },
        { QStringLiteral("sharp_t"),
            { QString::fromUtf16(u"Sharp and bright"), QString::fromUtf16(u"واضحة ومضيئة"),
                QString::fromUtf16(u"Nítida y luminosa"), QString::fromUtf16(u"Nette et lumineuse"),
                QString::fromUtf16(u"साफ़ और रोशन"), QString::fromUtf16(u"清晰明亮"),
                QString::fromUtf16(u"Net ve aydınlık"), QString::fromUtf16(u"Scharf und hell") } },
        { QStringLiteral("sharp_s"),
            { QString::fromUtf16(u"Hold steady in good light so every number is readable."),
                QString::fromUtf16(u"ثبّت الهاتف في إضاءة جيدة حتى يمكن قراءة كل رقم."),
                QString::fromUtf16(u"Mantén el pulso firme con buena luz para que se lea cada número."),
                QString::fromUtf16(u"Reste stable avec une bonne lumière pour que chaque chiffre soit lisible."),
                QString::fromUtf16(u"अच्छी रोशनी में स्थिर रखें ताकि हर संख्या पढ़ी जा सके।"),
                QString::fromUtf16(u"在光線充足處保持穩定，讓每個數字都清楚可讀。"),
                QString::fromUtf16(u"Her sayı okunabilsin diye iyi ışıkta sabit tut."),
                QString::fromUtf16(u"Halte ruhig bei gutem Licht, damit jede Zahl lesbar ist.") } },
        { QStringLiteral("one_t"),
            { QString::fromUtf16(u"One question at a time"), QString::fromUtf16(u"سؤال واحد في كل مرة"),
                QString::fromUtf16(u"Una pregunta a la vez"), QString::fromUtf16(u"Une question à la fois"),
                QString::fromUtf16(u"एक बार में एक सवाल"), QString::fromUtf16(u"一次一題"),
                QString::fromUtf16(u"Her seferinde bir soru"), QString::fromUtf16(u"Eine Frage nach der anderen") } },
        { QStringLiteral("one_s"),
            { QString::fromUtf16(u"Then tap “Solve it” to get your step-by-step solution."),
                QString::fromUtf16(u"ثم اضغط «حلّها» لتحصل على الحل خطوة بخطوة."),
                QString::fromUtf16(u"Luego toca «Resolver» para obtener tu solución paso a paso."),
                QString::fromUtf16(u"Puis touche « Résoudre » pour obtenir ta solution étape par étape."),
                QString::fromUtf16(u"फिर चरण-दर-चरण हल पाने के लिए “हल करें” दबाएँ।"),
                QString::fromUtf16(u"然後點「解題」取得逐步解答。"),
                QString::fromUtf16(u"Sonra adım adım çözümün için “Çöz”e dokun."),
                QString::fromUtf16(u"Tippe dann auf „Lösen“, um deine Schritt-für-Schritt-Lösung zu bekommen.") } },
        { QStringLiteral("ok"),
            { QString::fromUtf16(u"Got it"), QString::fromUtf16(u"فهمت"), QString::fromUtf16(u"Entendido"),
                QString::fromUtf16(u"Compris"), QString::fromUtf16(u"समझ गया"), QString::fromUtf16(u"知道了"),
                QString::fromUtf16(u"Anladım"), QString::fromUtf16(u"Verstanden") } },
    };
    return texts;
}

QString _x(const QString &key)
{
    return kit::ivraPick(table().value(key));
}

} // namespace

CropalertdraftWidget::CropalertdraftWidget(QWidget *parent)
    : QWidget(parent)
{
    buildScannerDialog(this,
        {
            .title = _x(QStringLiteral("title")),
            .subtitle = _x(QStringLiteral("sub")),
            .icon = kIconCamera,
            .cards = {
                tipCard({ kIconCrop, _x(QStringLiteral("whole_t")), _x(QStringLiteral("whole_s")) }),
                tipCard({ kIconBright, _x(QStringLiteral("sharp_t")), _x(QStringLiteral("sharp_s")) }),
                tipCard({ kIconOne, _x(QStringLiteral("one_t")), _x(QStringLiteral("one_s")) }),
            },
            .button = _x(QStringLiteral("ok")),
        });
}

} // namespace ivra::solve
