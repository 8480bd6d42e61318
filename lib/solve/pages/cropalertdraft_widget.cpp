#include "cropalertdraft_widget.h"

#include "scanner_dialog_body.h"

#include <i18n/text_table.h>

#include <ui/text/icons.h>

namespace ivra::solve {

namespace {

constexpr i18n::TextRow kRows[] = {
    { u"title",
        { u"Photo tips", u"نصائح للتصوير", u"Consejos para la foto", u"Conseils photo", u"फ़ोटो टिप्स", u"拍照小提示",
            u"Fotoğraf ipuçları", u"Foto-Tipps" } },
    { u"sub",
        { u"Clear photos get the best answers.", u"الصور الواضحة تحصل على أفضل الإجابات.",
            u"Las fotos nítidas obtienen las mejores respuestas.",
            u"Des photos nettes donnent les meilleures réponses.", u"साफ़ फ़ोटो से सबसे अच्छे जवाब मिलते हैं।",
            u"清晰的照片能得到最好的答案。", u"Net fotoğraflar en iyi yanıtları alır.",
            u"Klare Fotos bekommen die besten Antworten." } },
    { u"whole_t",
        { u"The whole question", u"السؤال كاملًا", u"La pregunta completa", u"La question entière", u"पूरा सवाल",
            u"完整的題目", u"Sorunun tamamı", u"Die ganze Frage" } },
    { u"whole_s",
        { u"Make sure nothing is cut off, including the answer choices.",
            u"تأكد من عدم قص أي جزء، بما في ذلك خيارات الإجابة.",
            u"Asegúrate de que no se corte nada, ni siquiera las opciones de respuesta.",
            u"Vérifie que rien n’est coupé, y compris les choix de réponse.",
            u"ध्यान रखें कि कुछ भी कटे नहीं, जवाब के विकल्प भी नहीं।", u"確保沒有任何部分被裁掉，包括答案選項。",
            u"Cevap şıkları dahil hiçbir şeyin kesilmediğinden emin ol.",
            u"Achte darauf, dass nichts abgeschnitten ist, auch nicht die Antwortoptionen." } },
    { u"sharp_t",
        { u"Sharp and bright", u"واضحة ومضيئة", u"Nítida y luminosa", u"Nette et lumineuse", u"साफ़ और रोशन",
            u"清晰明亮", u"Net ve aydınlık", u"Scharf und hell" } },
    { u"sharp_s",
        { u"Hold steady in good light so every number is readable.",
            u"ثبّت الكاميرا في إضاءة جيدة حتى يمكن قراءة كل رقم.",
            u"Mantén el pulso firme con buena luz para que se lea cada número.",
            u"Reste stable avec une bonne lumière pour que chaque chiffre soit lisible.",
            u"अच्छी रोशनी में स्थिर रखें ताकि हर संख्या पढ़ी जा सके।", u"在光線充足處保持穩定，讓每個數字都清楚可讀。",
            u"Her sayı okunabilsin diye iyi ışıkta sabit tut.",
            u"Halte ruhig bei gutem Licht, damit jede Zahl lesbar ist." } },
    { u"one_t",
        { u"One question at a time", u"سؤال واحد في كل مرة", u"Una pregunta a la vez", u"Une question à la fois",
            u"एक बार में एक सवाल", u"一次一題", u"Her seferinde bir soru", u"Eine Frage nach der anderen" } },
    { u"one_s",
        { u"Then tap “Solve it” to get your step-by-step solution.", u"ثم اضغط «حلّها» لتحصل على الحل خطوة بخطوة.",
            u"Luego toca «Resolver» para obtener tu solución paso a paso.",
            u"Puis touche « Résoudre » pour obtenir ta solution étape par étape.",
            u"फिर चरण-दर-चरण हल पाने के लिए “हल करें” दबाएँ।", u"然後點「解題」取得逐步解答。",
            u"Sonra adım adım çözümün için “Çöz”e dokun.",
            u"Tippe dann auf „Lösen“, um deine Schritt-für-Schritt-Lösung zu bekommen." } },
    { u"ok", { u"Got it", u"فهمت", u"Entendido", u"Compris", u"समझ गया", u"知道了", u"Anladım", u"Verstanden" } },
};

const i18n::TextTable kTexts(u"cropalertdraft", kRows);

QString cropAlertText(const QString &key)
{
    return kTexts.text(key);
}

} // namespace

CropalertdraftWidget::CropalertdraftWidget(ui::Haptics *haptics, QWidget *parent)
    : QWidget(parent)
{
    buildScannerDialog(this, haptics,
        {
            .title = cropAlertText(QStringLiteral("title")),
            .subtitle = cropAlertText(QStringLiteral("sub")),
            .icon = icons::outlined::kPhotoCamera,
            .cards = {
                tipCard({ icons::round::kCheck, cropAlertText(QStringLiteral("whole_t")), cropAlertText(QStringLiteral("whole_s")) }),
                tipCard({ icons::round::kLightbulb, cropAlertText(QStringLiteral("sharp_t")), cropAlertText(QStringLiteral("sharp_s")) }),
                tipCard({ icons::round::kCheckCircle, cropAlertText(QStringLiteral("one_t")), cropAlertText(QStringLiteral("one_s")) }),
            },
            .button = cropAlertText(QStringLiteral("ok")),
        });
}

} // namespace ivra::solve
