#include "store_write_notice.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/errors.h>

#include <firebase/firestore/firestore.h>

#include <core/preferences.h>

#include <QWidget>

namespace ivra::app {

void noticeStoreWriteFailures(QWidget *window)
{
    QObject::connect(&firebase::Firestore::instance(), &firebase::Firestore::writeFailed, window,
        [window](const Error &error) { kit::ivraToast(window, kit::IvraErrors::message(window, error.code), true); });
}

void noticeUnreadablePreferences(QWidget *window)
{
    if (!Preferences::instance().unreadable())
        return;
    kit::ivraToast(window,
        i18n::ivraPick({
            QStringLiteral("Your settings couldn't be read, so IvraAI is using its defaults for now."),
            QStringLiteral("تعذرت قراءة إعداداتك، لذلك يستخدم IvraAI الإعدادات الافتراضية حاليًا."),
            QStringLiteral("No se pudieron leer tus ajustes, así que IvraAI usa los predeterminados por ahora."),
            QStringLiteral("Impossible de lire tes réglages : IvraAI utilise ceux par défaut pour l'instant."),
            QStringLiteral("आपकी सेटिंग्स पढ़ी नहीं जा सकीं, इसलिए IvraAI अभी डिफ़ॉल्ट सेटिंग्स इस्तेमाल कर रहा है।"),
            QStringLiteral("無法讀取你的設定，因此 IvraAI 目前使用預設值。"),
            QStringLiteral("Ayarların okunamadı, bu yüzden IvraAI şimdilik varsayılanları kullanıyor."),
            QStringLiteral(
                "Deine Einstellungen konnten nicht gelesen werden, daher nutzt IvraAI vorerst die Standardwerte."),
        }),
        true);
}

} // namespace ivra::app
