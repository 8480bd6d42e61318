/*
 * Checks the two map forms of a quiz question and the named form of Modifier. The stored form
 * keeps typed values, while the route form turns each field into text so that it can travel in a
 * route parameter; both must read back to an equal question.
 */
#include <backend/records/modifier.h>
#include <backend/records/quizz_question_struct.h>

#include <base/route_params.h>

#include <QSet>

#include <gtest/gtest.h>

namespace ivra::backend {
namespace {

const QuizzQuestionStruct kFull("2+2?", QStringList { "3", "4" }, 1, "Add them", "Count");

TEST(QuizzQuestionStructTest, StoredFormKeepsKeyOrderAndLeavesAbsentFieldsOut)
{
    EXPECT_EQ(Value(kFull.toMap()).toJsonText(),
        QStringLiteral(
            R"({"question":"2+2?","options":["3","4"],"correctIndex":1,"feedback":"Add them","hint":"Count"})"));
    // Presence decides, not the value: 0 and "" were given and stay, while the two nullopt fields
    // vanish.
    const QuizzQuestionStruct partial("Q", std::nullopt, 0, std::nullopt, "");
    EXPECT_EQ(Value(partial.toMap()).toJsonText(), QStringLiteral(R"({"question":"Q","correctIndex":0,"hint":""})"));
    EXPECT_EQ(*QuizzQuestionStruct::fromMap(kFull.toMap()), kFull);
    // A list holding the integer 1 is not a list of text, so the whole read fails.
    EXPECT_FALSE(QuizzQuestionStruct::fromMap({ { "options", ValueList { 1 } } }).ok());
    EXPECT_EQ(kFull.toString(), QStringLiteral("QuizzQuestionStruct(") + Value(kFull.toMap()).toJsonText() + u')');
}

TEST(QuizzQuestionStructTest, RouteFormIsTextAndReadsBack)
{
    // The options list becomes JSON text inside the JSON, hence the escaped quotes, and the index
    // 1 becomes "1".
    EXPECT_EQ(kFull.serialize(),
        QStringLiteral(
            R"({"question":"2+2?","options":"[\"3\",\"4\"]","correctIndex":"1","feedback":"Add them","hint":"Count"})"));
    EXPECT_EQ(QuizzQuestionStruct::fromSerializableMap(kFull.toSerializableMap()), kFull);
    EXPECT_TRUE(QuizzQuestionStruct().toSerializableMap().isEmpty());

    // A route parameter carrying a question, as the quiz pages receive it.
    const base::StructBuilder builder = [](const ValueMap &data) -> base::StructPtr {
        return std::make_shared<QuizzQuestionStruct>(QuizzQuestionStruct::fromSerializableMap(data));
    };
    // The question travels as a list of one. The same type and the same true are passed in both
    // directions, and the builder turns each map back into a struct.
    const std::optional<QString> text
        = base::serializeParam(base::RouteValueList { base::StructPtr(std::make_shared<QuizzQuestionStruct>(kFull)) },
            base::ParamType::DataStruct, true);
    ASSERT_TRUE(text.has_value());
    const base::RouteValue read = base::deserializeParam(text, base::ParamType::DataStruct, true, {}, builder);
    EXPECT_EQ(read.toStructList<QuizzQuestionStruct>(), QList<QuizzQuestionStruct> { kFull });
}

TEST(QuizzQuestionStructTest, EqualityComparesEveryFieldWithAbsentAsDefault)
{
    const QuizzQuestionStruct other("2+2?", QStringList { "3", "5" }, 1, "Add them", "Count");
    EXPECT_NE(kFull, other);
    // Equality is looser than the stored form: an empty question and one with all defaults set are
    // equal, though their maps differ.
    EXPECT_EQ(QuizzQuestionStruct(), QuizzQuestionStruct("", QStringList {}, 0, "", ""));
    // kFull collapses to one entry, which needs equal questions to have equal hashes.
    EXPECT_EQ((QSet<QuizzQuestionStruct> { kFull, kFull, other }).size(), 2);
}

TEST(ModifierTest, MembersTravelByName)
{
    EXPECT_EQ(serializeEnum(Modifier::BETTER_GRAMMAR), QStringLiteral("BETTER_GRAMMAR"));
    EXPECT_EQ(deserializeEnum<Modifier>("POLITE"), Modifier::POLITE);
    EXPECT_EQ(deserializeEnum<Modifier>("polite"), std::nullopt);
    // An unknown name keeps its place as nullopt, so positions still match the input.
    EXPECT_EQ(deserializeEnumList<Modifier>({ "SHORT", "X", "OTHER" }),
        (QList<std::optional<Modifier>> { Modifier::SHORT, std::nullopt, Modifier::OTHER }));
}

} // namespace
} // namespace ivra::backend
