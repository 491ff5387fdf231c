// The yardstick with what the program's start-up does before its map is on
// screen and the yardstick does not: the hourglass pointer, a splash window
// shown and painted first, the splash's and the frame's own fonts, and a
// second map window loaded hidden. Nothing of the program itself: its time
// over the yardstick's is what any program starting up that way pays.
#include "startup_quitonpaint.h"
#include "startup_yardstickparts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

namespace {

QFont Face(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* Text(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->adjustSize();
    return label;
}

// The splash of the program's size, with its picture and two lines of text,
// shown and left to the window manager until it is on screen.
QWidget* ShowSplash() {
    auto* splash =
        new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash->setFixedSize(442, 213);
    auto* picture = new QLabel(splash);
    picture->setGeometry(13, 15, 223, 181);
    picture->setPixmap(FilledPicture(223, 181, QColor(0x2a, 0x6f, 0xb0)));
    Text(QStringLiteral("Tessarine"), Face(27.75, false), splash)->move(208, 35);
    Text(QStringLiteral("Version 1.2"), Face(9.75, true), splash)->move(344, 81);
    splash->show();
    const QDeadlineTimer deadline(500);
    while (!(splash->windowHandle() && splash->windowHandle()->isExposed()) &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    return splash;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* splash = ShowSplash();

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Yardstick"));
    AddYardstickMenus(w.menuBar());
    auto* mdi = new QMdiArea(&w);
    w.setCentralWidget(mdi);
    Text(QStringLiteral("Beam"), Face(8.25, true), &w);
    auto* world = new QLabel;
    world->setPixmap(FilledPicture(517, 377, Qt::white));
    QMdiSubWindow* worldWindow = mdi->addSubWindow(world);
    worldWindow->setWindowTitle(QStringLiteral("World Grids"));
    worldWindow->hide();
    auto* label = new QLabel;
    label->setPixmap(FilledPicture(747, 411, QColor(0xa6, 0xce, 0xe9)));
    Text(QStringLiteral("WA"), Face(13.5, true), label)->move(100, 100);
    QMdiSubWindow* sub = mdi->addSubWindow(label);
    sub->setWindowTitle(QStringLiteral("US Grids"));
    QuitOnPaint quit;
    label->installEventFilter(&quit);
    sub->showMaximized();
    w.showMaximized();
    delete splash;
    QGuiApplication::restoreOverrideCursor();
    return QApplication::exec();
}
