/*
 * Checks which onboarding answers reach the user's document and what a new account starts with.
 * Answers come from two process-wide places, the preferences and the app state;
 * onboardingProfileData gathers them into a map and ivraSaveOnboardingProfile writes that map for
 * the signed-in user. Since both places outlive a single case, the table test sets each value it
 * depends on before every row.
 */
#include "sign_in_fixture.h"

#include <sign_in/account_setup.h>

#include <core/preferences.h>
#include <firebase/firestore/firestore.h>

namespace ivra::sign_in::test {
namespace {

using AccountSetupTest = SignInTest;

// An absent answer removes its key, so nothing lingers from an earlier case. An empty text would
// be stored as an answer instead.
void setAnswers(
    const std::optional<QString> &country, const std::optional<QString> &uni, const std::optional<QString> &level)
{
    Preferences &prefs = Preferences::instance();
    const std::pair<QString, std::optional<QString>> answers[]
        = { { "ivra_country", country }, { "ivra_uni", uni }, { "ivra_level", level } };
    for (const auto &[key, value] : answers) {
        if (value)
            prefs.setString(key, *value);
        else
            prefs.remove(key);
    }
}

TEST_F(AccountSetupTest, ProfileHoldsOnlyTheAnswersTheFlowLeft)
{
    base::FFAppState &state = base::FFAppState::instance();
    // "Welcome" is the major's default and is left out like an empty one. A level is turned into a
    // number: "3" becomes 3, while "third" is dropped. The name goes in, trimmed, when withName is
    // set and something is left of it; the first row has a name but leaves withName off, and the
    // last has one made of blanks.
    const struct {
        const char *name;
        std::optional<QString> country, uni, level;
        QString major;
        QString userName;
        bool withName;
        ValueMap data;
    } cases[] = {
        { "nothing answered", {}, {}, {}, "Welcome", "Lina", false, {} },
        { "all answered", "Jordan", "JU", "3", "Medicine", " Lina ", true,
            { { "country", "Jordan" }, { "university", "JU" }, { "studyLevel", 3 }, { "major", "Medicine" },
                { "display_name", "Lina" } } },
        { "level that is no number", {}, {}, "third", "", "", false, {} },
        { "blank name", "Jordan", {}, {}, "Welcome", "   ", true, { { "country", "Jordan" } } },
    };
    for (const auto &c : cases) {
        setAnswers(c.country, c.uni, c.level);
        state.setStudentsMajor(c.major);
        state.setUserName(c.userName);
        const ValueMap data = onboardingProfileData(Preferences::instance(), state, c.withName);
        EXPECT_EQ(Value(data), Value(c.data)) << c.name;
        // Compared separately as well, so that a missing or extra key is easy to see in the
        // failure.
        EXPECT_EQ(data.keys(), c.data.keys()) << c.name;
    }
}

TEST_F(AccountSetupTest, ProfileIsWrittenToTheSignedInUsersDocument)
{
    setAnswers("Jordan", std::nullopt, "3");
    QCoro::waitFor(ivraSaveOnboardingProfile(Preferences::instance(), base::FFAppState::instance(),
        &backend::Session::instance())); // signed out: nothing to write to
    const firebase::User user = signUp();
    // Lets posted work run, after which the session has to know the new user. The save below is
    // handed that session.
    runPosted();
    ASSERT_EQ(backend::Session::instance().uid(), user.uid);
    // The document exists before the save, holding just the uid.
    ASSERT_TRUE(await(
        backend::UsersRecord::collection(firebase::Firestore::instance()).doc(user.uid).set({ { "uid", user.uid } }))
                    .ok());

    QCoro::waitFor(ivraSaveOnboardingProfile(
        Preferences::instance(), base::FFAppState::instance(), &backend::Session::instance()));
    const ValueMap stored = userDocument(user.uid);
    EXPECT_EQ(stored.value("country"), Value("Jordan"));
    // The answer was stored as the text "3", so its kind is checked besides its value.
    EXPECT_EQ(stored.value("studyLevel").type(), Value::Type::Int);
    EXPECT_EQ(stored.value("studyLevel"), Value(3));
    EXPECT_FALSE(stored.contains("major")) << "the default major is no answer";
}

TEST_F(AccountSetupTest, NewAccountValuesKeepAProvidersNameOverABlankOne)
{
    // Counted in microseconds: this is 1'700'000'000 seconds after the epoch.
    const Timestamp now { 1'700'000'000'000'000 };
    EXPECT_EQ(Value(newAccountData(" Lina ", now)),
        Value(
            ValueMap { { "display_name", "Lina" }, { "streak", 1 }, { "lastVisit", now }, { "numberOfProbelms", 0 } }));
    // A blank name leaves the display_name key out altogether, so no empty name is there to
    // replace one the document already has. The count's key is compared exactly as it is spelled
    // here.
    EXPECT_EQ(Value(newAccountData("  ", now)),
        Value(ValueMap { { "streak", 1 }, { "lastVisit", now }, { "numberOfProbelms", 0 } }));
}

} // namespace
} // namespace ivra::sign_in::test
