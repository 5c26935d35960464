// Kinevra: the program entry. Everything the start procedure does is in Module1::Main.
#include "app/gui/Module1Main.h"
#include "util/gui/GuardedApplication.h"

int main(int argc, char* argv[]) {
    // Every event passes its guard, so no error raised in a handler ends the program.
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Kinevra");
    QApplication::setOrganizationName("Kinevra");
    Module1::Main();
    return QApplication::exec();
}
