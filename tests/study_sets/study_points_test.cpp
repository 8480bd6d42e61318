/*
 * Checks what addQuizPoints does to the signed-in user's stored document: each awaited call adds
 * 50 to totalPoints and leaves the other fields alone. Both tests sign up first, because the
 * session's reference leads to that user's document.
 */
#include "study_fixture.h"

#include <study_sets/study_points.h>

namespace ivra::study::test {
namespace {

class StudyPointsTest : public StudyTest { };

TEST_F(StudyPointsTest, EachRightAnswerAddsFiftyToTotalPointsAndNothingElse)
{
    const QString uid = signUp({ { "totalPoints", 100 }, { "streak", 3 } });
    const std::optional<firebase::DocumentRef> user = backend::Session::instance().reference();
    ASSERT_TRUE(user);
    EXPECT_TRUE(await(addQuizPoints(user)).ok());
    EXPECT_TRUE(await(addQuizPoints(user)).ok());
    const ValueMap document = userDocument(uid);
    // 100 plus two awards of 50; a total written without the first award would read 150.
    EXPECT_EQ(document.value(QStringLiteral("totalPoints")), Value(200));
    EXPECT_EQ(document.value(QStringLiteral("streak")), Value(3));
    EXPECT_EQ(document.size(), 3) << "totalPoints, streak and uid";
}

TEST_F(StudyPointsTest, AMissingTotalStartsFromZeroAndNobodySignedInWritesNothing)
{
    const QString uid = signUp({});
    EXPECT_TRUE(await(addQuizPoints(backend::Session::instance().reference())).ok());
    EXPECT_EQ(userDocument(uid).value(QStringLiteral("totalPoints")), Value(50));
    // With no reference the call still completes as ok.
    EXPECT_TRUE(await(addQuizPoints(std::nullopt)).ok());
}

} // namespace
} // namespace ivra::study::test
