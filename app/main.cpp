// Kinevra: the program entry. Everything the start procedure does is in Module1::Main.
#include "app/gui/Module1Main.h"
#include "util/gui/GuardedApplication.h"
#include "view3d/control/gui/VelkControl.h"

int main(int argc, char* argv[]) {
    VelkControl::PrepareRenderers(argc, argv);
    // Every event passes its guard, so no error raised in a handler ends the program.
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Kinevra");
    QApplication::setOrganizationName("Kinevra");
    Module1::Main();
    return QApplication::exec();
}
