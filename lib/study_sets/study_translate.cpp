/*
 * Translates quiz questions and flashcards by sending each text on its own, wrapped in an
 * instruction, to the academic text call. studyTranslate() handles one text, and the two functions
 * for whole items start one such task for each of their texts before awaiting the first. An item
 * is returned complete or not at all, so a player never gets one that is half translated.
 */
#include "study_translate.h"

#include <solve/api/translation.h>

#include <vector>

namespace ivra::study {

namespace {

QCoro::Task<std::optional<QString>> translateOption(
    backend::AppHandle app, QString text, QString language, const QObject *owner)
{
    // "-" marks an option that is not shown, so it is returned without a call and stays hidden in
    // the translation.
    if (text.trimmed() == u'-')
        co_return text;
    co_return co_await studyTranslate(std::move(app), std::move(text), std::move(language), owner);
}

} // namespace

QString studyTranslationPrompt(const QString &text, const QString &language)
{
    return QStringLiteral("Translate the following text to ") + language
        + QStringLiteral(" (your response should only be the translated text nothing else)  ") + text;
}

QCoro::Task<std::optional<QString>> studyTranslate(
    backend::AppHandle app, QString text, QString language, const QObject *owner)
{
    if (text.trimmed().isEmpty())
        co_return text;
    const Result<Value> result
        = co_await solve::processAcademicText(std::move(app), studyTranslationPrompt(text, language), owner);
    if (!result || !result->isString())
        co_return std::nullopt;
    co_return result->toString().trimmed();
}

QCoro::Task<std::optional<QuizTranslation>> translateQuizQuestion(
    backend::AppHandle app, QuizzQuestionStruct question, QString language, const QObject *owner)
{
    // Started together so the calls run at the same time, then awaited in order.
    std::vector<QCoro::Task<std::optional<QString>>> running;
    // The order of these tasks fixes the positions read at the end: 0 is the question, 1 the
    // explanation, and the options start at 2.
    running.push_back(translateOption(app, question.question(), language, owner));
    running.push_back(translateOption(app, question.feedback(), language, owner));
    for (const QString &option : question.options())
        running.push_back(translateOption(app, option, language, owner));
    QStringList texts;
    bool failed = false;
    // The loop goes on after a failure, so the result comes only once every task has ended.
    for (QCoro::Task<std::optional<QString>> &task : running) {
        const std::optional<QString> text = co_await std::move(task);
        failed = failed || !text;
        // An empty string stands in for a failed text to keep the positions aligned; it is never
        // returned, because failed is set.
        texts << text.value_or(QString());
    }
    if (failed)
        co_return std::nullopt;
    // With four options texts holds six entries, and mid(2) takes the last four in their original
    // order.
    co_return QuizTranslation { texts[0], texts.mid(2), texts[1] };
}

QCoro::Task<std::optional<StudyCard>> translateStudyCard(
    backend::AppHandle app, StudyCard card, QString language, const QObject *owner)
{
    QCoro::Task<std::optional<QString>> question = studyTranslate(app, card.question, language, owner);
    QCoro::Task<std::optional<QString>> answer = studyTranslate(app, card.answer, language, owner);
    const std::optional<QString> translatedQuestion = co_await std::move(question);
    const std::optional<QString> translatedAnswer = co_await std::move(answer);
    if (!translatedQuestion || !translatedAnswer)
        co_return std::nullopt;
    co_return StudyCard { *translatedQuestion, *translatedAnswer };
}

} // namespace ivra::study
