/*
 * Asks cloud functions for similar problems and worked solutions. The request coroutines each put
 * a prompt and the problem into a payload and hand it to callForText, which makes the call and
 * turns a closed app, a failed call or a reply of another type into an error. The text prompts
 * carry the problem at their end, while a photo travels in a field of its own. similarSourceText
 * chooses the problem text for callers that have no photo.
 */
#include "practice_calls.h"

#include <base/solution_parts.h>

#include <firebase/functions.h>

#include <core/value.h>

namespace ivra::solve {

namespace {

// Functions are looked up by region as well as by name, so this must be the region they are
// deployed to.
const QString kRegion = QStringLiteral("us-central1");

// The parameters are taken by value so that the coroutine owns them while it waits; references
// could dangle once the caller has moved on.
QCoro::Task<Result<QString>> callForText(backend::AppHandle app, QString function, ValueMap payload)
{
    if (!app)
        co_return backend::appClosed();
    firebase::HttpsCallable callable = app->functions(kRegion).httpsCallable(function);
    const Result<Value> reply = co_await callable.call(Value(std::move(payload)));
    if (!reply)
        co_return reply.error();
    // An empty string is still text and counts as success here, so callers must check for a blank
    // reply themselves.
    if (!reply->isString())
        co_return Error { kInvalidReply, QStringLiteral("%1 did not answer with text.").arg(function), {} };
    co_return reply->toString();
}

} // namespace

const QString &similarPhotoPrompt()
{
    static const QString prompt = QStringLiteral("give a similar problem to the one provided (just give the problem "
                                                 "don't add anything more) (don't use stars * or special characters)");
    return prompt;
}

const QString &similarTextPrompt()
{
    // Built from the photo prompt on first use, so a change to that one changes this one too.
    static const QString prompt = similarPhotoPrompt() + QStringLiteral(" The Problem is: ");
    return prompt;
}

const QString &practiceSolutionPrompt()
{
    static const QString prompt = QStringLiteral(
        "give me a response to this question make it step by step and clear (not short and not too long try to be in "
        "the middle)  and dont use sepcial characrters or starts (*) the question is: ");
    return prompt;
}

QString similarSourceText(const QString &typedQuestion, const QString &answer)
{
    // Trimming serves the test only: a question of just spaces falls through to the answer, while
    // " 2+2 " is returned with its spaces.
    if (!typedQuestion.trimmed().isEmpty())
        return typedQuestion;
    return base::IvraSolutionParts::parse(answer).content();
}

QCoro::Task<Result<QString>> requestSimilarFromPhoto(backend::AppHandle app, QString base64)
{
    ValueMap payload;
    payload.insert(QStringLiteral("prompt"), similarPhotoPrompt());
    payload.insert(QStringLiteral("base64String"), std::move(base64));
    auto call = callForText(std::move(app), QStringLiteral("solveAcademicProblemFromImage"), std::move(payload));
    co_return co_await std::move(call);
}

QCoro::Task<Result<QString>> requestSimilarFromText(backend::AppHandle app, QString problem)
{
    ValueMap payload;
    // The prompt ends in a space, which is all that separates it from the problem.
    payload.insert(QStringLiteral("prompt"), similarTextPrompt() + problem);
    auto call = callForText(std::move(app), QStringLiteral("processAcademicText"), std::move(payload));
    co_return co_await std::move(call);
}

QCoro::Task<Result<QString>> requestPracticeSolution(backend::AppHandle app, QString problem)
{
    ValueMap payload;
    payload.insert(QStringLiteral("prompt"), practiceSolutionPrompt() + problem);
    auto call = callForText(std::move(app), QStringLiteral("processAcademicText"), std::move(payload));
    co_return co_await std::move(call);
}

} // namespace ivra::solve
