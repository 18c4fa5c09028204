// One QApplication for the whole test program, headless unless told otherwise (test discovery
// runs the program at build time without the tests' environment). The user's configuration
// folder is pointed at a temporary one first, so that no test can touch the real settings of
// whoever runs it.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>


int main(int argc, char** argv) {
    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
