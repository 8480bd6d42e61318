/*
 * Reads the study routes' parameters into bounded values and writes texts and questions into their
 * query form. The readers treat input as coming from outside: a wrong type gives an absent value,
 * an empty list or the fallback, and sizes are cut on reading. The query writers do not cut, so a
 * long text is shortened when the page reads it back.
 */
#include "study_params.h"

#include <base/transition_info.h>
#include <core/text_cap.h>

#include <algorithm>

namespace ivra::study {

using backend::QuizzQuestionStruct;

namespace {

// A value with each text in it cut to kMaxTextParam.
Value cappedTexts(const Value &value)
{
    if (value.isString())
        return Value(capText(value.toString(), kMaxTextParam));
    // Numbers and other non-list values pass through unchanged; lists are walked recursively, so
    // texts in nested lists are cut too.
    if (!value.isList())
        return value;
    ValueList list;
    for (const Value &member : value.toList())
        list.push_back(cappedTexts(member));
    return Value(std::move(list));
}

} // namespace

std::optional<QString> textParam(const shell::FFParameters &params, const QString &name)
{
    const Value value = params.getParam(name, base::ParamType::String).value();
    return value.isString() ? std::optional<QString>(capText(value.toString(), kMaxTextParam)) : std::nullopt;
}

QStringList textListParam(const shell::FFParameters &params, const QString &name)
{
    QStringList texts;
    // Held here: the loop would otherwise walk a list inside a temporary.
    const Value list = params.getParam(name, base::ParamType::String, true).value();
    // Members that are not texts are skipped, so the result can be shorter than the list sent.
    for (const Value &member : list.toList())
        if (member.isString())
            texts << capText(member.toString(), kMaxTextParam);
    return texts;
}

int countParam(const shell::FFParameters &params, const QString &name, int fallback)
{
    const Value value = params.getParam(name, base::ParamType::Int).value();
    // The clamp works on 64 bits before the value is narrowed to int: 5000000000 becomes 100000
    // instead of wrapping, and -3 becomes 0. The fallback is returned as given, without the clamp.
    return value.isInt() ? int(std::clamp<qint64>(value.toInt(), 0, kMaxCountParam)) : fallback;
}

QList<QuizzQuestionStruct> quizSchemeParam(const shell::FFParameters &params, const QString &name)
{
    // Called to turn a decoded map into a question. The question is written back to a map, its
    // texts are cut there, and a new question is read from the result.
    const base::StructBuilder builder = [](const ValueMap &data) -> base::StructPtr {
        // Cut once decoded: a list travels as one text.
        const QuizzQuestionStruct read = QuizzQuestionStruct::fromSerializableMap(data);
        ValueMap capped;
        for (const auto &[key, value] : read.toMap())
            capped.insert(key, cappedTexts(value));
        const Result<QuizzQuestionStruct> cut = QuizzQuestionStruct::fromMap(capped);
        return std::make_shared<const QuizzQuestionStruct>(cut ? *cut : read);
    };
    return params.getParam(name, base::ParamType::DataStruct, true, {}, builder)
        .routeValue()
        .toStructList<QuizzQuestionStruct>();
}

Value instantFade()
{
    const base::TransitionInfo fade { .animated = true, .kind = base::TransitionInfo::Kind::Fade, .durationMs = 0 };
    return ValueMap { { base::kTransitionInfoKey, fade.toValue() } };
}

QString textQuery(const QString &text)
{
    return base::serializeParam(Value(text), base::ParamType::String).value_or(QString());
}

QString textListQuery(const QStringList &texts)
{
    ValueList list;
    for (const QString &text : texts)
        list.emplace_back(text);
    return base::serializeParam(Value(std::move(list)), base::ParamType::String, true).value_or(QString());
}

QString quizSchemeQuery(const QList<QuizzQuestionStruct> &questions)
{
    // Each question is copied into a shared struct, the form in which a route value carries it.
    base::RouteValueList list;
    for (const QuizzQuestionStruct &question : questions)
        list.emplace_back(base::StructPtr(std::make_shared<const QuizzQuestionStruct>(question)));
    return base::serializeParam(base::RouteValue(std::move(list)), base::ParamType::DataStruct, true)
        .value_or(QString());
}

} // namespace ivra::study
