// Kinevra: the program entry. Everything the start procedure does is in Module1::Main.
#include <QApplication>

#include "app/gui/Module1Main.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kinevra");
    QApplication::setOrganizationName("Kinevra");
    Module1::Main();
    return QApplication::exec();
}
