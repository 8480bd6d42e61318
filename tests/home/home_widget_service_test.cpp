/*
 * Runs the file-backed widget service on a temporary shared folder and reads the result back
 * through AppGroupStorage. Saving is refused until a valid group id is set; after that the saved
 * text and the reload count are found in that group.
 */
#include "home_fixture.h"

#include <ui/device/file_home_widget_service.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home::test;

TEST(HomeWidgetServiceTest, TheFileServiceWritesTheGroupTheWidgetProgramReads)
{
    QTemporaryDir dir;
    AppGroupStorage::setSharedDir(dir.path());
    ui::FileHomeWidgetService service;
    const auto run = [](QCoro::Task<Result<void>> task) {
        std::optional<Result<void>> out;
        // collect puts the task's result in out and waitFor blocks until that is done, so out
        // holds a value on return.
        QCoro::waitFor(collect(std::move(task), &out));
        return *out;
    };

    const Result<void> early = run(service.saveWidgetData(QStringLiteral("ivra"), QStringLiteral("{}")));
    ASSERT_FALSE(early.ok());
    EXPECT_EQ(early.error().code, QStringLiteral("failed-precondition"));
    EXPECT_EQ(
        run(service.setAppGroupId(QStringLiteral("../elsewhere"))).error().code, QStringLiteral("invalid-argument"));

    ASSERT_TRUE(run(service.setAppGroupId(QStringLiteral("group.ivraai.widgets"))).ok());
    ASSERT_TRUE(run(service.saveWidgetData(QStringLiteral("ivra"), QStringLiteral("{\"v\":1}"))).ok());
    ASSERT_TRUE(run(service.updateWidget(QStringLiteral("IvraCardWidget"))).ok());

    const AppGroupStorage reader(QStringLiteral("group.ivraai.widgets"));
    EXPECT_EQ(reader.string(QStringLiteral("ivra")), QStringLiteral("{\"v\":1}"));
    EXPECT_EQ(reader.reloadCount(QStringLiteral("IvraCardWidget")), 1);
    // The shared folder is a static setting, so it is replaced before dir removes its folder.
    AppGroupStorage::setSharedDir({});
}
