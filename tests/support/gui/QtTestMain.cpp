// Test entry for window tests: one application object for the whole program, offscreen.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "util/RegistryStore.h"
#include "util/gui/GuardedApplication.h"
#include "view3d/control/gui/VelkControl.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    VelkControl::PrepareRenderers(argc, argv);
    // The program's own guard, so window tests see what a raised error does there.
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Kinevra");
    QApplication::setOrganizationName("KinevraTests");
    // Window tests keep their per-user settings in a folder of their own, not the user's.
    QTemporaryDir settings;
    RegistryStore::SetFile(settings.filePath("Registry.dat").toStdString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
