/*
 * Holds the sign-in texts in eight languages and returns one by its key in the interface language.
 * The rows are compile-time data; on the first lookup table() turns them into a hash from key to a
 * list of the eight texts, and later lookups share that hash. _x() finds the list, lets ivraPick()
 * choose the text from it and fills in the {x} placeholder. Callers pass keys as plain strings, so
 * the compiler can't catch a key that has no row.
 */
#include "sign_in_texts.h"

#include <i18n/text_pick.h>

#include <core/log.h>

#include <QHash>
#include <QStringList>

#include <array>

namespace ivra::backend::sign_in {

namespace {

// One key with its text in each language. A new row needs all eight: a ninth text doesn't compile,
// but a missing one does and leaves a null pointer at the end of the array. Numbers in the texts
// are written out by hand, so a change of kMinPasswordLength also means changing the 6 in all
// eight texts of "short_pw".
struct Row {
    // Plain pointers to string literals, which live as long as the program, let the whole table be
    // constexpr; QString objects are made only when table() first runs.
    const char16_t *key;
    // en, ar, es, fr, hi, zh (Traditional), tr, de
    std::array<const char16_t *, 8> texts;
};

// clang-format off
constexpr Row kRows[] = {
    { u"up_title", { u"Create your free account", u"أنشئ حسابك المجاني", u"Crea tu cuenta gratis", u"Crée ton compte gratuit", u"अपना मुफ़्त खाता बनाएं", u"建立你的免費帳號", u"Ücretsiz hesabını oluştur", u"Erstelle dein kostenloses Konto" } },
    { u"up_sub", { u"Save your plan and start studying smarter.", u"احفظ خطتك وابدأ الدراسة بذكاء أكبر.", u"Guarda tu plan y empieza a estudiar de forma más inteligente.", u"Enregistre ton plan et commence à étudier plus intelligemment.", u"अपना प्लान सेव करें और स्मार्ट तरीके से पढ़ाई शुरू करें।", u"儲存你的計畫，開始更聰明地學習。", u"Planını kaydet ve daha akıllıca çalışmaya başla.", u"Speichere deinen Plan und lerne ab jetzt smarter." } },
    { u"in_title", { u"Welcome back", u"مرحبًا بعودتك", u"Bienvenido de nuevo", u"Bon retour", u"फिर से स्वागत है", u"歡迎回來", u"Tekrar hoş geldin", u"Willkommen zurück" } },
    { u"in_sub", { u"Sign in to pick up where you left off.", u"سجّل الدخول لتكمل من حيث توقفت.", u"Inicia sesión para continuar donde lo dejaste.", u"Connecte-toi pour reprendre là où tu t’es arrêté.", u"जहाँ छोड़ा था वहीं से आगे बढ़ने के लिए साइन इन करें।", u"登入以從上次中斷的地方繼續。", u"Kaldığın yerden devam etmek için giriş yap.", u"Melde dich an und mach da weiter, wo du aufgehört hast." } },
    { u"google", { u"Continue with Google", u"المتابعة باستخدام Google", u"Continuar con Google", u"Continuer avec Google", u"Google के साथ जारी रखें", u"使用 Google 繼續", u"Google ile devam et", u"Weiter mit Google" } },
    { u"apple", { u"Continue with Apple", u"المتابعة باستخدام Apple", u"Continuar con Apple", u"Continuer avec Apple", u"Apple के साथ जारी रखें", u"使用 Apple 繼續", u"Apple ile devam et", u"Weiter mit Apple" } },
    { u"or", { u"or", u"أو", u"o", u"ou", u"या", u"或", u"veya", u"oder" } },
    { u"email", { u"Email", u"البريد الإلكتروني", u"Correo electrónico", u"E-mail", u"ईमेल", u"電子郵件", u"E-posta", u"E-Mail" } },
    { u"password", { u"Password", u"كلمة المرور", u"Contraseña", u"Mot de passe", u"पासवर्ड", u"密碼", u"Şifre", u"Passwort" } },
    { u"confirm", { u"Confirm password", u"تأكيد كلمة المرور", u"Confirmar contraseña", u"Confirmer le mot de passe", u"पासवर्ड की पुष्टि करें", u"確認密碼", u"Şifreyi onayla", u"Passwort bestätigen" } },
    { u"create", { u"Create account", u"إنشاء حساب", u"Crear cuenta", u"Créer un compte", u"खाता बनाएं", u"建立帳號", u"Hesap oluştur", u"Konto erstellen" } },
    { u"signin", { u"Sign in", u"تسجيل الدخول", u"Iniciar sesión", u"Se connecter", u"साइन इन करें", u"登入", u"Giriş yap", u"Anmelden" } },
    { u"forgot", { u"Forgot password?", u"نسيت كلمة المرور؟", u"¿Olvidaste tu contraseña?", u"Mot de passe oublié ?", u"पासवर्ड भूल गए?", u"忘記密碼？", u"Şifreni mi unuttun?", u"Passwort vergessen?" } },
    { u"have", { u"Already have an account?", u"لديك حساب بالفعل؟", u"¿Ya tienes una cuenta?", u"Tu as déjà un compte ?", u"क्या पहले से खाता है?", u"已經有帳號了？", u"Zaten hesabın var mı?", u"Schon ein Konto?" } },
    { u"new", { u"New to IvraAI?", u"جديد على IvraAI؟", u"¿Nuevo en IvraAI?", u"Nouveau sur IvraAI ?", u"IvraAI पर नए हैं?", u"第一次使用 IvraAI？", u"IvraAI’da yeni misin?", u"Neu bei IvraAI?" } },
    { u"go_in", { u"Sign in", u"تسجيل الدخول", u"Iniciar sesión", u"Se connecter", u"साइन इन करें", u"登入", u"Giriş yap", u"Anmelden" } },
    { u"go_up", { u"Create an account", u"أنشئ حسابًا", u"Crea una cuenta", u"Crée un compte", u"खाता बनाएं", u"建立帳號", u"Hesap oluştur", u"Konto erstellen" } },
    { u"agree", { u"By continuing you agree to our", u"بالمتابعة فإنك توافق على", u"Al continuar, aceptas nuestros", u"En continuant, tu acceptes nos", u"जारी रखकर आप इनसे सहमत होते हैं:", u"繼續即表示你同意我們的", u"Devam ederek şunları kabul etmiş olursun:", u"Wenn du fortfährst, akzeptierst du unsere" } },
    { u"terms", { u"Terms", u"الشروط", u"Términos", u"Conditions", u"शर्तें", u"條款", u"Koşullar", u"Nutzungsbedingungen" } },
    { u"and", { u"and", u"و", u"y", u"et", u"और", u"和", u"ve", u"und" } },
    { u"privacy", { u"Privacy Policy", u"سياسة الخصوصية", u"Política de privacidad", u"Politique de confidentialité", u"गोपनीयता नीति", u"隱私權政策", u"Gizlilik Politikası", u"Datenschutzerklärung" } },
    { u"bad_email", { u"Please enter a valid email.", u"يرجى إدخال بريد إلكتروني صالح.", u"Introduce un correo electrónico válido.", u"Saisis une adresse e-mail valide.", u"कृपया एक मान्य ईमेल दर्ज करें।", u"請輸入有效的電子郵件。", u"Lütfen geçerli bir e-posta gir.", u"Bitte gib eine gültige E-Mail-Adresse ein." } },
    { u"short_pw", { u"Your password needs at least 6 characters.", u"يجب أن تتكون كلمة المرور من 6 أحرف على الأقل.", u"Tu contraseña necesita al menos 6 caracteres.", u"Ton mot de passe doit contenir au moins 6 caractères.", u"आपके पासवर्ड में कम से कम 6 अक्षर होने चाहिए।", u"密碼至少需要 6 個字元。", u"Şifren en az 6 karakter olmalı.", u"Dein Passwort braucht mindestens 6 Zeichen." } },
    { u"no_match", { u"Passwords don't match.", u"كلمتا المرور غير متطابقتين.", u"Las contraseñas no coinciden.", u"Les mots de passe ne correspondent pas.", u"पासवर्ड मेल नहीं खाते।", u"兩次輸入的密碼不一致。", u"Şifreler eşleşmiyor.", u"Die Passwörter stimmen nicht überein." } },
    { u"reset_t", { u"Reset your password", u"إعادة تعيين كلمة المرور", u"Restablece tu contraseña", u"Réinitialise ton mot de passe", u"अपना पासवर्ड रीसेट करें", u"重設你的密碼", u"Şifreni sıfırla", u"Passwort zurücksetzen" } },
    { u"reset_s", { u"Enter your account's email and we'll send you a link to set a new password.", u"أدخل البريد الإلكتروني لحسابك وسنرسل لك رابطًا لتعيين كلمة مرور جديدة.", u"Introduce el correo de tu cuenta y te enviaremos un enlace para crear una contraseña nueva.", u"Saisis l’e-mail de ton compte et nous t’enverrons un lien pour définir un nouveau mot de passe.", u"अपने खाते का ईमेल दर्ज करें, हम आपको नया पासवर्ड सेट करने का लिंक भेजेंगे।", u"輸入你帳號的電子郵件，我們會寄給你設定新密碼的連結。", u"Hesabının e-postasını gir, yeni şifre belirlemen için sana bir bağlantı gönderelim.", u"Gib die E-Mail-Adresse deines Kontos ein und wir schicken dir einen Link für ein neues Passwort." } },
    { u"reset_send", { u"Send reset link", u"إرسال رابط إعادة التعيين", u"Enviar enlace", u"Envoyer le lien", u"रीसेट लिंक भेजें", u"傳送重設連結", u"Sıfırlama bağlantısı gönder", u"Link senden" } },
    { u"reset_done_t", { u"Check your inbox", u"تحقق من بريدك الوارد", u"Revisa tu bandeja de entrada", u"Vérifie ta boîte de réception", u"अपना इनबॉक्स देखें", u"請查看你的收件匣", u"Gelen kutunu kontrol et", u"Schau in dein Postfach" } },
    { u"reset_done_s", { u"If {x} has an IvraAI account, a reset link is on its way. Don't see it? Check your spam folder.", u"إذا كان لدى {x} حساب في IvraAI فإن رابط إعادة التعيين في طريقه إليك. لا تجده؟ تحقق من مجلد الرسائل غير المرغوب فيها.", u"Si {x} tiene una cuenta de IvraAI, el enlace ya va en camino. ¿No lo ves? Revisa la carpeta de spam.", u"Si {x} a un compte IvraAI, un lien de réinitialisation est en route. Tu ne le vois pas ? Regarde dans tes spams.", u"अगर {x} का IvraAI खाता है, तो रीसेट लिंक भेज दिया गया है। नहीं दिख रहा? अपना स्पैम फ़ोल्डर देखें।", u"如果 {x} 有 IvraAI 帳號，重設連結已經寄出。沒看到嗎？請查看垃圾郵件資料夾。", u"{x} adresinin bir IvraAI hesabı varsa sıfırlama bağlantısı yolda. Göremiyor musun? Spam klasörüne bak.", u"Wenn {x} ein IvraAI-Konto hat, ist ein Link unterwegs. Nichts da? Schau in deinen Spam-Ordner." } },
    { u"back_in", { u"Back to sign in", u"العودة إلى تسجيل الدخول", u"Volver a iniciar sesión", u"Retour à la connexion", u"साइन इन पर वापस जाएं", u"返回登入", u"Girişe dön", u"Zurück zur Anmeldung" } },
    { u"too_many", { u"Too many attempts. Please try again in a few minutes.", u"محاولات كثيرة جدًا. يرجى المحاولة مرة أخرى بعد بضع دقائق.", u"Demasiados intentos. Inténtalo de nuevo en unos minutos.", u"Trop de tentatives. Réessaie dans quelques minutes.", u"बहुत ज़्यादा प्रयास। कृपया कुछ मिनट बाद फिर से कोशिश करें।", u"嘗試次數過多，請幾分鐘後再試。", u"Çok fazla deneme. Lütfen birkaç dakika sonra tekrar dene.", u"Zu viele Versuche. Bitte versuche es in ein paar Minuten noch einmal." } },
    { u"offline", { u"No internet connection.", u"لا يوجد اتصال بالإنترنت.", u"Sin conexión a internet.", u"Pas de connexion Internet.", u"इंटरनेट कनेक्शन नहीं है।", u"沒有網路連線。", u"İnternet bağlantısı yok.", u"Keine Internetverbindung." } },
    { u"failed", { u"Something went wrong. Please try again.", u"حدث خطأ ما. يرجى المحاولة مرة أخرى.", u"Algo salió mal. Inténtalo de nuevo.", u"Un problème est survenu. Réessaie.", u"कुछ गलत हो गया। कृपया फिर से कोशिश करें।", u"發生錯誤，請再試一次。", u"Bir şeyler ters gitti. Lütfen tekrar dene.", u"Etwas ist schiefgelaufen. Bitte versuche es noch einmal." } },
    { u"b1", { u"Your AI tutor, on a whiteboard", u"معلّمك الذكي على السبورة", u"Tu tutor de IA, en una pizarra", u"Ton tuteur IA, au tableau blanc", u"व्हाइटबोर्ड पर आपका AI ट्यूटर", u"你的 AI 家教，在白板上講解", u"Yapay zekâ öğretmenin, beyaz tahtada", u"Dein KI-Tutor am Whiteboard" } },
    { u"b2", { u"Step-by-step solutions in seconds", u"حلول خطوة بخطوة في ثوانٍ", u"Soluciones paso a paso en segundos", u"Des solutions étape par étape en quelques secondes", u"सेकंडों में स्टेप-बाय-स्टेप हल", u"幾秒內取得逐步解答", u"Saniyeler içinde adım adım çözümler", u"Schritt-für-Schritt-Lösungen in Sekunden" } },
    { u"b3", { u"Lectures turned into notes & quizzes", u"محاضرات تتحول إلى ملاحظات واختبارات", u"Clases convertidas en apuntes y cuestionarios", u"Des cours transformés en notes et quiz", u"लेक्चर बनें नोट्स और क्विज़", u"把課堂變成筆記和測驗", u"Dersler notlara ve testlere dönüşsün", u"Vorlesungen werden zu Notizen & Quizzen" } },
    { u"proof", { u"1,000,000+ students · 4.7 from 70,000+ reviews", u"أكثر من 1,000,000 طالب · 4.7 من أكثر من 70,000 تقييم", u"Más de 1.000.000 de estudiantes · 4,7 en más de 70.000 reseñas", u"Plus de 1 000 000 d’étudiants · 4,7 sur plus de 70 000 avis", u"10,00,000+ छात्र · 70,000+ समीक्षाओं में 4.7", u"超過 1,000,000 名學生 · 70,000+ 則評價平均 4.7", u"1.000.000+ öğrenci · 70.000+ değerlendirmede 4,7", u"Über 1.000.000 Studierende · 4,7 aus über 70.000 Bewertungen" } },
};
// clang-format on

const QHash<QString, QStringList> &table()
{
    // The lambda runs once, on the first call, and C++ makes other threads wait for it to finish.
    // The hash is const from then on, so references and iterators into it stay valid between
    // calls.
    static const QHash<QString, QStringList> texts = [] {
        QHash<QString, QStringList> byKey;
        // The rows may stand in any order, since they are found by key and not by position.
        for (const Row &row : kRows) {
            // A text's place in the list is its language, so the order of the row is carried over
            // unchanged: for "or", place 0 is "or", place 2 is "o" and place 7 is "oder".
            QStringList languages;
            for (const char16_t *text : row.texts)
                languages << QString::fromUtf16(text);
            // Keys must be unique: inserting one a second time replaces the earlier texts without
            // a word, and the later row wins.
            byKey.insert(QString::fromUtf16(row.key), languages);
        }
        return byKey;
    }();
    return texts;
}

} // namespace

// Looks the key up, picks the language on each call and replaces {x} with x. With x as "abc", the
// English "reset_done_s" begins "If abc has an IvraAI account". It is the one row that holds the
// placeholder; for the others x has no effect. The result is in the language of the moment of the
// call, so a label already on screen needs a new call to follow a language change.
QString _x(const QString &key, const QString &x)
{
    // Gives an iterator to the stored list, so the eight texts aren't copied for a lookup.
    const auto it = table().constFind(key);
    if (it == table().cend()) {
        // Every key is written in this folder, so a miss is a typo: show it rather than crash.
        log(QStringLiteral("sign-in: no text for ") + key);
        // The key itself is returned, so a misspelt "bad_emial" would appear on screen as that
        // word. The keys that emailFormProblem() and resetOutcome() return end up here too, so
        // renaming a row means renaming it there as well.
        return key;
    }
    // A string of its own: the replacement below changes this copy and leaves the shared table as
    // it was, placeholder included, for the next call.
    QString text = kit::ivraPick(*it);
    // Replaces every {x} in the text, wherever the language's word order puts it: the Turkish
    // sentence begins with it, the English one has it second. Inserted text isn't searched again,
    // so an x that itself contains "{x}" is shown as typed.
    return text.replace(QStringLiteral("{x}"), x);
}

} // namespace ivra::backend::sign_in
