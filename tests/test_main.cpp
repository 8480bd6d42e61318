#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (!qEnvironmentVariableIsSet("IVRA_FONT_DIR"))
        qputenv("IVRA_FONT_DIR", IVRA_TEST_FONT_DIR);
    if (!qEnvironmentVariableIsSet("IVRA_ASSET_DIR"))
        qputenv("IVRA_ASSET_DIR", IVRA_TEST_ASSET_DIR);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
