/*
 * Builds the start-up window once, in the constructor: a frameless, fixed-size window that stays
 * on top, with a raised panel carrying the globe picture and two text labels. The picture and the
 * labels are children of the panel, so their places count from its corner. resizeEvent keeps the
 * panel as large as the window.
 */
#include "frmsplash.h"

#include "appstate/appstate.h"
#include "formservices/globepicture.h"
#include "platform/windowmanager.h"

#include "platform/fonts.h"
#include <QFrame>

#include <QLabel>
#include <QResizeEvent>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // At 15 twips per pixel, for example, 6630 by 3195 twips become 442 by 213 pixels.
    const int w = TwipsToPixelsX(6630);
    const int h = TwipsToPixelsY(3195);
    setFixedSize(w, h);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    m_panel = panel;

    m_image1 = new QLabel(panel);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(TwipsToPixelsX(195), TwipsToPixelsY(225), TwipsToPixelsX(3345),
                          TwipsToPixelsY(2715));
    m_image1->setScaledContents(true);
    // The picture is drawn for the label's size, so the geometry has to be set first.
    m_image1->setPixmap(DrawGlobePicture(m_image1->size(), devicePixelRatioF()));

    m_label1 = new QLabel(QStringLiteral("Tessarine"), panel);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(platform::FormFont(27.75, false));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->adjustSize();
    m_label1->move(TwipsToPixelsX(3120), TwipsToPixelsY(525));

    m_label4 = new QLabel(QStringLiteral("Version 1.2"), panel);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setFont(platform::FormFont(9.75, true));
    m_label4->adjustSize();
    m_label4->move(TwipsToPixelsX(5160), TwipsToPixelsY(1215));

    // Centred on the screen.
    move((platform::ScreenWidthTwips() / TwipsPerPixelX - w) / 2,
         (platform::ScreenHeightTwips() / TwipsPerPixelY - h) / 2);
}

void frmSplash::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt holds back the resize event of a hidden window until it is shown, so m_panel is set by
    // then.
    m_panel->setGeometry(rect());
}
