/*
 * Registers fonts in two steps, so the first window needs just the subset for its interface
 * language and the rest can follow after the first frame. The system font configuration is applied
 * before fonts are registered.
 */
#include "font_steps.h"

#include <i18n/localizations.h>

#include <ui/animation/settle_hold.h>
#include <ui/paint/first_frame.h>
#include <ui/text/app_fonts.h>
#include <ui/text/font_configuration.h>

#include <core/preferences.h>

#include <QLocale>

#include <memory>

namespace ivra::app {

QString firstScreenScript()
{
    // A stored choice beats the system language: with "ar" stored on a Turkish system the result
    // is "arabic". English gives an empty string.
    const i18n::Locale language = i18n::FFLocalizationsDelegate::resolve(
        i18n::FFLocalizations::getStoredLocale(Preferences::instance())
            .value_or(i18n::FFLocalizationsDelegate::fromQLocale(QLocale::system())));
    if (language.language == u"ar")
        return QStringLiteral("arabic");
    if (language.language == u"tr")
        return QStringLiteral("latin-ext");
    return {};
}

void prepareFirstScreenFonts()
{
    ui::useSystemFontConfiguration();
    ui::registerFirstScreenFonts(firstScreenScript());
}

void registerFontsAfterFirstFrame(QWidget *window)
{
    // Shared so the hold, which keeps a headless capture waiting, lives as long as the call.
    ui::afterFirstFrame(window, window, [hold = std::make_shared<ui::SettleHold>()] {
        prepareFirstScreenFonts();
        ui::registerRemainingFonts();
    });
}

} // namespace ivra::app
