#include <solve/api/translate.h>

#include <firebase/firebase_app.h>
#include <firebase/functions.h>

#include <core/value.h>

namespace ivra::solve {

QString translationPrompt(const QString &text, const QString &language)
{
    return QStringLiteral("Translate the following text to ") + language
        + QStringLiteral(" (your response should only be the translated text nothing else)   ") + text;
}

QCoro::Task<Result<Value>> processAcademicText(backend::AppHandle app, QString prompt, const QObject *owner)
{
    if (!app)
        co_return backend::appClosed();
    const firebase::HttpsCallable callable = app->functions(QString::fromLatin1(firebase::Functions::kDefaultRegion))
                                                 .httpsCallable(QStringLiteral("processAcademicText"));
    const Value payload(ValueMap { { QStringLiteral("prompt"), std::move(prompt) } });
    co_return co_await callable.call(payload, owner);
}

QCoro::Task<std::optional<QString>> ivraTranslate(backend::AppHandle app, QString text, QString language)
{
    if (text.trimmed().isEmpty())
        co_return QString();
    const Result<Value> result = co_await processAcademicText(std::move(app), translationPrompt(text, language));
    if (!result || result->isNull())
        co_return std::nullopt;
    if (result->isString())
        co_return result->toString();
    co_return result->toJsonText();
}

} // namespace ivra::solve
