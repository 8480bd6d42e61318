/*
 * Holds the whiteboard's wording as compile-time pairs of Arabic and English, and declares the
 * functions that turn it into strings. Code takes a pair from wbtext and calls pick() with its
 * language flag; the functions at the end do the same for whole lists, for a count and for error
 * codes. The pairs are inline constexpr, so many source files can include them and share one
 * definition.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace ivra::whiteboard {

// One text of the whiteboard's screens, which speak Arabic or English only.
struct WbText {
    // Arabic comes first in each initialiser; a pair written the other way round still compiles
    // and shows the wrong language.
    const char *ar;
    const char *en;

    // The literals are UTF-8 bytes, with Arabic letters and marks such as "…", so a Latin-1
    // conversion would garble them. Each call makes a new string.
    [[nodiscard]] QString pick(bool isAr) const { return QString::fromUtf8(isAr ? ar : en); }
};

namespace wbtext {

// Page.
inline constexpr WbText kHeaderTitle { "سبورة IvraAI", "IvraAI Whiteboard" };
inline constexpr WbText kListening { "أسمعك…", "Listening…" };
inline constexpr WbText kShare { "شارك الدرس PDF", "Share lesson as PDF" };
// The two voice names stand again in kVoiceFemale and kVoiceMale, so a new name has to go in both
// places.
inline constexpr WbText kVoiceNivo { "الصوت الآن: نيفو", "Voice: Nivo" };
inline constexpr WbText kVoiceTarqo { "الصوت الآن: ترقو", "Voice: Tarqo" };
inline constexpr WbText kCareOk { "تمام", "OK" };
inline constexpr WbText kCareTitle { "ما أنت لحالك", "You're not alone" };
// The text gives no phone number, so it holds wherever the student lives.
inline constexpr WbText kCareBody { "يبدو إنك تمر بوقت صعب. كلم شخص تثق فيه، مثل أحد من أهلك أو معلم أو صديق. وإذا كنت "
                                    "في خطر الحين، اتصل بالطوارئ.",
    "It sounds like you're going through something hard. Please talk to someone you trust, like a family member, a "
    "teacher or a friend. If you might be in danger right now, call your local emergency number." };
// Speaks of the whole voice being missing while the drawing goes on; kVoiceBlocked is for an
// explanation that lacks it only in some parts.
inline constexpr WbText kVoiceFailed { "الصوت غير متوفر حاليا، سأكمل بالرسم",
    "Voice is unavailable right now; showing the drawing only." };
inline constexpr WbText kVoiceBlocked { "بعض أجزاء الشرح بدون صوت",
    "Some parts of this explanation are shown without voice." };
inline constexpr WbText kPdfFailed { "ما قدرت أجهز ملف PDF", "Couldn't create the PDF" };

// wbThinkingMessages keeps this order, and the last entry says the work is almost done, so a new
// message belongs before it. The size is part of the type: a ninth row doesn't compile until the 8
// is raised, while a missing row would leave null pointers, which pick() turns into an empty
// string.
inline constexpr std::array<WbText, 8> kThinking { {
    { "أحضر الشرح…", "Preparing your explanation…" },
    { "أقرأ سؤالك بتركيز…", "Reading your question carefully…" },
    { "أرتب الخطوات على السبورة…", "Planning the steps on the board…" },
    { "أختار أوضح مثال…", "Choosing the clearest example…" },
    { "أرسم الأشكال والرسومات…", "Sketching the diagrams…" },
    { "أجهز صوت المعلم…", "Warming up the teacher’s voice…" },
    { "أتأكد من التفاصيل…", "Double-checking the details…" },
    { "قربت أخلص — الشرح الزين ياخذ ثواني…", "Almost there — great explanations take a few seconds…" },
} };

// Voice questions.
inline constexpr WbText kMicDenied { "فعل إذن المايكروفون من الإعدادات", "Allow microphone access in Settings." };
// Used for a recording with too few bytes and also for the "heard_nothing" error code, so the
// wording has to suit both.
inline constexpr WbText kHeardNothing { "ما سمعت شيء، قرّب من المايكروفون وتكلم بوضوح",
    "I didn't catch that — move closer to the microphone and try again." };
// For a recording that has enough bytes but whose loudest level stayed below the page's limit,
// which is why it points to the microphone and not to how the student spoke.
inline constexpr WbText kMicSilent { "المايكروفون ما التقط صوت. تأكد ما فيه تطبيق ثاني يستخدمه.",
    "The mic didn't pick up any sound. Make sure no other app is using it." };
// Holds because toggleRecording() stops and sends when a recording is already on.
inline constexpr WbText kTapMicToSend { "اضغط على المايكروفون للإرسال", "Tap the mic to send" };

// Start view and saved lessons.
inline constexpr WbText kStartTitle { "وش ودك تفهم اليوم؟", "What do you want to understand today?" };
inline constexpr WbText kStartSubtitle { "اسأل أي سؤال، صور مسألة، أو ارفع ملف… وأشرح لك بالصوت والرسم خطوة بخطوة",
    "Ask anything, snap a problem or upload a file — I'll explain it out loud while drawing it, step by step." };
inline constexpr WbText kSnapPhoto { "صور سؤال", "Snap a photo" };
inline constexpr WbText kUploadFile { "ارفع ملف", "Upload a file" };
inline constexpr WbText kAskByVoice { "اسأل بصوتك", "Ask by voice" };
inline constexpr WbText kVoiceHeading { "صوت المعلم", "Teacher's voice" };
inline constexpr WbText kVoiceMale { "ترقو · رجل", "Tarqo · Male" };
inline constexpr WbText kVoiceFemale { "نيفو · امرأة", "Nivo · Female" };
inline constexpr WbText kIdeasPicked { "مقترحة لك", "Picked for you" };
inline constexpr WbText kIdeasBuiltIn { "جرب تسأل", "Try asking" };
inline constexpr WbText kRecentHeading { "دروسك الأخيرة", "Your recent lessons" };
inline constexpr WbText kSeeAll { "عرض الكل", "See all" };
inline constexpr WbText kMyLessons { "دروسي", "My lessons" };
inline constexpr WbText kNoLessons { "ما عندك دروس محفوظة للحين. اسأل أول سؤال!",
    "No saved lessons yet. Ask your first question!" };
// Only the question: confirmDelete() puts the lesson's own title under it as the body.
inline constexpr WbText kDeleteTitle { "حذف هذا الدرس؟", "Delete this lesson?" };
inline constexpr WbText kCancel { "إلغاء", "Cancel" };
inline constexpr WbText kDelete { "حذف", "Delete" };
inline constexpr WbText kToday { "اليوم", "Today" };
inline constexpr WbText kYesterday { "أمس", "Yesterday" };

// wbBuiltInIdeas returns these in the order written here; as with kThinking, the 4 has to match
// the number of rows.
inline constexpr std::array<WbText, 4> kBuiltInIdeas { {
    { "اشرح لي البناء الضوئي", "Explain photosynthesis" },
    { "الفرق بين الخلية النباتية والحيوانية", "Plant vs animal cells" },
    { "اشرح لي قانون نيوتن الثاني مع مثال", "Newton's second law with an example" },
    { "كيف أحل معادلة من الدرجة الثانية؟", "How do I solve a quadratic equation?" },
} };

// Ask bar and attachments.
inline constexpr WbText kAskHint { "اسألني أي شيء...", "Ask me anything..." };
inline constexpr WbText kAskFileHint { "وش تبغى أشرح من الملف؟ (اختياري)",
    "What should I explain from it? (optional)" };
inline constexpr WbText kExplainFile { "اشرح لي أهم الأفكار في هذا الملف", "Explain the key ideas in this file" };
inline constexpr WbText kExplainPicture { "اشرح لي هذا", "Explain this" };
inline constexpr WbText kCamera { "الكاميرا", "Camera" };
inline constexpr WbText kPhotos { "الصور", "Photos" };
// The formats named here also appear in the "unsupported_file" text of wbErrorToast, so a change
// to one calls for a look at the other.
inline constexpr WbText kFile { "ملف (PDF، Word، PowerPoint…)", "File (PDF, Word, PowerPoint…)" };
inline constexpr WbText kUploading { "جاري الرفع…", "Uploading…" };
// The limit is written out in both languages, as ٥٠ and as 50, so a new limit means editing both
// by hand.
inline constexpr WbText kFileTooBig { "الملف كبير، الحد ٥٠ ميقا", "That file is too big (max 50 MB)." };
inline constexpr WbText kUploadFailed { "فشل رفع الملف، جرب مرة ثانية", "Upload failed. Please try again." };

} // namespace wbtext

// The thinking messages in their order.
[[nodiscard]] QStringList wbThinkingMessages(bool isAr);
// The built-in suggested questions.
[[nodiscard]] QStringList wbBuiltInIdeas(bool isAr);
// How many explanations a saved lesson holds: "1 explanation", "3 explanations".
[[nodiscard]] QString wbAnswers(int n, bool isAr);

// How the page tells the student about an error code of the controller.
struct WbErrorToast {
    QString text; // the default, when the server sent no message
    uint icon;
    bool error; // the red style; otherwise a notice
    // The seconds come from kWbToastTimes in page_style.h, where longMs is 7000 and shortMs is
    // 4000.
    bool longer; // 7 s instead of 4 s
};
// Every code but "care", which is a dialog; unknown codes get the generic failure.
[[nodiscard]] WbErrorToast wbErrorToast(const QString &code, bool isAr);

} // namespace ivra::whiteboard
