// The yardstick for the start-up probe: a plain Qt main window with a menu
// bar, an MDI area and one maximised subwindow showing a 747 x 411 picture,
// ended at the first paint of that picture the same way the probe ends.
#include "startup_quitonpaint.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>

namespace {

QPixmap Picture() {
    // Made as cheaply as the program's own embedded picture is read.
    QImage image(747, 411, QImage::Format_RGB32);
    image.fill(QColor(0xa6, 0xce, 0xe9));
    return QPixmap::fromImage(image);
}

void AddMenus(QMenuBar* bar) {
    const char* const menus[][5] = {
        {"&File", "&New", "&Open...", "&Save", "E&xit"},
        {"&Edit", "&Locations...", "&Preferences...", "&Find", "Toolbox"},
        {"&Display", "&US Map", "&World Map", "&Refresh", "Grids"},
        {"&Help", "&Contents", "&Search...", "&About", "Tips"}};
    for (const auto& menu : menus) {
        QMenu* m = bar->addMenu(QString::fromLatin1(menu[0]));
        for (int i = 1; i < 5; ++i)
            m->addAction(QString::fromLatin1(menu[i]));
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Yardstick"));
    AddMenus(w.menuBar());
    auto* mdi = new QMdiArea(&w);
    w.setCentralWidget(mdi);
    auto* label = new QLabel;
    label->setPixmap(Picture());
    QMdiSubWindow* sub = mdi->addSubWindow(label);
    QuitOnPaint quit;
    label->installEventFilter(&quit);
    sub->showMaximized();
    w.showMaximized();
    return QApplication::exec();
}
