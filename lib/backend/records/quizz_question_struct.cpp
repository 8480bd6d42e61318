/*
 * Converts a quiz question between its typed form, a stored map and a map of route parameters. One
 * field table drives all of these, so a field's key is the same in each form. The stored form is
 * read strictly, and a value of the wrong type is an error; the route form is read leniently and
 * such a field is left absent. Route values are decoded into an ordinary map first, so both ways
 * of reading end in readFields.
 */
#include "quizz_question_struct.h"

#include "record_fields.h"

#include <base/route_params.h>

namespace ivra::backend {

using base::ParamType;

// A new field gets its row here; if its type is new as well, it also needs a RouteKind below, or
// the route conversions will not compile.
template <> struct FieldTable<QuizzQuestionStruct> {
    using S = QuizzQuestionStruct;
    static constexpr std::tuple fields {
        Field { "question", &S::m_question },
        Field { "options", &S::m_options },
        Field { "correctIndex", &S::m_correctIndex },
        Field { "feedback", &S::m_feedback },
        Field { "hint", &S::m_hint },
    };
};

namespace {

// How a field of each kind travels as a route parameter.
template <typename T> struct RouteKind;
template <> struct RouteKind<QString> {
    static constexpr ParamType type = ParamType::String;
    static constexpr bool isList = false;
};
template <> struct RouteKind<qint64> {
    static constexpr ParamType type = ParamType::Int;
    static constexpr bool isList = false;
};
template <> struct RouteKind<QStringList> {
    // The type names the kind of one element; isList is what marks the list.
    static constexpr ParamType type = ParamType::String;
    static constexpr bool isList = true;
};

} // namespace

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
    QuizzQuestionStruct s;
    // The partly filled question is discarded on an error. This signature is also what lets
    // FieldReader read questions inside a list field.
    if (Result<void> read = readFields(data, s); !read)
        return read.error();
    return s;
}

QuizzQuestionStruct QuizzQuestionStruct::fromSerializableMap(const ValueMap &data)
{
    ValueMap decoded;
    // Goes by the table and not by the incoming keys, so unknown parameters are ignored.
    forEachField<QuizzQuestionStruct>([&data, &decoded](const auto &field) {
        using Kind = RouteKind<FieldType<decltype(field)>>;
        const QString key = QString::fromLatin1(field.key);
        const Value stored = data.value(key);
        // Route parameters are text; a value of another kind is treated as if no parameter had
        // been given.
        const std::optional<QString> param = stored.isString() ? std::optional(stored.toString()) : std::nullopt;
        decoded.insert(key, base::deserializeParam(param, Kind::type, Kind::isList).value());
    });
    QuizzQuestionStruct s;
    // A parameter that decodes to another kind than its field's is left absent, not an error.
    [[maybe_unused]] const Result<void> read = readFields(decoded, s);
    return s;
}

ValueMap QuizzQuestionStruct::toMap() const
{
    return writeFields<QuizzQuestionStruct>(*this);
}

ValueMap QuizzQuestionStruct::toSerializableMap() const
{
    ValueMap data;
    forEachField<QuizzQuestionStruct>([this, &data](const auto &field) {
        using Kind = RouteKind<FieldType<decltype(field)>>;
        const auto &member = this->*field.member;
        // An absent member is passed on as a default Value, so serializeParam is called for every
        // field.
        insertPresent(data, QString::fromLatin1(field.key),
            base::serializeParam(member ? Value(*member) : Value(), Kind::type, Kind::isList));
    });
    return data;
}

QString QuizzQuestionStruct::toString() const
{
    return QStringLiteral("QuizzQuestionStruct(") + Value(toMap()).toJsonText() + u')';
}

} // namespace ivra::backend
