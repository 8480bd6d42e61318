/*
 * Turns a quiz's two counts into a ratio, and the ratio into a tier with its text stem and colour.
 */
#include "quiz_result.h"

#include <QtMath>
#include <ui_kit/kit/colors.h>

namespace ivra::study {

double QuizResult::ratio() const
{
    if (totalQuestions <= 0)
        return 0;
    // Dividing as double keeps the fraction; 12 of 10 is held to 1.
    return qBound(0.0, double(correctAnswers) / totalQuestions, 1.0);
}

QuizTier QuizResult::tier() const
{
    const double r = ratio();
    // Compares the unrounded ratio: 199 of 250 is 0.796, shown as 80% yet still Good.
    if (r >= 0.8)
        return QuizTier::Great;
    return r >= 0.5 ? QuizTier::Good : QuizTier::Low;
}

int QuizResult::percent(double value)
{
    return qRound(value * 100);
}

QString tierName(QuizTier tier)
{
    switch (tier) {
    case QuizTier::Great:
        return QStringLiteral("great");
    case QuizTier::Good:
        return QStringLiteral("good");
    case QuizTier::Low:
        break;
    }
    return QStringLiteral("low");
}

QColor tierColor(QuizTier tier)
{
    switch (tier) {
    case QuizTier::Great:
        return kit::kMint;
    case QuizTier::Good:
        return kit::kGold;
    case QuizTier::Low:
        break;
    }
    return kit::kAmber;
}

} // namespace ivra::study
