#include "ivraaimodels_widget.h"

#include "card_box.h"
#include "scanner_dialog_body.h"

#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>
#include <i18n/text_pick.h>

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr uint kIconSparkle = 0xF596;
constexpr uint kIconBolt = 0xF5CA;
constexpr uint kIconTimer = 0xF023C;
constexpr double kCardRadius = 18;

// Each row: en, ar, es, fr, hi, zh, tr, de.
const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> texts = {
        { QStringLiteral("title"),
            { QString::fromUtf16(u"Choose your model"), QString::fromUtf16(u"اختر النموذج"),
                QString::fromUtf16(u"Elige tu modelo"), QString::fromUtf16(u"Choisis ton modèle"),
                QString::fromUtf16(u"अपना मॉडल चुनें"), QString::fromUtf16(u"選擇你的模型"),
                QString::fromUtf16(u"Modelini seç"), QString::fromUtf16(u"Wähle dein Modell") } },
        { QStringLiteral("sub"),
            { QString::fromUtf16(u"Both explain step by step — pick speed or depth."),
                QString::fromUtf16(u"كلاهما يشرح خطوة بخطوة — اختر السرعة أو العمق."),
                QString::fromUtf16(u"Ambos explican paso a paso: elige rapidez o profundidad."),
                QString::fromUtf16(u"Les deux expliquent étape par étape — choisis la vitesse ou la profondeur."),
                QString::fromUtf16(u"दोनों चरण-दर-चरण समझाते हैं — गति या गहराई चुनें।"),
                QString::fromUtf16(u"兩者都會逐步講解——選擇速度或深度。"),
                QString::fromUtf16(u"İkisi de adım adım açıklar — hızı ya da derinliği seç."),
                QString::fromUtf16(u"Beide erklären Schritt für Schritt – wähle Tempo oder Tiefe.") } },
        { QStringLiteral("turbo_tag"),
            { QString::fromUtf16(u"Fast response"), QString::fromUtf16(u"استجابة سريعة"),
                QString::fromUtf16(u"Respuesta rápida"), QString::fromUtf16(u"Réponse rapide"),
                QString::fromUtf16(u"तेज़ जवाब"), QString::fromUtf16(u"快速回應"), QString::fromUtf16(u"Hızlı yanıt"),
                QString::fromUtf16(u"Schnelle Antwort") } },
        { QStringLiteral("turbo_badge"),
            { QString::fromUtf16(u"Quick"), QString::fromUtf16(u"سريع"), QString::fromUtf16(u"Rápido"),
                QString::fromUtf16(u"Rapide"), QString::fromUtf16(u"तेज़"), QString::fromUtf16(u"快速"),
                QString::fromUtf16(u"Hızlı"), QString::fromUtf16(u"Schnell") } },
        { QStringLiteral("turbo_body"),
            { QString::fromUtf16(u"Ideal for quick homework help, basic concepts and straightforward questions. Fast "
                                 u"answers with good accuracy."),
                QString::fromUtf16(u"مثالي للمساعدة السريعة في الواجبات والمفاهيم الأساسية والأسئلة المباشرة. إجابات "
                                   u"سريعة بدقة جيدة."),
                QString::fromUtf16(u"Ideal para ayuda rápida con los deberes, conceptos básicos y preguntas sencillas. "
                                   u"Respuestas rápidas con buena precisión."),
                QString::fromUtf16(u"Idéal pour une aide rapide aux devoirs, les notions de base et les questions "
                                   u"simples. Des réponses rapides et fiables."),
                QString::fromUtf16(u"होमवर्क में जल्दी मदद, बुनियादी अवधारणाओं और सीधे सवालों के लिए आदर्श। अच्छी सटीकता "
                                   u"के साथ तेज़ जवाब।"),
                QString::fromUtf16(u"適合快速的作業協助、基本概念和簡單的問題。回答快速且準確度良好。"),
                QString::fromUtf16(u"Hızlı ödev yardımı, temel kavramlar ve basit sorular için ideal. İyi doğrulukla "
                                   u"hızlı yanıtlar."),
                QString::fromUtf16(u"Ideal für schnelle Hausaufgabenhilfe, Grundlagen und einfache Fragen. Schnelle "
                                   u"Antworten mit guter Genauigkeit.") } },
        { QStringLiteral("turbo_time"),
            { QString::fromUtf16(u"Usually 4–12 seconds"), QString::fromUtf16(u"عادةً من 4 إلى 12 ثانية"),
                QString::fromUtf16(u"Normalmente 4–12 segundos"), QString::fromUtf16(u"En général 4 à 12 secondes"),
                QString::fromUtf16(u"आमतौर पर 4–12 सेकंड"), QString::fromUtf16(u"通常 4–12 秒"),
                QString::fromUtf16(u"Genellikle 4–12 saniye"), QString::fromUtf16(u"Meist 4–12 Sekunden") } },
        { QStringLiteral("deep_tag"),
            { QString::fromUtf16(u"Advanced analysis"), QString::fromUtf16(u"تحليل متقدم"),
                QString::fromUtf16(u"Análisis avanzado"), QString::fromUtf16(u"Analyse avancée"),
                QString::fromUtf16(u"उन्नत विश्लेषण"), QString::fromUtf16(u"進階分析"),
                QString::fromUtf16(u"Gelişmiş analiz"), QString::fromUtf16(u"Gründliche Analyse") } },
        { QStringLiteral("deep_badge"),
            { QString::fromUtf16(u"Most accurate"), QString::fromUtf16(u"الأدق"), QString::fromUtf16(u"El más preciso"),
                QString::fromUtf16(u"Le plus précis"), QString::fromUtf16(u"सबसे सटीक"), QString::fromUtf16(u"最準確"),
                QString::fromUtf16(u"En doğru"), QString::fromUtf16(u"Am genauesten") } },
        { QStringLiteral("deep_body"),
            { QString::fromUtf16(u"Best for complex problems and detailed explanations. Thinks longer and gives more "
                                 u"thorough, more accurate answers."),
                QString::fromUtf16(u"الأفضل للمسائل المعقدة والشروح المفصلة. يفكر وقتًا أطول ويعطي إجابات أشمل وأدق."),
                QString::fromUtf16(u"Lo mejor para problemas complejos y explicaciones detalladas. Piensa más y da "
                                   u"respuestas más completas y precisas."),
                QString::fromUtf16(u"Le meilleur pour les problèmes complexes et les explications détaillées. Il "
                                   u"réfléchit plus longtemps et donne des réponses plus complètes et plus précises."),
                QString::fromUtf16(u"जटिल सवालों और विस्तृत व्याख्या के लिए सबसे अच्छा। ज़्यादा देर सोचता है और ज़्यादा "
                                   u"गहरे, ज़्यादा सटीक जवाब देता है।"),
                QString::fromUtf16(u"最適合複雜的問題和詳細的講解。思考更久，給出更完整、更準確的答案。"),
                QString::fromUtf16(u"Karmaşık sorular ve ayrıntılı açıklamalar için en iyisi. Daha uzun düşünür, "
                                   u"daha kapsamlı ve daha doğru yanıtlar verir."),
                QString::fromUtf16(u"Am besten für komplexe Aufgaben und ausführliche Erklärungen. Denkt länger nach "
                                   u"und antwortet gründlicher und genauer.") } },
        { QStringLiteral("deep_time"),
            { QString::fromUtf16(u"Usually 10 seconds to a few minutes"),
                QString::fromUtf16(u"عادةً من 10 ثوانٍ إلى بضع دقائق"),
                QString::fromUtf16(u"Normalmente de 10 segundos a unos minutos"),
                QString::fromUtf16(u"En général de 10 secondes à quelques minutes"),
                QString::fromUtf16(u"आमतौर पर 10 सेकंड से कुछ मिनट"), QString::fromUtf16(u"通常 10 秒到幾分鐘"),
                QString::fromUtf16(u"Genellikle 10 saniye ile birkaç dakika"),
                QString::fromUtf16(u"Meist 10 Sekunden bis einige Minuten") } },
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

struct ModelCard {
    uint icon;
    QString name;
    QString tag;
    QString badge;
    QColor badgeColor;
    QString body;
    QString time;
};

QWidget *modelCard(const ModelCard &model)
{
    using kit::sheets::styledLabel;
    auto *card = new CardBox(nullptr, kCardRadius);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(kit::sheets::iconLabel(model.icon, 24, kit::kIndigo, card), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(styledLabel(model.name, kit::ivraFont(16.5, 800, { .color = kit::kNavy }), card));
    names->addWidget(styledLabel(model.tag, kit::ivraFont(12.5, 700, { .color = kit::kIndigo }), card));
    head->addLayout(names, 1);
    QLabel *badge = styledLabel(model.badge, kit::ivraFont(12, 800, { .color = Qt::white }), card);
    badge->setWordWrap(false);
    badge->setContentsMargins(10, 4, 10, 4);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, model.badgeColor);
    badge->setPalette(palette);
    head->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(head);

    column->addWidget(styledLabel(
        model.body, kit::ivraFont(13.5, 500, { .color = kit::withAlpha(kit::kNavy, 0.75), .height = 1.3 }), card));
    auto *time = new QHBoxLayout;
    time->setSpacing(6);
    time->addWidget(kit::sheets::iconLabel(kIconTimer, 16, kit::kGreen, card));
    time->addWidget(styledLabel(model.time, kit::ivraFont(12.5, 700, { .color = kit::kGreen }), card), 1);
    column->addLayout(time);
    return card;
}

} // namespace

IvraaimodelsWidget::IvraaimodelsWidget(QWidget *parent)
    : QWidget(parent)
{
    buildScannerDialog(this,
        {
            .title = _x(QStringLiteral("title")),
            .subtitle = _x(QStringLiteral("sub")),
            .icon = kIconSparkle,
            .cards = {
                modelCard({ kIconBolt, QStringLiteral("Ivra-Turbo"), _x(QStringLiteral("turbo_tag")),
                    _x(QStringLiteral("turbo_badge")), kit::kAmber, _x(QStringLiteral("turbo_body")),
                    _x(QStringLiteral("turbo_time")) }),
                modelCard({ kIconSparkle, QStringLiteral("Ivra-ReviDodiv"), _x(QStringLiteral("deep_tag")),
                    _x(QStringLiteral("deep_badge")), kit::kGreen, _x(QStringLiteral("deep_body")),
                    _x(QStringLiteral("deep_time")) }),
            },
            .button = _x(QStringLiteral("ok")),
        });
}

} // namespace ivra::solve
