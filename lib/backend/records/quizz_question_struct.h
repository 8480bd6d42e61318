#pragma once

#include <base/base_struct.h>

#include <core/error.h>
#include <core/value.h>

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::backend {

// One quiz question as stored inside a quiz document's "quizScheme".
class QuizzQuestionStruct final : public base::BaseStruct {
public:
    QuizzQuestionStruct() = default;
    QuizzQuestionStruct(std::optional<QString> question, std::optional<QStringList> options,
        std::optional<qint64> correctIndex, std::optional<QString> feedback, std::optional<QString> hint);

    // The stored form; a field of the wrong type fails.
    [[nodiscard]] static Result<QuizzQuestionStruct> fromMap(const ValueMap &data);
    // The route-parameter form; a field that does not decode is left absent.
    [[nodiscard]] static QuizzQuestionStruct fromSerializableMap(const ValueMap &data);

    // Keys "question", "options", "correctIndex", "feedback", "hint"; absent fields left out.
    [[nodiscard]] ValueMap toMap() const;
    // The same keys with every value in its route-parameter text form.
    [[nodiscard]] ValueMap toSerializableMap() const override;

    [[nodiscard]] QString question() const { return m_question.value_or(QString()); }
    [[nodiscard]] QStringList options() const { return m_options.value_or(QStringList()); }
    [[nodiscard]] qint64 correctIndex() const { return m_correctIndex.value_or(0); }
    [[nodiscard]] QString feedback() const { return m_feedback.value_or(QString()); }
    [[nodiscard]] QString hint() const { return m_hint.value_or(QString()); }

    // "QuizzQuestionStruct({...})"
    [[nodiscard]] QString toString() const;

    friend bool operator==(const QuizzQuestionStruct &a, const QuizzQuestionStruct &b)
    {
        return a.question() == b.question() && a.options() == b.options() && a.correctIndex() == b.correctIndex()
            && a.feedback() == b.feedback() && a.hint() == b.hint();
    }

private:
    // The field table reaches the members; it drives both the stored and the route form.
    template <typename> friend struct FieldTable;

    std::optional<QString> m_question;
    std::optional<QStringList> m_options;
    std::optional<qint64> m_correctIndex;
    std::optional<QString> m_feedback;
    std::optional<QString> m_hint;
};

inline size_t qHash(const QuizzQuestionStruct &s, size_t seed = 0)
{
    return qHashMulti(seed, s.question(), s.options(), s.correctIndex(), s.feedback(), s.hint());
}

} // namespace ivra::backend
