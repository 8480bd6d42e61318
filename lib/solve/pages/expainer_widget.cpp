#include "expainer_widget.h"

#include "scanner_dialog_body.h"

#include <i18n/text_pick.h>

#include <QHash>

namespace ivra::solve {

namespace {

constexpr uint kIconHelp = 0xF7E4;
constexpr uint kIconCamera = 0xF29B;
constexpr uint kIconGallery = 0xF29D;
constexpr uint kIconType = 0xF030C;
constexpr uint kIconSaved = 0xF7EF;

// Each row: en, ar, es, fr, hi, zh, tr, de.
const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> texts = {
        { QStringLiteral("title"),
            { QString::fromUtf16(u"How Snap & Solve works"), QString::fromUtf16(u"كيف تعمل ميزة صوّر وحلّ"),
                QString::fromUtf16(u"Cómo funciona Foto y Resuelve"),
                QString::fromUtf16(u"Comment fonctionne Photo & Solution"),
                QString::fromUtf16(u"स्नैप और सॉल्व कैसे काम करता है"), QString::fromUtf16(u"拍照解題怎麼用"),
                QString::fromUtf16(u"Çek ve Çöz nasıl çalışır"), QString::fromUtf16(u"So funktioniert Foto & Lösung") } },
        { QStringLiteral("sub"),
            { QString::fromUtf16(u"Choose how you want to add your question."),
                QString::fromUtf16(u"اختر طريقة إضافة سؤالك."),
                QString::fromUtf16(u"Elige cómo quieres añadir tu pregunta."),
                QString::fromUtf16(u"Choisis comment ajouter ta question."),
                QString::fromUtf16(u"चुनें कि आप अपना सवाल कैसे जोड़ना चाहते हैं।"),
                QString::fromUtf16(u"選擇你想怎麼加入題目。"),
                QString::fromUtf16(u"Sorunu nasıl eklemek istediğini seç."),
                QString::fromUtf16(u"Wähle, wie du deine Frage hinzufügen möchtest.") } },
        { QStringLiteral("camera_t"),
            { QString::fromUtf16(u"Camera"), QString::fromUtf16(u"الكاميرا"), QString::fromUtf16(u"Cámara"),
                QString::fromUtf16(u"Appareil photo"), QString::fromUtf16(u"कैमरा"), QString::fromUtf16(u"相機"),
                QString::fromUtf16(u"Kamera"), QString::fromUtf16(u"Kamera") } },
        { QStringLiteral("camera_s"),
            { QString::fromUtf16(u"Take a photo of your question."), QString::fromUtf16(u"التقط صورة لسؤالك."),
                QString::fromUtf16(u"Haz una foto de tu pregunta."),
                QString::fromUtf16(u"Prends ta question en photo."),
                QString::fromUtf16(u"अपने सवाल की फ़ोटो लें।"), QString::fromUtf16(u"拍下你的題目。"),
                QString::fromUtf16(u"Sorunun fotoğrafını çek."), QString::fromUtf16(u"Fotografiere deine Frage.") } },
        { QStringLiteral("gallery_t"),
            { QString::fromUtf16(u"Gallery"), QString::fromUtf16(u"المعرض"), QString::fromUtf16(u"Galería"),
                QString::fromUtf16(u"Galerie"), QString::fromUtf16(u"गैलरी"), QString::fromUtf16(u"相簿"),
                QString::fromUtf16(u"Galeri"), QString::fromUtf16(u"Galerie") } },
        { QStringLiteral("gallery_s"),
            { QString::fromUtf16(u"Pick a photo you already have."), QString::fromUtf16(u"اختر صورة لديك بالفعل."),
                QString::fromUtf16(u"Elige una foto que ya tengas."),
                QString::fromUtf16(u"Choisis une photo que tu as déjà."),
                QString::fromUtf16(u"पहले से मौजूद फ़ोटो चुनें।"), QString::fromUtf16(u"選一張你已有的照片。"),
                QString::fromUtf16(u"Zaten olan bir fotoğrafı seç."),
                QString::fromUtf16(u"Wähle ein Foto, das du schon hast.") } },
        { QStringLiteral("type_t"),
            { QString::fromUtf16(u"Type"), QString::fromUtf16(u"اكتب"), QString::fromUtf16(u"Escribir"),
                QString::fromUtf16(u"Écrire"), QString::fromUtf16(u"टाइप करें"), QString::fromUtf16(u"輸入"),
                QString::fromUtf16(u"Yaz"), QString::fromUtf16(u"Tippen") } },
        { QStringLiteral("type_s"),
            { QString::fromUtf16(u"Write the question yourself."), QString::fromUtf16(u"اكتب السؤال بنفسك."),
                QString::fromUtf16(u"Escribe tú mismo la pregunta."),
                QString::fromUtf16(u"Écris la question toi-même."), QString::fromUtf16(u"सवाल खुद लिखें।"),
                QString::fromUtf16(u"自己輸入題目。"), QString::fromUtf16(u"Soruyu kendin yaz."),
                QString::fromUtf16(u"Schreib die Frage selbst.") } },
        { QStringLiteral("saved_t"),
            { QString::fromUtf16(u"Saved"), QString::fromUtf16(u"المحفوظة"), QString::fromUtf16(u"Guardadas"),
                QString::fromUtf16(u"Enregistrées"), QString::fromUtf16(u"सहेजे गए"), QString::fromUtf16(u"已儲存"),
                QString::fromUtf16(u"Kaydedilenler"), QString::fromUtf16(u"Gespeichert") } },
        { QStringLiteral("saved_s"),
            { QString::fromUtf16(u"See the questions you solved before."),
                QString::fromUtf16(u"اطّلع على الأسئلة التي حللتها من قبل."),
                QString::fromUtf16(u"Mira las preguntas que ya resolviste."),
                QString::fromUtf16(u"Revois les questions que tu as déjà résolues."),
                QString::fromUtf16(u"पहले हल किए गए सवाल देखें।"), QString::fromUtf16(u"查看你之前解過的題目。"),
                QString::fromUtf16(u"Daha önce çözdüğün soruları gör."),
                QString::fromUtf16(u"Sieh dir die Fragen an, die du schon gelöst hast.") } },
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

ExpainerWidget::ExpainerWidget(QWidget *parent)
    : QWidget(parent)
{
    buildScannerDialog(this,
        {
            .title = _x(QStringLiteral("title")),
            .subtitle = _x(QStringLiteral("sub")),
            .icon = kIconHelp,
            .cards = {
                tipCard({ kIconCamera, _x(QStringLiteral("camera_t")), _x(QStringLiteral("camera_s")) }),
                tipCard({ kIconGallery, _x(QStringLiteral("gallery_t")), _x(QStringLiteral("gallery_s")) }),
                tipCard({ kIconType, _x(QStringLiteral("type_t")), _x(QStringLiteral("type_s")) }),
                tipCard({ kIconSaved, _x(QStringLiteral("saved_t")), _x(QStringLiteral("saved_s")) }),
            },
            .button = _x(QStringLiteral("ok")),
        });
}

} // namespace ivra::solve
