/*
 * Turns storage and account failures into toasts over one window. The unreadable-preferences and
 * cloud-configuration notices are single checks made at the call; the other two connect to signals
 * and keep answering while the window lives. The sign-out notice also acts: it stops a recording
 * when the sign-in starts to end, then erases a deleted student's traces, moves to the signed-out
 * start and says what became of the recording.
 */
#include "store_write_notice.h"

#include "app_services.h"
#include "student_traces.h"

#include <account/settings_actions.h>
#include <backend/auth/account_watch.h>
#include <i18n/text_pick.h>
#include <lectures/engine/recording/lecture_recording_service.h>
#include <shell/router/app_state_notifier.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/errors.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <core/detached.h>
#include <core/preferences.h>

#include <app/app_log.h>

#include <QWidget>

#include <memory>
#include <utility>

namespace ivra::app {

void noticeStoreWriteFailures(QWidget *window)
{
    // The window is the connection's context object, so Qt drops the connection when it is
    // destroyed and the captured raw pointer is not used after that. Each call adds a connection:
    // two calls for one window would show a refused write twice. The text is looked up from
    // error.code, not taken from the error's own message.
    QObject::connect(&firebase::Firestore::instance(), &firebase::Firestore::writeFailed, window,
        [window](const Error &error) { kit::ivraToast(window, kit::IvraErrors::message(window, error.code), true); });
}

void noticeUnreadablePreferences(QWidget *window)
{
    // No signal is followed here: only the state at the call counts, and a second call would show
    // the toast again.
    if (!Preferences::instance().unreadable())
        return;
    // Entries go by position: English, Arabic, Spanish, French, Hindi, Traditional Chinese,
    // Turkish, German. The lists below keep the same order; an entry moved or left out would show
    // some students the wrong language.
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

void noticeUnreadableCloudConfiguration(QWidget *window)
{
    if (!firebase::FirebaseApp::unreadableConfiguration())
        return;
    // Adjacent literals inside one QStringLiteral join into a single string, so the list still
    // holds one entry per language.
    kit::ivraLastingToast(window,
        i18n::ivraPick({
            QStringLiteral("The cloud configuration couldn't be read, so IvraAI runs on this computer only and "
                           "nothing syncs."),
            QStringLiteral("تعذرت قراءة إعدادات السحابة، لذلك يعمل IvraAI على هذا الجهاز فقط ولا تتم المزامنة."),
            QStringLiteral("No se pudo leer la configuración de la nube, así que IvraAI funciona solo en este "
                           "ordenador y nada se sincroniza."),
            QStringLiteral("Impossible de lire la configuration cloud : IvraAI fonctionne sur cet ordinateur "
                           "uniquement et rien n'est synchronisé."),
            QStringLiteral("क्लाउड कॉन्फ़िगरेशन पढ़ा नहीं जा सका, इसलिए IvraAI सिर्फ़ इसी कंप्यूटर पर चल रहा है और कुछ "
                           "भी सिंक नहीं होता।"),
            QStringLiteral("無法讀取雲端設定，因此 IvraAI 只在這台電腦上執行，不會同步任何內容。"),
            QStringLiteral("Bulut yapılandırması okunamadı, bu yüzden IvraAI yalnızca bu bilgisayarda çalışıyor ve "
                           "hiçbir şey eşitlenmiyor."),
            QStringLiteral("Die Cloud-Konfiguration konnte nicht gelesen werden, daher läuft IvraAI nur auf diesem "
                           "Computer und nichts wird synchronisiert."),
        }),
        true);
}

namespace {

// What the sign-out notice adds when the sign-in ended under a recording.
QString stoppedRecordingText(bool deleted)
{
    // Appended directly to the sign-out sentence, so the entries bring their own leading space,
    // except the Chinese one, which follows a full-width stop. The audio goes through
    // eraseStudentTraces, which noticeEndedSignIn starts for a deleted account before asking for
    // this text.
    if (deleted)
        return i18n::ivraPick({
            QStringLiteral(" Your recording was stopped and its audio was deleted with the account."),
            QStringLiteral(" تم إيقاف تسجيلك وحُذف صوته مع الحساب."),
            QStringLiteral(" Tu grabación se detuvo y su audio se eliminó con la cuenta."),
            QStringLiteral(" Ton enregistrement a été arrêté et son audio supprimé avec le compte."),
            QStringLiteral(" आपकी रिकॉर्डिंग रोक दी गई और उसका ऑडियो खाते के साथ हटा दिया गया।"),
            QStringLiteral("你的錄音已停止，其音訊已隨帳號刪除。"),
            QStringLiteral(" Kaydın durduruldu ve sesi hesapla birlikte silindi."),
            QStringLiteral(" Deine Aufnahme wurde gestoppt und ihr Audio mit dem Konto gelöscht."),
        });
    // Without a deletion eraseStudentTraces is not started, so the audio waiting in the spool is
    // left alone.
    return i18n::ivraPick({
        QStringLiteral(" Your recording was stopped; its audio stays on this computer until you sign in again."),
        QStringLiteral(" تم إيقاف تسجيلك، ويبقى صوته على هذا الكمبيوتر حتى تسجّل الدخول مرة أخرى."),
        QStringLiteral(
            " Tu grabación se detuvo; su audio se queda en este ordenador hasta que vuelvas a iniciar sesión."),
        QStringLiteral(
            " Ton enregistrement a été arrêté ; son audio reste sur cet ordinateur jusqu'à ta prochaine connexion."),
        QStringLiteral(" आपकी रिकॉर्डिंग रोक दी गई; उसका ऑडियो दोबारा साइन इन करने तक इसी कंप्यूटर पर रहेगा।"),
        QStringLiteral("你的錄音已停止；其音訊會留在這台電腦上，直到你再次登入。"),
        QStringLiteral(" Kaydın durduruldu; sesi yeniden oturum açana kadar bu bilgisayarda kalır."),
        QStringLiteral(" Deine Aufnahme wurde gestoppt; ihr Audio bleibt auf diesem Computer, bis du dich wieder "
                       "anmeldest."),
    });
}

} // namespace

void noticeEndedSignIn(QWidget *window)
{
    // Parented to window, which deletes it. Call this once per window: a second watch would handle
    // the same ended account again.
    auto *watch = new backend::AccountWatch(&firebase::FirebaseApp::instance(), window);
    // Whether the ending sign-in stopped a recording, for the notice.
    auto stopped = std::make_shared<bool>(false);
    // The watch emits this before it discards queued writes, erases data or signs out. The flag is
    // assigned on each ending, so with no service, or when abandon() returns false, a value left
    // by an earlier ending is cleared.
    QObject::connect(watch, &backend::AccountWatch::ending, window, [stopped](const QString &, bool) {
        // Its uploads would be refused: the recording stops at once and keeps what it heard.
        lectures::LectureRecordingService *service = madeRecordingService();
        *stopped = service && service->abandon();
    });
    // Emitted once the watch has finished its own clean-up. If the app's services close before
    // that, this handler does not run. The flag is a shared pointer because both handlers outlive
    // the call that made it.
    QObject::connect(watch, &backend::AccountWatch::ended, window, [window, stopped](const QString &uid, bool deleted) {
        // What this computer still holds of a deleted student goes with the account: its audio,
        // its settings, the downloaded lectures and the widgets' payload. A disabled account's
        // audio waits, the owner's alone, for the next sign-in.
        if (deleted)
            startDetached(eraseStudentTraces(uid), lcApp(), QStringLiteral("Ended account's traces"));
        // Signed out: the student starts again where a sign-out leads.
        shell::AppStateNotifier &notifier = shell::AppStateNotifier::instance();
        shell::clearRedirectLocation(notifier);
        shell::goNamedAuth(notifier, window, account::kSignedOutStartRoute, true);
        // Takes the flag and resets it, so a stopped recording is told once. With a disabled
        // account and a stopped recording, the flag is true and deleted is false, so the toast
        // adds that the audio stays; with no recording it adds nothing.
        const QString recording = std::exchange(*stopped, false) ? stoppedRecordingText(deleted) : QString();
        kit::ivraToast(window,
            i18n::ivraPick({
                QStringLiteral("You've been signed out: this account was deleted or disabled on another device."),
                QStringLiteral("تم تسجيل خروجك: حُذف هذا الحساب أو عُطّل على جهاز آخر."),
                QStringLiteral("Se cerró tu sesión: esta cuenta se eliminó o se desactivó en otro dispositivo."),
                QStringLiteral("Tu as été déconnecté : ce compte a été supprimé ou désactivé sur un autre appareil."),
                QStringLiteral("आपको साइन आउट कर दिया गया: यह खाता किसी दूसरे डिवाइस पर हटा दिया गया या बंद कर दिया गया।"),
                QStringLiteral("你已被登出：此帳號已在另一部裝置上刪除或停用。"),
                QStringLiteral("Oturumun kapatıldı: bu hesap başka bir cihazda silindi veya devre dışı bırakıldı."),
                QStringLiteral(
                    "Du wurdest abgemeldet: Dieses Konto wurde auf einem anderen Gerät gelöscht oder deaktiviert."),
            }) + recording,
            true);
    });
}

} // namespace ivra::app
