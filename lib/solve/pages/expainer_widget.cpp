#include "expainer_widget.h"

#include "scanner_dialog_body.h"

#include <i18n/text_table.h>

#include <ui/text/icons.h>

namespace ivra::solve {

namespace {

constexpr i18n::TextRow kExplainerRows[] = {
    { u"title",
        { u"How Snap & Solve works", u"كيف تعمل ميزة صوّر وحلّ", u"Cómo funciona Foto y Resuelve",
            u"Comment fonctionne Photo & Solution", u"स्नैप और सॉल्व कैसे काम करता है", u"拍照解題怎麼用",
            u"Çek ve Çöz nasıl çalışır", u"So funktioniert Foto & Lösung" } },
    { u"sub",
        { u"Choose how you want to add your question.", u"اختر طريقة إضافة سؤالك.",
            u"Elige cómo quieres añadir tu pregunta.", u"Choisis comment ajouter ta question.",
            u"चुनें कि आप अपना सवाल कैसे जोड़ना चाहते हैं।", u"選擇你想怎麼加入題目。", u"Sorunu nasıl eklemek istediğini seç.",
            u"Wähle, wie du deine Frage hinzufügen möchtest." } },
    { u"camera_t", { u"Camera", u"الكاميرا", u"Cámara", u"Appareil photo", u"कैमरा", u"相機", u"Kamera", u"Kamera" } },
    { u"camera_s",
        { u"Take a photo of your question.", u"التقط صورة لسؤالك.", u"Haz una foto de tu pregunta.",
            u"Prends ta question en photo.", u"अपने सवाल की फ़ोटो लें।", u"拍下你的題目。", u"Sorunun fotoğrafını çek.",
            u"Fotografiere deine Frage." } },
    { u"gallery_t", { u"Gallery", u"المعرض", u"Galería", u"Galerie", u"गैलरी", u"相簿", u"Galeri", u"Galerie" } },
    { u"gallery_s",
        { u"Pick a photo you already have.", u"اختر صورة لديك بالفعل.", u"Elige una foto que ya tengas.",
            u"Choisis une photo que tu as déjà.", u"पहले से मौजूद फ़ोटो चुनें।", u"選一張你已有的照片。",
            u"Zaten olan bir fotoğrafı seç.", u"Wähle ein Foto, das du schon hast." } },
    { u"type_t", { u"Type", u"اكتب", u"Escribir", u"Écrire", u"टाइप करें", u"輸入", u"Yaz", u"Tippen" } },
    { u"type_s",
        { u"Write the question yourself.", u"اكتب السؤال بنفسك.", u"Escribe tú mismo la pregunta.",
            u"Écris la question toi-même.", u"सवाल खुद लिखें।", u"自己輸入題目。", u"Soruyu kendin yaz.",
            u"Schreib die Frage selbst." } },
    { u"saved_t",
        { u"Saved", u"المحفوظة", u"Guardadas", u"Enregistrées", u"सहेजे गए", u"已儲存", u"Kaydedilenler",
            u"Gespeichert" } },
    { u"saved_s",
        { u"See the questions you solved before.", u"اطّلع على الأسئلة التي حللتها من قبل.",
            u"Mira las preguntas que ya resolviste.", u"Revois les questions que tu as déjà résolues.",
            u"पहले हल किए गए सवाल देखें।", u"查看你之前解過的題目。", u"Daha önce çözdüğün soruları gör.",
            u"Sieh dir die Fragen an, die du schon gelöst hast." } },
    { u"ok", { u"Got it", u"فهمت", u"Entendido", u"Compris", u"समझ गया", u"知道了", u"Anladım", u"Verstanden" } },
};

const i18n::TextTable kExplainerTexts(u"expainer", kExplainerRows);

QString explainerText(const QString &key)
{
    return kExplainerTexts.text(key);
}

} // namespace

ExpainerWidget::ExpainerWidget(ui::Haptics *haptics, QWidget *parent)
    : QWidget(parent)
{
    buildScannerDialog(this, haptics,
        {
            .title = explainerText(QStringLiteral("title")),
            .subtitle = explainerText(QStringLiteral("sub")),
            .icon = icons::round::kHelpOutline,
            .cards = {
                tipCard({ icons::outlined::kPhotoCamera, explainerText(QStringLiteral("camera_t")), explainerText(QStringLiteral("camera_s")) }),
                tipCard({ icons::outlined::kPhotoLibrary, explainerText(QStringLiteral("gallery_t")), explainerText(QStringLiteral("gallery_s")) }),
                tipCard({ icons::round::kDraw, explainerText(QStringLiteral("type_t")), explainerText(QStringLiteral("type_s")) }),
                tipCard({ icons::round::kHistory, explainerText(QStringLiteral("saved_t")), explainerText(QStringLiteral("saved_s")) }),
            },
            .button = explainerText(QStringLiteral("ok")),
        });
}

} // namespace ivra::solve
