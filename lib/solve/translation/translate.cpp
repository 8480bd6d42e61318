#include <solve/api/translate.h>

#include <firebase/functions.h>

#include <core/value.h>

namespace ivra::solve {

QString translationPrompt(const QString &text, const QString &language)
{
    return QStringLiteral("Translate the following text to ") + language
        + QStringLiteral(" (your response should only be the translated text nothing else)   ") + text;
}

QCoro::Task<Result<Value>> processAcademicText(QString prompt, const QObject *owner)
{
    const firebase::HttpsCallable callable
        = firebase::Functions::instance(QString::fromLatin1(firebase::Functions::kDefaultRegion))
              .httpsCallable(QStringLiteral("processAcademicText"));
    const Value payload(ValueMap { { QStringLiteral("prompt"), std::move(prompt) } });
    co_return co_await callable.call(payload, owner);
}

QCoro::Task<std::optional<QString>> ivraTranslate(QString text, QString language)
{
    if (text.trimmed().isEmpty())
        co_return QString();
    const Result<Value> result = co_await processAcademicText(translationPrompt(text, language));
    if (!result || result->isNull())
        co_return std::nullopt;
    if (result->isString())
        co_return result->toString();
    co_return result->toJsonText();
}

} // namespace ivra::solve
