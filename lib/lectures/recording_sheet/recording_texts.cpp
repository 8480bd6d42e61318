/*
 * Holds the recording feature's wording in eight languages and hands it out by key. The texts lie
 * in three constant arrays, for the sheet, the tips and the short notices. Each array feeds a
 * lookup table of its own, and each function at the end reads just one table, so a caller's
 * function and key have to belong together. The language is not an argument: callers deal in keys
 * and leave the choice to the table. The texts contain no placeholders and can be shown as they
 * come.
 */
#include "recording_texts.h"

#include <i18n/text_table.h>

namespace ivra::lectures::recording {

namespace {

// The cells of a row go by position: English, Arabic, Spanish, French, Hindi, Traditional Chinese,
// Turkish, German. In the "resume" row the first cell is "Resume", the seventh "Devam et" and the
// eighth "Fortsetzen". Neighbouring literals without a comma between them join into one cell,
// which is how long sentences are split; the space at the end of a piece is part of the text. A
// comma lost between two languages would join them as well and move the later ones one place
// forward. The "leave_s" texts quote the "stop" label word for word in each language, so the two
// change together.
constexpr i18n::TextRow kSheetRows[] = {
    { u"title",
        { u"Record a lecture", u"سجّل محاضرة", u"Graba una clase", u"Enregistre un cours", u"लेक्चर रिकॉर्ड करें",
            u"錄製一堂課", u"Bir ders kaydet", u"Vorlesung aufnehmen" } },
    { u"sub",
        { u"Sit near the speaker so your computer’s microphone hears them. IvraAI writes the transcript and "
          u"summary when you stop.",
            u"اجلس قرب المتحدث ليسمعه ميكروفون حاسوبك. يكتب IvraAI النص والملخص عندما تتوقف.",
            u"Siéntate cerca de quien habla para que el micrófono de tu ordenador lo oiga. IvraAI escribe la "
            u"transcripción y el resumen cuando paras.",
            u"Installe-toi près de l’orateur pour que le micro de ton ordinateur l’entende. IvraAI rédige la "
            u"transcription et le résumé quand tu arrêtes.",
            u"बोलने वाले के पास बैठें ताकि आपके कंप्यूटर का माइक्रोफ़ोन उन्हें सुन सके। रोकने पर IvraAI ट्रांसक्रिप्ट और "
            u"सारांश लिखता है।",
            u"坐在講者附近，讓電腦的麥克風聽得清楚。停止後 IvraAI 會寫出逐字稿和摘要。",
            u"Bilgisayarının mikrofonu duysun diye konuşmacının yakınına otur. Durdurduğunda IvraAI metni ve özeti "
            u"yazar.",
            u"Setz dich in die Nähe der sprechenden Person, damit das Mikrofon deines Computers sie hört. IvraAI "
            u"schreibt Transkript und Zusammenfassung, wenn du stoppst." } },
    { u"listening",
        { u"IvraAI is listening…", u"IvraAI يستمع…", u"IvraAI está escuchando…", u"IvraAI écoute…", u"IvraAI सुन रहा है…",
            u"IvraAI 正在聆聽…", u"IvraAI dinliyor…", u"IvraAI hört zu…" } },
    { u"listening_s",
        { u"You can minimise IvraAI or switch to another app — recording keeps going.",
            u"يمكنك تصغير IvraAI أو الانتقال إلى تطبيق آخر — التسجيل مستمر.",
            u"Puedes minimizar IvraAI o cambiar a otra app: la grabación sigue.",
            u"Tu peux réduire IvraAI ou passer à une autre app — l’enregistrement continue.",
            u"आप IvraAI को मिनिमाइज़ कर सकते हैं या दूसरे ऐप पर जा सकते हैं — रिकॉर्डिंग चलती रहेगी।",
            u"你可以將 IvraAI 最小化或切換到其他 App，錄音會繼續進行。",
            u"IvraAI’ı simge durumuna küçültebilir veya başka bir uygulamaya geçebilirsin — kayıt devam eder.",
            u"Du kannst IvraAI minimieren oder zu einer anderen App wechseln – die Aufnahme läuft weiter." } },
    { u"wait",
        { u"Preparing your notes…", u"نجهّز ملاحظاتك…", u"Preparando tus apuntes…", u"Préparation de tes notes…",
            u"आपके नोट्स तैयार हो रहे हैं…", u"正在準備你的筆記…", u"Notların hazırlanıyor…",
            u"Deine Notizen werden vorbereitet…" } },
    { u"wait_s",
        { u"Saving the recording — this takes a moment.", u"نحفظ التسجيل — يستغرق ذلك لحظة.",
            u"Guardando la grabación: tarda un momento.", u"Enregistrement en cours de sauvegarde — un instant.",
            u"रिकॉर्डिंग सेव हो रही है — बस एक पल।", u"正在儲存錄音，請稍候。", u"Kayıt kaydediliyor — biraz sürer.",
            u"Die Aufnahme wird gespeichert – einen Moment." } },
    { u"paused",
        { u"Recording paused", u"التسجيل متوقف مؤقتًا", u"Grabación en pausa", u"Enregistrement en pause",
            u"रिकॉर्डिंग रुकी हुई है", u"錄音已暫停", u"Kayıt duraklatıldı", u"Aufnahme pausiert" } },
    { u"paused_s",
        { u"Everything so far is saved. Resume to keep going, or make your notes now.",
            u"تم حفظ كل ما سبق. تابع التسجيل أو أنشئ ملاحظاتك الآن.",
            u"Todo lo anterior está guardado. Reanuda para seguir o crea tus apuntes ahora.",
            u"Tout est enregistré. Reprends pour continuer, ou crée tes notes maintenant.",
            u"अब तक का सब सेव है। जारी रखने के लिए फिर शुरू करें, या अभी नोट्स बनाएं।",
            u"目前的內容都已儲存。繼續錄音，或現在就製作筆記。",
            u"Şimdiye kadarki her şey kaydedildi. Devam et ya da notlarını şimdi oluştur.",
            u"Alles bisher ist gespeichert. Setz die Aufnahme fort oder erstelle jetzt deine Notizen." } },
    { u"interrupted",
        { u"Recording interrupted", u"انقطع التسجيل", u"Grabación interrumpida", u"Enregistrement interrompu",
            u"रिकॉर्डिंग बाधित हुई", u"錄音中斷", u"Kayıt kesildi", u"Aufnahme unterbrochen" } },
    { u"interrupted_s",
        { u"A call or another app took the microphone. Everything so far is saved, and recording continues by "
          u"itself when it’s free.",
            u"مكالمة أو تطبيق آخر استخدم الميكروفون. تم حفظ كل ما سبق، وسيستمر التسجيل تلقائيًا عندما يصبح متاحًا.",
            u"Una llamada u otra app tomó el micrófono. Todo lo anterior está guardado y la grabación seguirá sola "
            u"cuando quede libre.",
            u"Un appel ou une autre app a pris le micro. Tout est enregistré, et l’enregistrement reprend tout seul "
            u"dès qu’il est libre.",
            u"किसी कॉल या दूसरे ऐप ने माइक्रोफ़ोन ले लिया। अब तक का सब सेव है, और माइक खाली होते ही रिकॉर्डिंग अपने आप "
            u"जारी रहेगी।",
            u"來電或其他 App 佔用了麥克風。目前的內容都已儲存，麥克風空出後會自動繼續錄音。",
            u"Bir arama ya da başka bir uygulama mikrofonu aldı. Şimdiye kadarki her şey kaydedildi; mikrofon "
            u"boşalınca kayıt kendiliğinden sürer.",
            u"Ein Anruf oder eine andere App hat das Mikrofon belegt. Alles bisher ist gespeichert, und die Aufnahme "
            u"läuft von selbst weiter, sobald es frei ist." } },
    { u"pause", { u"Pause", u"إيقاف مؤقت", u"Pausar", u"Pause", u"रोकें", u"暫停", u"Duraklat", u"Pausieren" } },
    { u"resume",
        { u"Resume", u"متابعة", u"Reanudar", u"Reprendre", u"फिर शुरू करें", u"繼續", u"Devam et", u"Fortsetzen" } },
    { u"rec_paused",
        { u"PAUSED", u"متوقف", u"EN PAUSA", u"EN PAUSE", u"रुका हुआ", u"已暫停", u"DURAKLATILDI", u"PAUSIERT" } },
    { u"start",
        { u"Start recording", u"ابدأ التسجيل", u"Empezar a grabar", u"Démarrer l’enregistrement", u"रिकॉर्डिंग शुरू करें",
            u"開始錄音", u"Kaydı başlat", u"Aufnahme starten" } },
    { u"stop",
        { u"Stop & make notes", u"أوقف وأنشئ الملاحظات", u"Parar y crear apuntes", u"Arrêter et créer les notes",
            u"रोकें और नोट्स बनाएं", u"停止並製作筆記", u"Durdur ve not oluştur", u"Stoppen & Notizen erstellen" } },
    { u"rec", { u"REC", u"تسجيل", u"REC", u"REC", u"REC", u"錄音中", u"KAYIT", u"REC" } },
    { u"tip1",
        { u"Long lectures are fine", u"المحاضرات الطويلة لا مشكلة", u"Las clases largas no son problema",
            u"Les longs cours, aucun souci", u"लंबे लेक्चर भी ठीक हैं", u"長時間課程也沒問題", u"Uzun dersler sorun değil",
            u"Lange Vorlesungen sind kein Problem" } },
    { u"tip2",
        { u"Any language", u"أي لغة", u"Cualquier idioma", u"Toutes les langues", u"कोई भी भाषा", u"任何語言",
            u"Her dil", u"Jede Sprache" } },
    { u"tip3",
        { u"Summary + quiz after", u"ملخص + اختبار بعدها", u"Resumen + cuestionario después", u"Résumé + quiz ensuite",
            u"बाद में सारांश + क्विज़", u"之後有摘要和測驗", u"Ardından özet + test", u"Danach Zusammenfassung + Quiz" } },
    { u"leave",
        { u"Stop recording?", u"إيقاف التسجيل؟", u"¿Detener la grabación?", u"Arrêter l’enregistrement ?",
            u"रिकॉर्डिंग रोकें?", u"要停止錄音嗎？", u"Kayıt durdurulsun mu?", u"Aufnahme beenden?" } },
    { u"leave_s",
        { u"If you close now, IvraAI won’t make notes for this lecture. Use “Stop & make notes” to keep it.",
            u"إذا أغلقت الآن فلن يُنشئ IvraAI ملاحظات لهذه المحاضرة. استخدم «أوقف وأنشئ الملاحظات» للاحتفاظ بها.",
            u"Si cierras ahora, IvraAI no creará apuntes de esta clase. Usa «Parar y crear apuntes» para conservarla.",
            u"Si tu fermes maintenant, IvraAI ne fera pas de notes pour ce cours. Utilise « Arrêter et créer les "
            u"notes » pour le garder.",
            u"अभी बंद करने पर IvraAI इस लेक्चर के नोट्स नहीं बनाएगा। इसे रखने के लिए “रोकें और नोट्स बनाएं” चुनें।",
            u"如果現在關閉，IvraAI 不會為這堂課製作筆記。請用「停止並製作筆記」保留它。",
            u"Şimdi kapatırsan IvraAI bu ders için not oluşturmaz. Saklamak için “Durdur ve not oluştur”u kullan.",
            u"Wenn du jetzt schließt, erstellt IvraAI keine Notizen zu dieser Vorlesung. Nutze „Stoppen & Notizen "
            u"erstellen“, um sie zu behalten." } },
    { u"keep",
        { u"Keep recording", u"واصل التسجيل", u"Seguir grabando", u"Continuer l’enregistrement", u"रिकॉर्डिंग जारी रखें",
            u"繼續錄音", u"Kayda devam et", u"Weiter aufnehmen" } },
    { u"close", { u"Close", u"إغلاق", u"Cerrar", u"Fermer", u"बंद करें", u"關閉", u"Kapat", u"Schließen" } },
};

// Apart from "got_it", the rows come in pairs: a short heading and, under the same key with "_s"
// added, the sentence that explains it. The heading key "tips" belongs here, while "tip1" to
// "tip3" are the idle chips of the sheet and live in the array above. "screen_s" makes the same
// promise as "listening_s" there, that recording goes on while the app is minimised or another one
// is in front. If that behaviour changes, both rows need new wording.
constexpr i18n::TextRow kTipRows[] = {
    { u"tips",
        { u"Recording tips", u"نصائح للتسجيل", u"Consejos para grabar", u"Conseils d’enregistrement", u"रिकॉर्डिंग टिप्स",
            u"錄音小技巧", u"Kayıt ipuçları", u"Tipps für die Aufnahme" } },
    { u"tips_s",
        { u"For the clearest notes and summary.", u"للحصول على أوضح ملاحظات وملخص.",
            u"Para los apuntes y el resumen más claros.", u"Pour des notes et un résumé bien clairs.",
            u"सबसे साफ़ नोट्स और सारांश के लिए।", u"讓筆記和摘要最清楚。", u"En net notlar ve özet için.",
            u"Für die klarsten Notizen und Zusammenfassungen." } },
    { u"near",
        { u"Close to the speaker", u"بالقرب من المتحدث", u"Cerca de quien habla", u"Près de l’orateur",
            u"बोलने वाले के पास", u"靠近講者", u"Konuşmacıya yakın", u"Nah an der sprechenden Person" } },
    { u"near_s",
        { u"Put your device on a steady surface near the lecturer.", u"ضع جهازك على سطح ثابت قرب المحاضر.",
            u"Coloca tu dispositivo en una superficie estable cerca del profesor.",
            u"Pose ton appareil sur une surface stable près de l’enseignant.",
            u"अपने डिवाइस को लेक्चरर के पास किसी स्थिर सतह पर रखें।", u"把裝置放在講者附近的穩定平面上。",
            u"Cihazını hocanın yakınında sabit bir yüzeye koy.",
            u"Leg dein Gerät auf eine feste Unterlage in der Nähe der Lehrkraft." } },
    { u"screen",
        { u"Switch apps anytime", u"انتقل إلى تطبيق آخر متى شئت", u"Cambia de app cuando quieras",
            u"Change d’app quand tu veux", u"कभी भी दूसरा ऐप खोलें", u"隨時切換 App", u"İstediğin zaman uygulama değiştir",
            u"Wechsle jederzeit die App" } },
    { u"screen_s",
        { u"Recording keeps going if you minimise IvraAI or switch apps.",
            u"يستمر التسجيل إذا صغّرت IvraAI أو انتقلت إلى تطبيق آخر.",
            u"La grabación sigue si minimizas IvraAI o cambias de app.",
            u"L’enregistrement continue si tu réduis IvraAI ou changes d’app.",
            u"IvraAI को मिनिमाइज़ करने या ऐप बदलने पर भी रिकॉर्डिंग चलती रहती है।",
            u"將 IvraAI 最小化或切換 App 時，錄音會繼續。",
            u"IvraAI’ı simge durumuna küçültsen ya da uygulama değiştirsen de kayıt sürer.",
            u"Die Aufnahme läuft weiter, wenn du IvraAI minimierst oder die App wechselst." } },
    { u"mic",
        { u"Microphone allowed", u"السماح بالميكروفون", u"Micrófono permitido", u"Micro autorisé",
            u"माइक्रोफ़ोन की अनुमति", u"允許使用麥克風", u"Mikrofon izni", u"Mikrofon erlaubt" } },
    { u"mic_s",
        { u"Let IvraAI use your computer’s microphone when your system asks.",
            u"اسمح لـ IvraAI باستخدام ميكروفون حاسوبك عندما يطلب النظام ذلك.",
            u"Permite que IvraAI use el micrófono de tu ordenador cuando el sistema lo pida.",
            u"Autorise IvraAI à utiliser le micro de ton ordinateur quand le système le demande.",
            u"सिस्टम पूछे तो IvraAI को कंप्यूटर का माइक्रोफ़ोन इस्तेमाल करने की अनुमति दें।",
            u"系統詢問時，請允許 IvraAI 使用電腦的麥克風。",
            u"Sistem sorduğunda IvraAI’ın bilgisayarının mikrofonunu kullanmasına izin ver.",
            u"Erlaube IvraAI, das Mikrofon deines Computers zu nutzen, wenn das System danach fragt." } },
    { u"got_it", { u"Got it", u"فهمت", u"Entendido", u"Compris", u"समझ गया", u"知道了", u"Anladım", u"Verstanden" } },
};

// These texts appear as toasts, away from the widget they concern, so each has to make sense
// alone. The first three keys are the results of startFailureKey(): "start_failed" is its fallback
// and therefore has to fit a failed document write as well as a failed audio start. "pending" is
// shown when the service's stop reports a count above zero, and it tells the student that the rest
// is kept on the device. "not_saved" is shown just before the sheet closes, when the final update
// of the lecture fails. Renaming a key here means changing the string in the widget too.
constexpr i18n::TextRow kNoticeRows[] = {
    { u"no_mic",
        { u"No microphone found. Connect one and try again.", u"لم يُعثر على ميكروفون. وصّل ميكروفونًا وحاول مجددًا.",
            u"No se encontró ningún micrófono. Conecta uno e inténtalo de nuevo.",
            u"Aucun micro trouvé. Branche-en un et réessaie.", u"कोई माइक्रोफ़ोन नहीं मिला। एक जोड़ें और फिर कोशिश करें।",
            u"找不到麥克風。請連接麥克風後再試一次。", u"Mikrofon bulunamadı. Bir mikrofon bağlayıp tekrar dene.",
            u"Kein Mikrofon gefunden. Schließ eines an und versuch es noch einmal." } },
    { u"denied",
        { u"IvraAI may not use the microphone. Allow it in your settings and try again.",
            u"لا يُسمح لـ IvraAI باستخدام الميكروفون. اسمح بذلك في الإعدادات وحاول مجددًا.",
            u"IvraAI no puede usar el micrófono. Permítelo en los ajustes e inténtalo de nuevo.",
            u"IvraAI n’a pas accès au micro. Autorise-le dans tes réglages et réessaie.",
            u"IvraAI माइक्रोफ़ोन इस्तेमाल नहीं कर सकता। सेटिंग्स में अनुमति दें और फिर कोशिश करें।",
            u"IvraAI 無法使用麥克風。請在設定中允許後再試一次。",
            u"IvraAI mikrofonu kullanamıyor. Ayarlardan izin verip tekrar dene.",
            u"IvraAI darf das Mikrofon nicht nutzen. Erlaube es in den Einstellungen und versuch es noch einmal." } },
    { u"start_failed",
        { u"The recording could not start. Please try again.", u"تعذّر بدء التسجيل. حاول مرة أخرى.",
            u"No se pudo iniciar la grabación. Inténtalo de nuevo.", u"L’enregistrement n’a pas pu démarrer. Réessaie.",
            u"रिकॉर्डिंग शुरू नहीं हो सकी। कृपया फिर कोशिश करें।", u"無法開始錄音，請再試一次。",
            u"Kayıt başlatılamadı. Lütfen tekrar dene.",
            u"Die Aufnahme konnte nicht starten. Bitte versuch es noch einmal." } },
    { u"pending",
        { u"Some audio is still uploading. It is saved on this device and sent the next time you open IvraAI.",
            u"ما زال جزء من الصوت قيد الرفع. إنه محفوظ على هذا الجهاز وسيُرسل عند فتح IvraAI في المرة القادمة.",
            u"Parte del audio aún se está subiendo. Está guardado en este dispositivo y se enviará la próxima vez "
            u"que abras IvraAI.",
            u"Une partie de l’audio est encore en envoi. Elle est gardée sur cet appareil et partira à la prochaine "
            u"ouverture d’IvraAI.",
            u"कुछ ऑडियो अभी अपलोड हो रहा है। यह इस डिवाइस पर सेव है और अगली बार IvraAI खोलने पर भेजा जाएगा।",
            u"部分音訊仍在上傳。它已儲存在這台裝置上，下次開啟 IvraAI 時會送出。",
            u"Sesin bir kısmı hâlâ yükleniyor. Bu cihazda kayıtlı ve IvraAI’ı bir sonraki açışında gönderilecek.",
            u"Ein Teil der Aufnahme wird noch hochgeladen. Er ist auf diesem Gerät gespeichert und wird beim "
            u"nächsten Öffnen von IvraAI gesendet." } },
    { u"not_saved",
        { u"The notes could not be saved. Please try again.", u"تعذّر حفظ الملاحظات. حاول مرة أخرى.",
            u"No se pudieron guardar los apuntes. Inténtalo de nuevo.",
            u"Les notes n’ont pas pu être enregistrées. Réessaie.", u"नोट्स सेव नहीं हो सके। कृपया फिर कोशिश करें।",
            u"無法儲存筆記，請再試一次。", u"Notlar kaydedilemedi. Lütfen tekrar dene.",
            u"Die Notizen konnten nicht gespeichert werden. Bitte versuch es noch einmal." } },
};

// The row arrays are constant expressions and exist before any code runs, but a table object may
// be built only during the program's start-up. The order of that between source files is not
// fixed, so a global object elsewhere should not ask for a text in its constructor. The widgets
// look their texts up when they are created or refreshed, which is late enough.
const i18n::TextTable kSheetTexts(u"recording-sheet", kSheetRows);
// Kept apart from the sheet's rows, so a key has to be unique only within its own array. At
// present no key occurs in two of them, but some come close, such as "tips" here and "tip1" in the
// sheet's table.
const i18n::TextTable kTipTexts(u"recording-tips", kTipRows);
// The names given to the three tables differ, and so do their rows; a new group of texts needs its
// own array, table and function to stay in this pattern.
const i18n::TextTable kNoticeTexts(u"recording-notices", kNoticeRows);

} // namespace

// Serves the phase texts, badge, chips, buttons and the question asked on closing. The key must
// match a row exactly: "pause" is the button, "paused" the title and "rec_paused" the badge. A
// name that starts with an underscore and a small letter is reserved only in the global namespace,
// so these functions have to stay inside one; the widget brings two of them in with using
// declarations.
QString _x(const QString &key)
{
    // The result is a separate QString, so a label that has received it does not follow a later
    // change of language by itself. Titles are looked up again on each refresh, chips only when
    // the body is built, and button labels when the row is replaced.
    return kSheetTexts.text(key);
}

// Takes keys of the tips array only; the three chips on the idle sheet go through _x() despite
// their similar names.
QString _tip(const QString &key)
{
    return kTipTexts.text(key);
}

// Takes the keys that startFailureKey() returns, besides "pending" and "not_saved". Sheet keys
// such as "start" are not found among these rows, although "start_failed" looks related, so a
// toast text has to be added to the notice array.
QString _notice(const QString &key)
{
    return kNoticeTexts.text(key);
}

} // namespace ivra::lectures::recording
