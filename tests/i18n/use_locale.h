#pragma once

#include <i18n/localizations.h>

#include <gtest/gtest.h>

// Makes a locale current for one test and returns the app to English afterwards.
inline void useLocale(const QString &code)
{
    ivra::i18n::FFLocalizationsDelegate::load(ivra::i18n::createLocale(code));
}

class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override { useLocale(QStringLiteral("en")); }
};
