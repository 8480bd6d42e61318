#include "ivraaimodels_widget.h"

#include "scanner_dialog_body.h"
#include <ui_kit/kit/card_box.h>

#include <i18n/text_table.h>
#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr double kCardRadius = 18;

constexpr i18n::TextRow kModelsRows[] = {
    { u"title",
        { u"Choose your model", u"اختر النموذج", u"Elige tu modelo", u"Choisis ton modèle", u"अपना मॉडल चुनें",
            u"選擇你的模型", u"Modelini seç", u"Wähle dein Modell" } },
    { u"sub",
        { u"Both explain step by step — pick speed or depth.", u"كلاهما يشرح خطوة بخطوة — اختر السرعة أو العمق.",
            u"Ambos explican paso a paso: elige rapidez o profundidad.",
            u"Les deux expliquent étape par étape — choisis la vitesse ou la profondeur.",
            u"दोनों चरण-दर-चरण समझाते हैं — गति या गहराई चुनें।", u"兩者都會逐步講解——選擇速度或深度。",
            u"İkisi de adım adım açıklar — hızı ya da derinliği seç.",
            u"Beide erklären Schritt für Schritt – wähle Tempo oder Tiefe." } },
    { u"turbo_tag",
        { u"Fast response", u"استجابة سريعة", u"Respuesta rápida", u"Réponse rapide", u"तेज़ जवाब", u"快速回應",
            u"Hızlı yanıt", u"Schnelle Antwort" } },
    { u"turbo_badge", { u"Quick", u"سريع", u"Rápido", u"Rapide", u"तेज़", u"快速", u"Hızlı", u"Schnell" } },
    { u"turbo_body",
        { u"Ideal for quick homework help, basic concepts and straightforward questions. Fast "
          u"answers with good accuracy.",
            u"مثالي للمساعدة السريعة في الواجبات والمفاهيم الأساسية والأسئلة المباشرة. إجابات "
            u"سريعة بدقة جيدة.",
            u"Ideal para ayuda rápida con los deberes, conceptos básicos y preguntas sencillas. "
            u"Respuestas rápidas con buena precisión.",
            u"Idéal pour une aide rapide aux devoirs, les notions de base et les questions "
            u"simples. Des réponses rapides et fiables.",
            u"होमवर्क में जल्दी मदद, बुनियादी अवधारणाओं और सीधे सवालों के लिए आदर्श। अच्छी सटीकता "
            u"के साथ तेज़ जवाब।",
            u"適合快速的作業協助、基本概念和簡單的問題。回答快速且準確度良好。",
            u"Hızlı ödev yardımı, temel kavramlar ve basit sorular için ideal. İyi doğrulukla "
            u"hızlı yanıtlar.",
            u"Ideal für schnelle Hausaufgabenhilfe, Grundlagen und einfache Fragen. Schnelle "
            u"Antworten mit guter Genauigkeit." } },
    { u"turbo_time",
        { u"Usually 4–12 seconds", u"عادةً من 4 إلى 12 ثانية", u"Normalmente 4–12 segundos",
            u"En général 4 à 12 secondes", u"आमतौर पर 4–12 सेकंड", u"通常 4–12 秒", u"Genellikle 4–12 saniye",
            u"Meist 4–12 Sekunden" } },
    { u"deep_tag",
        { u"Advanced analysis", u"تحليل متقدم", u"Análisis avanzado", u"Analyse avancée", u"उन्नत विश्लेषण", u"進階分析",
            u"Gelişmiş analiz", u"Gründliche Analyse" } },
    { u"deep_badge",
        { u"Most accurate", u"الأدق", u"El más preciso", u"Le plus précis", u"सबसे सटीक", u"最準確", u"En doğru",
            u"Am genauesten" } },
    { u"deep_body",
        { u"Best for complex problems and detailed explanations. Thinks longer and gives more "
          u"thorough, more accurate answers.",
            u"الأفضل للمسائل المعقدة والشروح المفصلة. يفكر وقتًا أطول ويعطي إجابات أشمل وأدق.",
            u"Lo mejor para problemas complejos y explicaciones detalladas. Piensa más y da "
            u"respuestas más completas y precisas.",
            u"Le meilleur pour les problèmes complexes et les explications détaillées. Il "
            u"réfléchit plus longtemps et donne des réponses plus complètes et plus précises.",
            u"जटिल सवालों और विस्तृत व्याख्या के लिए सबसे अच्छा। ज़्यादा देर सोचता है और ज़्यादा "
            u"गहरे, ज़्यादा सटीक जवाब देता है।",
            u"最適合複雜的問題和詳細的講解。思考更久，給出更完整、更準確的答案。",
            u"Karmaşık sorular ve ayrıntılı açıklamalar için en iyisi. Daha uzun düşünür, "
            u"daha kapsamlı ve daha doğru yanıtlar verir.",
            u"Am besten für komplexe Aufgaben und ausführliche Erklärungen. Denkt länger nach "
            u"und antwortet gründlicher und genauer." } },
    { u"deep_time",
        { u"Usually 10 seconds to a few minutes", u"عادةً من 10 ثوانٍ إلى بضع دقائق",
            u"Normalmente de 10 segundos a unos minutos", u"En général de 10 secondes à quelques minutes",
            u"आमतौर पर 10 सेकंड से कुछ मिनट", u"通常 10 秒到幾分鐘", u"Genellikle 10 saniye ile birkaç dakika",
            u"Meist 10 Sekunden bis einige Minuten" } },
    { u"ok", { u"Got it", u"فهمت", u"Entendido", u"Compris", u"समझ गया", u"知道了", u"Anladım", u"Verstanden" } },
};

