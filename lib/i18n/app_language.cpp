/*
 * Passes each language change to the single handler held in a function-local static.
 */
#include "app_language.h"

#include <QPointer>

namespace ivra::i18n {

namespace {
struct Registration {
    QPointer<QObject> owner;
    AppLanguageHandler handler;
};

Registration &registration()
{
    static Registration registered;
    return registered;
}
} // namespace

void setAppLanguage(const QString &language)
{
    const Registration &r = registration();
    // The QPointer reads null once the owner is destroyed, so its handler is then skipped.
    if (r.owner && r.handler)
        r.handler(language);
}

void registerAppLanguageHandler(QObject *owner, AppLanguageHandler handler)
{
    registration() = Registration { owner, std::move(handler) };
}

} // namespace ivra::i18n
