#include "mainwindow/frmgrids.h"
#include "platform/fontwarmup.h"
#include "platform/qpaplatform.h"
#include "platform/qtdialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::FontConfigWarmUp fonts;
    platform::ChooseQpaPlatform();
    QApplication app(argc, argv);
    fonts.Join();
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));

    platform::QtDialogService dialogs;
    platform::SetDialogService(&dialogs);

    frmGrids frame;
    QObject::connect(&frame, &frmGrids::ProgramEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (!frame.Load())
        return 0;
    return QApplication::exec();
}
