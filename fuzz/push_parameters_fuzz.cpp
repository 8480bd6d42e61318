// A tapped notification's data names a page and carries its parameters as JSON text, both
// written by the sender: any data opens the page with parameters of the kinds it reads, or
// with none, and a document parameter names a document of its collection or is refused.
// The first byte picks the page.
#include "fuzz_check.h"

#include <app/push/push_page_map.h>
#include <backend/push/push_parameters.h>

#include <core/log.h>
#include <core/value.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ivra;

// Pages of plain parameters are built at once: awaiting them needs no event loop.
QCoro::Task<> take(QCoro::Task<Result<backend::ParameterData>> task, std::optional<Result<backend::ParameterData>> *out)
{
    *out = co_await std::move(task);
}

// These read a document of the signed-in user, so only their reference check runs here.
const QStringList kDocumentPages = { QStringLiteral("summaryAudioDraft"), QStringLiteral("FlashcardBackend") };

void checkReference(const ValueMap &parameters, const QString &name, const QString &collection)
{
    const auto reference = backend::getReferenceParameter(parameters, name, collection);
    if (!reference || !*reference)
        return;
    const QString &path = (*reference)->path;
    const QString id = path.mid(collection.size() + 1);
    fuzzCheck(path.startsWith(collection + u'/') && !id.isEmpty());
    fuzzCheck(!id.contains(u'/') && !id.contains(u'%') && !id.contains(QStringLiteral("..")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    if (size == 0)
        return 0;
    const std::optional<Value> json = Value::parseJson(afterFirstByte(data, size));
    if (!json || !json->isMap())
        return 0;
    const ValueMap parameters = backend::getInitialParameterData(json->toMap());
    for (const auto &kind : { backend::PushParamKind::Text, backend::PushParamKind::Bool, backend::PushParamKind::Int })
        for (const auto &[name, value] : parameters)
            (void)backend::getParameter(parameters, name, kind);
    checkReference(parameters, QStringLiteral("camelCase"), QStringLiteral("recording"));
    checkReference(parameters, QStringLiteral("ref"), QStringLiteral("flashcards"));

    const QStringList pages = app::pushPageNames();
    const QString page = pages.at(data[0] % pages.size());
    if (kDocumentPages.contains(page))
        return 0;
    std::optional<QCoro::Task<Result<backend::ParameterData>>> building = app::buildPushParameters(page, parameters);
    fuzzCheck(building.has_value());
    std::optional<Result<backend::ParameterData>> built;
    fuzzCheck(take(std::move(*building), &built).isReady() && built.has_value());
    if (!*built)
        return 0;
    for (const auto &[name, value] : (*built)->allParams)
        fuzzCheck(value.isNull() || value.isString() || value.isBool() || value.isInt());
    (void)(*built)->extra();
    (void)(*built)->pathParameters();
    return 0;
}
