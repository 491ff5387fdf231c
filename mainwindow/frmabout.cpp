/*
 * Lays out a small modal box from positions in twips, converted to pixels, and centres it on the
 * screen. The version line is put together from what Qt reports about the running system. The OK
 * picture, Enter and Esc lead to Unload, which accepts the dialog and so reaches done, where the
 * busy pointer is put back.
 */
#include "frmabout.h"

#include "appstate/appstate.h"
#include "formservices/centercontrol.h"
#include "formservices/globepicture.h"
#include "formservices/picturebuttons.h"
#include "platform/fixeddialog.h"
#include "platform/picturebutton.h"
#include "platform/windowmanager.h"

#include "platform/fonts.h"
#include <QKeyEvent>

#include <QLabel>
#include <QSysInfo>

namespace {

QLabel* TextLabel(const QString& text, double points, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(platform::FormFont(points, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The font has to be set before this, because adjustSize fits the label to the text as it
    // measures at that moment.
    label->adjustSize();
    return label;
}

// The system's name as users know it: "Linux", "Darwin" shows as "macOS".
QString SystemName() {
    const QString product = QSysInfo::productType();
    if (product == QLatin1String("windows"))
        return QStringLiteral("Windows");
    if (product == QLatin1String("macos") || product == QLatin1String("osx"))
        return QStringLiteral("macOS");
    // On Linux the product type names the distribution, such as "ubuntu", so neither test above
    // matches and the kernel type "linux" becomes "Linux".
    QString kernel = QSysInfo::kernelType();
    // An empty name has no first letter to raise below; VersionText then leaves out the "for"
    // part.
    if (kernel.isEmpty() || kernel == QLatin1String("unknown"))
        return {};
    if (kernel == QLatin1String("freebsd"))
        return QStringLiteral("FreeBSD");
    kernel[0] = kernel[0].toUpper();
    return kernel;
}

} // namespace

QString frmAbout::VersionText() {
    const QString system = SystemName();
    return system.isEmpty() ? QStringLiteral("Version 1.2")
                            : QStringLiteral("Version 1.2 for %1").arg(system);
}

frmAbout::frmAbout(const frmImage& store, QWidget* parent)
    : QDialog(parent, platform::FixedDialogFlags(platform::CloseBox::Hidden)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tessarine"));
    setFont(platform::FormFont(8.25, true));
    setModal(true);
    const int width = TwipsToPixelsX(4920);
    setFixedSize(width, TwipsToPixelsY(2370));

    m_title = TextLabel(QStringLiteral("Tessarine"), 18, QStringLiteral("Label1(0)"), this);
    m_title->move(TwipsToPixelsX(285), TwipsToPixelsY(60));
    m_version = TextLabel(VersionText(), 9.75, QStringLiteral("Label1(1)"), this);
    m_version->move(TwipsToPixelsX(285), TwipsToPixelsY(555));

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("ImageLogo"));
    m_logo->setGeometry(TwipsToPixelsX(4050), TwipsToPixelsY(240), TwipsToPixelsX(540),
                        TwipsToPixelsY(540));
    m_logo->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_logo->setLineWidth(1);
    m_logo->setAlignment(Qt::AlignCenter);
    // contentsRect leaves out the one-pixel frame, so the geometry and the frame must be set
    // before the picture is drawn to that size.
    m_logo->setPixmap(DrawGlobePicture(m_logo->contentsRect().size(), devicePixelRatioF()));

    // Two pixels of black from the left edge across the whole box.
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("Line1"));
    m_line->setAutoFillBackground(true);
    QPalette linePalette = m_line->palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    m_line->setPalette(linePalette);
    m_line->setGeometry(0, TwipsToPixelsY(1395) - 1, width, 2);

    m_ok = new platform::PictureButton(this);
    m_ok->setObjectName(QStringLiteral("ImageOK"));
    m_ok->SetBorder(true);
    m_ok->setGeometry(0, TwipsToPixelsY(1590), TwipsToPixelsX(960), TwipsToPixelsY(600));
    CenterControl(*m_ok, *this);
    UsePictureButton(m_ok, store, QStringLiteral("ImageOK"), [this] { Unload(); });

    // At 15 twips a pixel the box is 4920 / 15 = 328 pixels wide, so on a screen 1920 pixels wide
    // its left edge is (1920 - 328) / 2 = 796.
    move((platform::ScreenWidthTwips() / TwipsPerPixelX - width) / 2,
         (platform::ScreenHeightTwips() / TwipsPerPixelY - height()) / 2);
    // Help > About set the hourglass before loading the box.
    platform::SetBusyPointer(false);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        Unload();
        return;
    default:
        // Other keys stop here instead of travelling on to the parent.
        event->accept();
    }
}

void frmAbout::Unload() {
    platform::SetBusyPointer(true);
    // accept() calls the virtual done, which takes the busy pointer off again.
    accept();
}

// Qt's reject() ends here as well, so the pointer is also restored when the dialog is dismissed
// without Unload.
void frmAbout::done(int result) {
    QDialog::done(result);
    platform::SetBusyPointer(false);
}
