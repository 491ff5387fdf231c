// A whole process from its start to the first painted North America map, for
// timing from outside (hyperfine) against startup_yardstick. Starts with an
// empty settings store, as on a first start.
#include "mainwindow/frmgrids.h"

#include "maps/frmusgrid.h"
#include "platform/fontwarmup.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "startup_quitonpaint.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

class YesDialogs final : public platform::DialogService {
public:
    int MsgBox(const QString&, const QString&, int) override { return platform::MsgResult::Yes; }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
};

} // namespace

int main(int argc, char** argv) {
    platform::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.Join();
    QTemporaryDir dir;
    QuitOnPaint quit([&dir] { dir.remove(); });
    platform::UseSettingsFile(dir.filePath(QStringLiteral("Tessarine.ini")));
    YesDialogs dialogs;
    platform::SetDialogService(&dialogs);
    frmGrids frame;
    if (!frame.Load())
        return 1;
    frame.USGrid()->Picture2()->installEventFilter(&quit);
    return QApplication::exec();
}
