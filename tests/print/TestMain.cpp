#include <QApplication>

#include <gtest/gtest.h>

// Font measurements and widgets need an application object (offscreen under CTest).
int main(int argc, char** argv)
{
    // Listing the tests at build time runs without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
