/*
 * Checks that RemoteConfig goes on serving the app's defaults after a fetch, and how one stored
 * value reads through getters of different types.
 */
#include "services_fixture.h"

#include <firebase/remote_config.h>

using namespace ivra;
using namespace ivra::firebase;

using RemoteConfigTest = ServicesTest;

TEST_F(RemoteConfigTest, FetchKeepsTheDefaults)
{
    RemoteConfig config;
    ASSERT_TRUE(await(config.setConfigSettings({ 60000, 3600 * 1000 })).ok());
    ASSERT_TRUE(await(config.setDefaults(ValueMap { { "updateRequired", false }, { "latestVersion", "" },
                          { "flagText", "yes" }, { "limit", "12" }, { "ratio", 1.5 } }))
                    .ok());
    const auto activated = await(config.fetchAndActivate());
    ASSERT_TRUE(activated.ok());
    // The call succeeds and still answers false, so callers must not take false for a failure.
    EXPECT_FALSE(*activated);

    EXPECT_FALSE(config.getBool("updateRequired"));
    EXPECT_EQ(config.getString("latestVersion"), "");
    EXPECT_TRUE(config.getBool("flagText"));
    EXPECT_EQ(config.getInt("limit"), 12);
    EXPECT_EQ(config.getDouble("ratio"), 1.5);
    EXPECT_EQ(config.getString("ratio"), "1.5");
    EXPECT_EQ(config.getString("missing"), "");
    // Text that holds no number reads as 0, and an unknown key as empty text.
    EXPECT_EQ(config.getInt("latestVersion"), 0);
}
