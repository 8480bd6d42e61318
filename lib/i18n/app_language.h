#pragma once

#include <QString>

#include <functional>

class QObject;

namespace ivra::i18n {

// Switches the running app to language: the app window registers how (store, apply everywhere).
// With no window registered there is no app to switch, and nothing changes.
void setAppLanguage(const QString &language);

using AppLanguageHandler = std::function<void(const QString &language)>;
// The handler serves while owner lives; a later registration replaces it.
void registerAppLanguageHandler(QObject *owner, AppLanguageHandler handler);

} // namespace ivra::i18n