const i18n::TextTable kModelsTexts(u"ivraaimodels", kModelsRows);

QString modelsText(const QString &key)
{
    return kModelsTexts.text(key);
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

kit::IvraCardBox *modelCard(const ModelCard &model)
{
    using kit::sheets::styledLabel;
    auto *card = new kit::IvraCardBox(nullptr, kCardRadius);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(kit::sheets::iconLabel(model.icon, 24, kit::kIndigo, card), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(styledLabel(model.name, i18n::ivraFont(16.5, 800, { .color = kit::kNavy }), card));
    names->addWidget(styledLabel(model.tag, i18n::ivraFont(12.5, 700, { .color = kit::kIndigo }), card));
    head->addLayout(names, 1);
    QLabel *badge = styledLabel(model.badge, i18n::ivraFont(12, 800, { .color = Qt::white }), card);
    badge->setWordWrap(false);
    badge->setContentsMargins(10, 4, 10, 4);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, model.badgeColor);
    badge->setPalette(palette);
    head->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(head);

    column->addWidget(styledLabel(
        model.body, i18n::ivraFont(13.5, 500, { .color = kit::withAlpha(kit::kNavy, 0.75), .height = 1.3 }), card));
    auto *time = new QHBoxLayout;
    time->setSpacing(6);
    time->addWidget(kit::sheets::iconLabel(icons::round::kTimer, 16, kit::kGreen, card));
    time->addWidget(styledLabel(model.time, i18n::ivraFont(12.5, 700, { .color = kit::kGreen }), card), 1);
    column->addLayout(time);
    return card;
}

} // namespace

IvraaimodelsWidget::IvraaimodelsWidget(ui::Haptics *haptics, QWidget *parent)
    : QWidget(parent)
{
    buildScannerDialog(this, haptics,
        {
            .title = modelsText(QStringLiteral("title")),
            .subtitle = modelsText(QStringLiteral("sub")),
            .icon = icons::round::kAutoAwesome,
            .cards = {
                modelCard({ icons::round::kBolt, QStringLiteral("Ivra-Turbo"), modelsText(QStringLiteral("turbo_tag")),
                    modelsText(QStringLiteral("turbo_badge")), kit::kAmber, modelsText(QStringLiteral("turbo_body")),
                    modelsText(QStringLiteral("turbo_time")) }),
                modelCard({ icons::round::kAutoAwesome, QStringLiteral("Ivra-ReviDodiv"), modelsText(QStringLiteral("deep_tag")),
                    modelsText(QStringLiteral("deep_badge")), kit::kGreen, modelsText(QStringLiteral("deep_body")),
                    modelsText(QStringLiteral("deep_time")) }),
            },
            .button = modelsText(QStringLiteral("ok")),
        });
}

} // namespace ivra::solve
