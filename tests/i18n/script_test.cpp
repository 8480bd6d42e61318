#include <i18n/script.h>

#include <gtest/gtest.h>

using namespace ivra::i18n;

TEST(ScriptTest, DirectionIsRightToLeftAboveFortyPercent)
{
    using D = std::optional<Qt::LayoutDirection>;
    const std::pair<QString, D> cases[] = {
        { "", std::nullopt }, { "   ", std::nullopt }, { "2 + 3 = 5 × (4 − 1)", std::nullopt },
        { "مساحة المثلث x", Qt::RightToLeft }, // two of three words
        { "the area of the مثلث is", Qt::LeftToRight }, // one of six
        { "حل the equation", Qt::LeftToRight }, // one of three is not above 40 %
        { "حل المعادلة for x", Qt::RightToLeft }, // exactly half
        { "×abc ÷def = س", Qt::LeftToRight }, // the signs are skipped
        { "12ب", Qt::RightToLeft }, // digits are skipped
        { "  שלום\u00a0עולם\tworld\u3000", Qt::RightToLeft }, // Hebrew; all pattern whitespace splits
        { "Привет мир", Qt::LeftToRight }, { "方程式 的解", Qt::LeftToRight },
        { "ﻣﺮﺣﺒﺎ ok", Qt::RightToLeft }, // presentation forms
        { QString::fromUtf16(u"\U0001D465 \U0001D466 س"), Qt::RightToLeft }, // math letters are no strong letters
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ivraTextDirection(text), expected) << text.toStdString();
}

TEST(ScriptTest, LettersStandAloneOnlyInNonJoiningScriptsLeftToRight)
{
    const std::pair<QString, bool> cases[] = {
        { "Hello", true }, { "Ωμέγα", true }, { "Привет", true }, { "你好", true }, { QString::fromUtf16(u"🎉👋"), true },
        { "", true }, { "Hello مرحبا", false }, { "שלום", false }, { "नमस्ते", false }, { "ﻣﺮﺣﺒﺎ", false },
        { QString(QChar(0xD83C)), false }, // a lone surrogate
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(ivraLettersStandAlone(Qt::LeftToRight, text), expected) << text.toStdString();
        EXPECT_FALSE(ivraLettersStandAlone(Qt::RightToLeft, text)) << text.toStdString();
    }
}
