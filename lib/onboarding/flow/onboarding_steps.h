#pragma once

#include <QString>

#include <algorithm>
#include <array>

namespace ivra::onboarding {

// The steps in the order of the flow; their names are also the names of the voice files.
enum class Step {
    welcome,
    name,
    hookQ,
    hookA,
    country,
    level,
    uni,
    major,
    familiar,
    tutor,
    snap,
    record,
    study,
    plan,
    reviews,
    notify
};

inline constexpr int kStepCount = 16;
inline constexpr int kLastStep = kStepCount - 1;
static_assert(static_cast<int>(Step::notify) == kLastStep);

// The step at a position of the flow; a position outside it gives the nearest end.
[[nodiscard]] constexpr Step stepAt(int index)
{
    return static_cast<Step>(std::clamp(index, 0, kLastStep));
}

[[nodiscard]] QString stepName(Step step);

// The voice languages, and the voice line of a step in one of them.
inline constexpr std::array<const char *, 8> kVoiceLangs = { "en", "ar", "es", "fr", "hi", "zh", "tr", "de" };
[[nodiscard]] QString voiceAsset(const QString &lang, const QString &step);

// How an emoji badge moves.
enum class Motion { wave, pulse, toss, wobble };

// One answer of an option grid: its text key and emoji.
struct Answer {
    const char *key;
    const char *emoji;
};

// The memory question's answers and the reaction each one gets on the next step.
struct HookAnswer {
    Answer answer;
    const char *reactionEmoji;
    const char *reactionKey;
};

inline constexpr std::array<HookAnswer, 3> kHooks = { {
    { { "hk0", "🧠" }, "😮", "hk_r0" },
    { { "hk1", "🤔" }, "👀", "hk_r1" },
    { { "hk2", "😅" }, "🎯", "hk_r2" },
} };

inline constexpr std::array<Answer, 4> kLevels = { {
    { "lv0", "🏫" },
    { "lv1", "🎓" },
    { "lv2", "🔬" },
    { "lv3", "📚" },
} };

// A field of study: its label and the fixed English text stored for it.
struct Major {
    Answer answer;
    const char *stored;
};

inline constexpr int kMajorOther = 15;

inline constexpr std::array<Major, 16> kMajors = { {
    { { "mj0", "⚙️" }, "Engineering" },
    { { "mj1", "💼" }, "Business" },
    { { "mj2", "🩺" }, "Healthcare" },
    { { "mj3", "🧪" }, "Science" },
    { { "mj4", "📜" }, "Humanities" },
    { { "mj5", "💻" }, "computer science" },
    { { "mj6", "📐" }, "Mathematics" },
    { { "mj7", "📈" }, "Economics & Finance" },
    { { "mj8", "🧮" }, "Accounting" },
    { { "mj9", "⚖️" }, "Law" },
    { { "mj10", "🧠" }, "Psychology" },
    { { "mj11", "🗣️" }, "Languages" },
    { { "mj12", "🍎" }, "Education" },
    { { "mj13", "🏛️" }, "Architecture & Design" },
    { { "mj14", "🕌" }, "Islamic Studies" },
    { { "mj15", "✏️" }, "Other" },
} };

// The swipe deck's five statements ("f0".."f4") name these problems ("p0".."p4").
inline constexpr int kProblemCount = 5;

// Levels that study at a university and so get the university step.
[[nodiscard]] constexpr bool studiesAtUniversity(int level)
{
    return level == 1 || level == 2;
}

} // namespace ivra::onboarding
