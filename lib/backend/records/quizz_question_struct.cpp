#include "quizz_question_struct.h"

#include "field_reader.h"
#include "record_data.h"

#include <base/route_params.h>

namespace ivra::backend {

using shell::ParamType;

QuizzQuestionStruct::QuizzQuestionStruct(std::optional<QString> question, std::optional<QStringList> options,
    std::optional<qint64> correctIndex, std::optional<QString> feedback, std::optional<QString> hint)
    : m_question(std::move(question))
    , m_options(std::move(options))
    , m_correctIndex(correctIndex)
    , m_feedback(std::move(feedback))
    , m_hint(std::move(hint))
{
}

Result<QuizzQuestionStruct> QuizzQuestionStruct::fromMap(const ValueMap &data)
{
    FieldReader read(data);
    QuizzQuestionStruct s(read.text(QStringLiteral("question")), read.textList(QStringLiteral("options")),
        read.integer(QStringLiteral("correctIndex")), read.text(QStringLiteral("feedback")),
        read.text(QStringLiteral("hint")));
    if (read.error())
        return *read.error();
    return s;
}

QuizzQuestionStruct QuizzQuestionStruct::fromSerializableMap(const ValueMap &data)
{
    const auto read = [&data](const QString &key, ParamType type, bool isList = false) {
        const Value stored = data.value(key);
        const std::optional<QString> param = stored.isString() ? std::optional(stored.toString()) : std::nullopt;
        return shell::deserializeParam(param, type, isList).value();
    };
    const auto text = [&read](const QString &key) {
        const Value v = read(key, ParamType::String);
        return v.isString() ? std::optional(v.toString()) : std::nullopt;
    };
    std::optional<QStringList> options;
    if (const Value v = read(QStringLiteral("options"), ParamType::String, true); v.isList()) {
        options.emplace();
        for (const Value &option : v.toList())
            options->append(option.toString());
    }
    std::optional<qint64> correctIndex;
    if (const Value v = read(QStringLiteral("correctIndex"), ParamType::Int); v.isInt())
        correctIndex = v.toInt();
    return { text(QStringLiteral("question")), options, correctIndex, text(QStringLiteral("feedback")),
        text(QStringLiteral("hint")) };
}

ValueMap QuizzQuestionStruct::toMap() const
{
    ValueMap data;
    insertPresent(data, QStringLiteral("question"), m_question);
    insertPresent(data, QStringLiteral("options"), m_options);
    insertPresent(data, QStringLiteral("correctIndex"), m_correctIndex);
    insertPresent(data, QStringLiteral("feedback"), m_feedback);
    insertPresent(data, QStringLiteral("hint"), m_hint);
    return data;
}

ValueMap QuizzQuestionStruct::toSerializableMap() const
{
    const auto text = [](const std::optional<QString> &v) { return v ? Value(*v) : Value(); };
    ValueMap data;
    insertPresent(data, QStringLiteral("question"), shell::serializeParam(text(m_question), ParamType::String));
    insertPresent(data, QStringLiteral("options"),
        shell::serializeParam(m_options ? Value(*m_options) : Value(), ParamType::String, true));
    insertPresent(data, QStringLiteral("correctIndex"),
        shell::serializeParam(m_correctIndex ? Value(*m_correctIndex) : Value(), ParamType::Int));
    insertPresent(data, QStringLiteral("feedback"), shell::serializeParam(text(m_feedback), ParamType::String));
    insertPresent(data, QStringLiteral("hint"), shell::serializeParam(text(m_hint), ParamType::String));
    return data;
}

QString QuizzQuestionStruct::toString() const
{
    return QStringLiteral("QuizzQuestionStruct(") + Value(toMap()).toJsonText() + u')';
}

} // namespace ivra::backend
