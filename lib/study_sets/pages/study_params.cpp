#include "study_params.h"

#include <base/transition_info.h>

namespace ivra::study {

using backend::QuizzQuestionStruct;

std::optional<QString> textParam(const shell::FFParameters &params, const QString &name)
{
    const Value value = params.getParam(name, shell::ParamType::String).value();
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QStringList textListParam(const shell::FFParameters &params, const QString &name)
{
    QStringList texts;
    // Held here: the loop would otherwise walk a list inside a temporary.
    const Value list = params.getParam(name, shell::ParamType::String, true).value();
    for (const Value &member : list.toList())
        if (member.isString())
            texts << member.toString();
    return texts;
}

int intParam(const shell::FFParameters &params, const QString &name, int fallback)
{
    const Value value = params.getParam(name, shell::ParamType::Int).value();
    return value.isInt() ? int(value.toInt()) : fallback;
}

QList<QuizzQuestionStruct> quizSchemeParam(const shell::FFParameters &params, const QString &name)
{
    const shell::StructBuilder builder = [](const ValueMap &data) -> shell::StructPtr {
        return std::make_shared<const QuizzQuestionStruct>(QuizzQuestionStruct::fromSerializableMap(data));
    };
    return params.getParam(name, shell::ParamType::DataStruct, true, {}, builder)
        .routeValue()
        .toStructList<QuizzQuestionStruct>();
}

Value instantFade()
{
    const shell::TransitionInfo fade { .animated = true, .kind = shell::TransitionInfo::Kind::Fade, .durationMs = 0 };
    return ValueMap { { shell::kTransitionInfoKey, fade.toValue() } };
}

QString textQuery(const QString &text)
{
    return shell::serializeParam(Value(text), shell::ParamType::String).value_or(QString());
}

QString textListQuery(const QStringList &texts)
{
    ValueList list;
    for (const QString &text : texts)
        list.push_back(Value(text));
    return shell::serializeParam(Value(std::move(list)), shell::ParamType::String, true).value_or(QString());
}

QString quizSchemeQuery(const QList<QuizzQuestionStruct> &questions)
{
    shell::RouteValueList list;
    for (const QuizzQuestionStruct &question : questions)
        list.push_back(shell::RouteValue(shell::StructPtr(std::make_shared<const QuizzQuestionStruct>(question))));
    return shell::serializeParam(shell::RouteValue(std::move(list)), shell::ParamType::DataStruct, true)
        .value_or(QString());
}

} // namespace ivra::study
