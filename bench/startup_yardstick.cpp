// The yardstick for the start-up probe: a plain Qt main window with a menu
// bar, an MDI area and one maximised subwindow showing a 747 x 411 picture,
// ended at the first paint of that picture the same way the probe ends.
#include "startup_quitonpaint.h"
#include "startup_yardstickparts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Yardstick"));
    AddYardstickMenus(w.menuBar());
    auto* mdi = new QMdiArea(&w);
    w.setCentralWidget(mdi);
    auto* label = new QLabel;
    label->setPixmap(FilledPicture(747, 411, QColor(0xa6, 0xce, 0xe9)));
    QMdiSubWindow* sub = mdi->addSubWindow(label);
    QuitOnPaint quit;
    label->installEventFilter(&quit);
    sub->showMaximized();
    w.showMaximized();
    return QApplication::exec();
}
