// The FRAVO window. The folders inputs/, helpfiles/ and images/ and the menu
// icons are found in the working directory.

#include <QApplication>
#include <QDir>

#include "app/MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    fravo::gui::MainWindow mainWin(QDir::currentPath());
    mainWin.show();
    return app.exec();
}
