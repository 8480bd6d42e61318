#pragma once

#include <QColor>
#include <QString>

namespace ivra::study {

// The score tiers of the quiz result page.
enum class QuizTier { Great, Good, Low };

// A finished quiz's result, fixed when the page is set up.
struct QuizResult {
    int correctAnswers = 1;
    int totalQuestions = 1;

    // correct ÷ total clamped to 0..1; 0 without questions.
    [[nodiscard]] double ratio() const;
    // Great from 0.8, good from 0.5, low below.
    [[nodiscard]] QuizTier tier() const;
    // Good and great scores celebrate (haptic, confetti, review request).
    [[nodiscard]] bool celebrates() const { return tier() != QuizTier::Low; }
    // The percentage shown for a ring value, rounded ("67%" for 2/3).
    [[nodiscard]] static int percent(double value);
};

// The tier's name as its text keys start ("great_t", "great_s").
[[nodiscard]] QString tierName(QuizTier tier);
[[nodiscard]] QColor tierColor(QuizTier tier);

} // namespace ivra::study
