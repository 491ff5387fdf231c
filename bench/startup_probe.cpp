// A whole process from its start to the first painted map, for timing from
// outside (hyperfine): `startup_probe tessarine` or `startup_probe empty`
// (an empty main window painted once, the yardstick).
#include "mainwindow/frmgrids.h"

#include "maps/frmusgrid.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Ends the process at the first paint of the watched widget.
class QuitOnPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

class YesDialogs final : public platform::DialogService {
public:
    int MsgBox(const QString&, const QString&, int) override { return platform::MsgResult::Yes; }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitOnPaint quit;
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    if (empty) {
        QMainWindow w;
        w.resize(640, 411);
        w.installEventFilter(&quit);
        w.show();
        return QApplication::exec();
    }
    QTemporaryDir dir;
    platform::UseSettingsFile(dir.filePath(QStringLiteral("Tessarine.ini")));
    YesDialogs dialogs;
    platform::SetDialogService(&dialogs);
    frmGrids frame;
    if (!frame.Load())
        return 1;
    frame.USGrid()->Picture2()->installEventFilter(&quit);
    return QApplication::exec();
}
