#include "scanner_texts.h"

#include <i18n/text_table.h>

namespace ivra::solve {

namespace {

constexpr i18n::TextRow kScannerRows[] = {
    { u"title",
        { u"Snap & Solve", u"صوّر وحل", u"Foto y resuelve", u"Photo et solution", u"फोटो लो और हल करो", u"拍照解題",
            u"Çek ve Çöz", u"Foto & Lösung" } },
    { u"frame",
        { u"Fit one question inside the frame", u"خلّ سؤال واحد داخل الإطار", u"Encuadra una sola pregunta",
            u"Cadre une seule question", u"फ्रेम में एक ही सवाल रखें", u"將一道題目放進框內",
            u"Çerçeveye tek bir soru sığdır", u"Eine Aufgabe in den Rahmen fassen" } },
    { u"cam_off",
        { u"The camera is off", u"الكاميرا مطفأة", u"La cámara está apagada", u"La caméra est éteinte", u"कैमरा बंद है",
            u"相機已關閉", u"Kamera kapalı", u"Die Kamera ist aus" } },
    { u"cam_on",
        { u"Turn on camera", u"شغّل الكاميرا", u"Encender cámara", u"Allumer la caméra", u"कैमरा चालू करें", u"開啟相機",
            u"Kamerayı aç", u"Kamera einschalten" } },
    { u"gallery", { u"Gallery", u"المعرض", u"Galería", u"Galerie", u"गैलरी", u"相簿", u"Galeri", u"Galerie" } },
    { u"type", { u"Type", u"اكتب", u"Escribir", u"Écrire", u"टाइप करें", u"輸入", u"Yaz", u"Tippen" } },
    { u"camera", { u"Camera", u"الكاميرا", u"Cámara", u"Caméra", u"कैमरा", u"相機", u"Kamera", u"Kamera" } },
    { u"turbo_s", { u"Fast", u"سريع", u"Rápido", u"Rapide", u"तेज़", u"快速", u"Hızlı", u"Schnell" } },
    { u"deep_s",
        { u"Most accurate", u"الأدق", u"Más preciso", u"Le plus précis", u"सबसे सटीक", u"最準確", u"En doğru",
            u"Am genauesten" } },
    { u"ask_title",
        { u"Type your question", u"اكتب سؤالك", u"Escribe tu pregunta", u"Écris ta question", u"अपना सवाल लिखें",
            u"輸入你的題目", u"Sorunu yaz", u"Schreib deine Frage" } },
    { u"ask_sub",
        { u"Add every detail — numbers, units and what you need to find.",
            u"اكتب كل التفاصيل — الأرقام والوحدات والمطلوب.",
            u"Añade cada detalle: números, unidades y lo que debes hallar.",
            u"Ajoute chaque détail : nombres, unités et ce qu’il faut trouver.",
            u"हर जानकारी लिखें — संख्याएँ, इकाइयाँ और क्या निकालना है।", u"寫出所有細節——數字、單位和要求的內容。",
            u"Her ayrıntıyı ekle: sayılar, birimler ve ne bulman gerektiği.",
            u"Gib alle Details an – Zahlen, Einheiten und was gesucht ist." } },
    { u"ask_hint",
        { u"e.g. A car speeds up from 0 to 20 m/s in 5 s. Find its acceleration.",
            u"مثال: سيارة تتسارع من 0 إلى 20 م/ث في 5 ث. أوجد تسارعها.",
            u"p. ej. Un coche acelera de 0 a 20 m/s en 5 s. Halla su aceleración.",
            u"ex. Une voiture passe de 0 à 20 m/s en 5 s. Trouve son accélération.",
            u"जैसे: एक कार 5 s में 0 से 20 m/s तक तेज़ होती है। उसका त्वरण ज्ञात करें।",
            u"例如：一輛車在 5 秒內從 0 加速到 20 m/s，求其加速度。",
            u"örn. Bir araba 5 s’de 0’dan 20 m/s’ye hızlanıyor. İvmesini bul.",
            u"z. B. Ein Auto beschleunigt in 5 s von 0 auf 20 m/s. Bestimme die Beschleunigung." } },
    { u"cancel", { u"Cancel", u"إلغاء", u"Cancelar", u"Annuler", u"रद्द करें", u"取消", u"İptal", u"Abbrechen" } },
    { u"solve", { u"Solve it", u"حلّه", u"Resolver", u"Résoudre", u"हल करें", u"解題", u"Çöz", u"Lösen" } },
    { u"check",
        { u"Check your photo", u"تأكد من صورتك", u"Revisa tu foto", u"Vérifie ta photo", u"अपनी फोटो जाँचें",
            u"檢查你的照片", u"Fotoğrafını kontrol et", u"Prüfe dein Foto" } },
    { u"check_s",
        { u"Make sure the whole question is sharp and readable.", u"تأكد أن السؤال كامل وواضح ومقروء.",
            u"Asegúrate de que toda la pregunta sea nítida y legible.",
            u"Vérifie que toute la question est nette et lisible.", u"पक्का करें कि पूरा सवाल साफ़ और पढ़ने लायक है।",
            u"確認整道題目清晰可讀。", u"Sorunun tamamının net ve okunur olduğundan emin ol.",
            u"Achte darauf, dass die ganze Aufgabe scharf und lesbar ist." } },
    { u"retake",
        { u"Retake", u"إعادة التصوير", u"Repetir", u"Reprendre", u"फिर से लें", u"重拍", u"Yeniden çek",
            u"Neu aufnehmen" } },
    { u"empty", { u"Empty.", u"اكتب سؤالك", u"Empty.", u"Empty.", u"Empty.", u"Empty.", u"Empty.", u"Empty." } },
    { u"no_photo",
        { u"No photo came from the camera. Try again.", u"ما وصلت صورة من الكاميرا. حاول مرة ثانية.",
            u"La cámara no envió ninguna foto. Inténtalo de nuevo.",
            u"Aucune photo n’est venue de la caméra. Réessaie.", u"कैमरे से कोई फोटो नहीं आई। फिर से कोशिश करें।",
            u"相機沒有拍到照片，請再試一次。", u"Kameradan fotoğraf gelmedi. Tekrar dene.",
            u"Die Kamera hat kein Foto geliefert. Versuch es noch einmal." } },
    { u"no_camera",
        { u"No camera found. Connect one and try again.", u"ما لقيت كاميرا. وصّل كاميرا وحاول مرة ثانية.",
            u"No se encontró ninguna cámara. Conecta una e inténtalo de nuevo.",
            u"Aucune caméra trouvée. Branche-en une et réessaie.", u"कोई कैमरा नहीं मिला। एक जोड़ें और फिर कोशिश करें।",
            u"找不到相機。請連接相機後再試一次。", u"Kamera bulunamadı. Bir kamera bağlayıp tekrar dene.",
            u"Keine Kamera gefunden. Schließ eine an und versuch es noch einmal." } },
};

const i18n::TextTable kScannerTexts(u"scanner", kScannerRows);

} // namespace

QString scannerText(const QString &key)
{
    return kScannerTexts.text(key);
}

} // namespace ivra::solve
