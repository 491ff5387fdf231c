#include "frmprintlog.h"

#include "pagepictures.h"
#include "printsettings.h"
#include "progresspanel.h"
#include "trackingform.h"

#include "appstate/appstate.h"
#include "appstate/settingstable.h"
#include "formservices/centercontrol.h"
#include "formservices/picturebuttons.h"
#include "logdata/logstate.h"
#include "platform/errornumber.h"
#include "platform/fixeddialog.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/picturebutton.h"
#include "platform/printer.h"
#include "platform/windowmanager.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include <cmath>

namespace {

// Outer sizes in twips. At 15 twips per pixel the form is 339 pixels wide and, when ready, 265
// high.
constexpr int kFormWidth = 5085;
constexpr int kSearchHeight = 2300;
// Also serves as the mark of the ready state: SetFormHeight compares with it to decide what is
// visible, so the two heights must differ.
constexpr int kReadyHeight = 3975;
constexpr int kMaxCopies = 10;

// The frame last seen around the dialog: the best guess for the next one
// until the window manager has framed it.
QMargins g_lastFrame;

// A child takes its parent's font, so the dialog's font has to be set before this measures the
// text. The label is sized once; code that changes its text later must size it again, as ShowPort
// does.
QLabel* PlainLabel(const QString& text, const QString& name, int left, int top, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->adjustSize();
    label->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    return label;
}

QComboBox* DropDownList(const QString& name, const QRect& place, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setGeometry(place);
    return combo;
}

QRadioButton* Option(const QString& text, const QString& name, int left, int top, QWidget* parent) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->adjustSize();
    option->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    return option;
}

// Halves go to the even neighbour in the default rounding mode: 1 of 8 is 12.5 and gives 12, 3 of
// 8 is 37.5 and gives 38. `total` must not be zero; the callers ask only from inside loops that
// run up to it.
int WholePercent(int done, int total) {
    return static_cast<int>(std::nearbyint(static_cast<double>(done) / total * 100.0));
}

// Runs one step and drops only a platform::ErrorNumber; other exceptions pass through. A variable
// the step was to assign keeps its earlier value on failure, so callers give it a usable one
// first.
template <class Step> void Try(Step step) {
    try {
        step();
    } catch (const platform::ErrorNumber&) {
    }
}

} // namespace

frmPrintLog::frmPrintLog(const frmImage& store, QWidget* parent)
    : QDialog(parent, platform::FixedDialogFlags(platform::CloseBox::Hidden)), m_store(store),
      m_frame(g_lastFrame) {
    setObjectName(QStringLiteral("frmPrintLog"));
    setFont(platform::FormFont(8.25, true));
    setModal(true);

    // The "Printer" frame, covered by the search panel while the search runs.
    m_frame1 = new QGroupBox(QStringLiteral("Printer"), this);
    m_frame1->setObjectName(QStringLiteral("SSFrame1"));
    m_frame1->setGeometry(TwipsRect(165, 135, 4800, 1650));
    PlainLabel(QStringLiteral("Name:"), QStringLiteral("Label1"), 105, 315, m_frame1);
    m_printers =
        DropDownList(QStringLiteral("ComboPrinters"), TwipsRect(645, 300, 3885, 315), m_frame1);
    m_where =
        PlainLabel(QStringLiteral("Where:"), QStringLiteral("LabelWhere"), 105, 750, m_frame1);
    m_line1 = new QFrame(m_frame1);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    PlainLabel(QStringLiteral("Font:"), QStringLiteral("Label4"), 105, 1305, m_frame1);
    m_fonts = DropDownList(QStringLiteral("ComboFonts"), TwipsRect(645, 1245, 3885, 315), m_frame1);

    auto* frame3 = new QGroupBox(QStringLiteral("Paper Orientation"), this);
    m_frame3 = frame3;
    frame3->setObjectName(QStringLiteral("SSFrame3"));
    frame3->setGeometry(TwipsRect(165, 1920, 1740, 1110));
    m_orientation[0] = Option(QStringLiteral("Portrait"), QStringLiteral("SSOptionOrientation(0)"),
                              165, 345, frame3);
    m_orientation[1] = Option(QStringLiteral("Landscape"), QStringLiteral("SSOptionOrientation(1)"),
                              165, 705, frame3);
    m_orientation[0]->setChecked(true);
    m_image2 = new QLabel(frame3);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image1 = new QLabel(frame3);
    m_image1->setObjectName(QStringLiteral("Image1"));

    auto* frame2 = new QGroupBox(QStringLiteral("Paper Size"), this);
    frame2->setObjectName(QStringLiteral("SSFrame2"));
    frame2->setGeometry(TwipsRect(2010, 1920, 1830, 1110));
    m_paper[0] = Option(QStringLiteral("Letter (8 1/2 x 11)"), QStringLiteral("SSOptionPaper(0)"),
                        165, 345, frame2);
    m_paper[1] = Option(QStringLiteral("Legal (8 1/2 x 14)"), QStringLiteral("SSOptionPaper(1)"),
                        165, 705, frame2);
    m_paper[0]->setChecked(true);

    m_print = new platform::PictureButton(this);
    m_print->setObjectName(QStringLiteral("ImagePrint"));
    m_print->setGeometry(TwipsRect(3915, 1995, 990, 630));
    m_cancel = new platform::PictureButton(this);
    m_cancel->setObjectName(QStringLiteral("ImageCancel"));
    m_cancel->setGeometry(TwipsRect(3915, 2820, 990, 630));

    QLabel* copyLabel =
        PlainLabel(QStringLiteral("Copies"), QStringLiteral("CopyLabel"), 390, 3180, this);
    m_copies = new QLabel(QStringLiteral("1"), this);
    m_copies->setObjectName(QStringLiteral("LabelCopies"));
    m_copies->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_copies->setAlignment(Qt::AlignCenter);
    m_copies->setFont(platform::FormFont(9.75, false));
    m_copies->setAutoFillBackground(true);
    QPalette white = m_copies->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_copies->setPalette(white);
    m_copies->setGeometry(TwipsRect(1035, 3105, 480, 345));
    m_scrollCopies = new QScrollBar(Qt::Vertical, this);
    m_scrollCopies->setObjectName(QStringLiteral("VScrollCopies"));
    m_scrollCopies->setRange(-kMaxCopies, -1);
    m_scrollCopies->setSingleStep(1);
    m_scrollCopies->setPageStep(1);
    m_scrollCopies->setValue(-1);
    m_scrollCopies->setGeometry(TwipsRect(1530, 3105, 180, 345));
    connect(m_scrollCopies, &QScrollBar::valueChanged, this,
            [this] { m_copies->setText(QString::number(Copies())); });

    m_bands = DropDownList(QStringLiteral("ComboBands"), TwipsRect(2010, 3135, 1830, 315), this);
    // What only the ready dialog shows. The search height is meant to show
    // the search panel alone, but a window manager's title bar thinner than
    // the classic one leaves the tops of these inside the window.
    m_readyOnly = {frame3, frame2, m_print, m_cancel, copyLabel, m_copies, m_scrollCopies, m_bands};

    // The search panel lies over the "Printer" frame, last so it is on top.
    m_panel = new ProgressPanel(this);
    m_panel->setObjectName(QStringLiteral("SSPanelLooking"));
    m_panel->setGeometry(m_frame1->geometry());
    m_labelLoading = new QLabel(QStringLiteral("Searching for Printers"), m_panel);
    m_labelLoading->setObjectName(QStringLiteral("LabelLoading"));
    m_labelLoading->setFont(platform::FormFont(18, false));
    m_labelLoading->setAlignment(Qt::AlignCenter);
    m_labelLoading->setAttribute(Qt::WA_TranslucentBackground);
    QPalette black = m_labelLoading->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_labelLoading->setPalette(black);
    m_labelLoading->adjustSize();
    m_labelLoading->move(TwipsToPixelsX(570), TwipsToPixelsY(105));
    m_exit = new QPushButton(QStringLiteral("Cancel"), m_panel);
    m_exit->setObjectName(QStringLiteral("SSCommandExit"));
    m_exit->setAutoDefault(false);
    m_exit->setGeometry(TwipsRect(1965, 1125, 735, 330));
    connect(m_exit, &QPushButton::clicked, this, [this] { m_cancelSearch = true; });

    connect(m_printers, &QComboBox::currentIndexChanged, this, [this] { ComboPrinters_Click(); });

    // The controls have their font by now; a face or style that reaches the
    // options later lays the dialog out again.
    LayOutForFace();
    for (QRadioButton* option : m_orientation)
        option->installEventFilter(this);

    Load();
}

void frmPrintLog::Load() {
    m_cancelSearch = false;
    platform::SetBusyPointer(true);
    setWindowTitle(QStringLiteral("Print Tracking Log-") + LogTitle);
    SetFormHeight(kSearchHeight);
    UsePictureButton(m_cancel, m_store, QStringLiteral("ImageCancel"), [this] { Unload(); });
    UsePictureButton(m_print, m_store, QStringLiteral("ImagePrint"), [this] { Print(); });
    m_cancel->repaint();
    m_print->repaint();
    PlaceSeparator();
    CenterControl(*m_exit, *m_panel);
    update();
}

// Any height but kReadyHeight hides the ready-only controls. The height is kept because
// ApplyFormSize needs it again when the frame's margins become known.
void frmPrintLog::SetFormHeight(int twips) {
    m_heightTwips = twips;
    const bool ready = twips == kReadyHeight;
    for (QWidget* control : m_readyOnly)
        control->setVisible(ready);
    ApplyFormSize();
}

void frmPrintLog::ApplyFormSize() {
    // The form's width and heights are outer ones, title bar and borders
    // included; the inside is what the frame leaves, or what the controls
    // shown need where a thick frame or a wide face leaves too little.
    const QSize outer(TwipsToPixelsX(kFormWidth), TwipsToPixelsY(m_heightTwips));
    const QSize client = platform::FixedClientSize(*this, outer, m_frame);
    const QSize framed = client.grownBy(m_frame);
    setFixedSize(client);
    // Placed by its frame, as the window manager draws it once it is known.
    platform::SetNormalFrameRect(
        this, QRect(QPoint((platform::ScreenWidthTwips() / TwipsPerPixelX - framed.width()) / 2,
                           (platform::ScreenHeightTwips() / TwipsPerPixelY - framed.height()) / 2),
                    framed));
}

void frmPrintLog::SetFrameMargins(const QMargins& frame) {
    // This test ends a loop: a new size or place sends resize and move events, which lead through
    // NoteFrame back here with the same margins.
    if (frame == m_frame)
        return;
    m_frame = frame;
    ApplyFormSize();
}

void frmPrintLog::NoteFrame() {
    // The frame is known once the window manager has framed the window; until
    // then the last frame seen stands in for it.
    if (!isVisible())
        return;
    const QMargins frame = platform::FrameMargins(this);
    // Null margins tell nothing about a frame still to come, so the margins in use are kept.
    if (frame.isNull())
        return;
    g_lastFrame = frame;
    SetFrameMargins(frame);
}

void frmPrintLog::LayOutForFace() {
    // The design's places hold for the face it was drawn in; a wider face
    // moves a control right of a caption that would reach it, and grows a
    // frame, and the window, to what the measured texts need.
    constexpr int kGap = 2;
    const auto rightEdge = [](const QWidget* w) { return w->geometry().right() + 1; };

    // "Printer": the lists start right of the longer of their captions.
    int listLeft = TwipsToPixelsX(645);
    for (const char* name : {"Label1", "Label4"})
        if (auto* label = m_frame1->findChild<QLabel*>(QLatin1String(name))) {
            label->adjustSize();
            listLeft = std::max(listLeft, rightEdge(label) + kGap);
        }
    for (QComboBox* list : {m_printers, m_fonts})
        list->move(listLeft, list->y());

    // The paper frames side by side, each as wide as its captions need.
    m_frame3->resize(TwipsToPixelsX(1740), m_frame3->height());
    LayOutPagePictures();
    QWidget* frame2 = m_paper[0]->parentWidget();
    frame2->setGeometry(std::max(TwipsToPixelsX(2010), rightEdge(m_frame3) + TwipsToPixelsX(105)),
                        frame2->y(), TwipsToPixelsX(1830), frame2->height());
    // A caption may reach the frame's border, as the design's face does.
    for (QRadioButton* option : m_paper)
        frame2->resize(std::max(frame2->width(), platform::OptionCaptionRight(option) + 1),
                       frame2->height());
    m_bands->setGeometry(frame2->x(), m_bands->y(), frame2->width(), m_bands->height());

    // The copies count right of its caption, its arrows beside it.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("CopyLabel"))) {
        caption->adjustSize();
        m_copies->move(std::max(TwipsToPixelsX(1035), rightEdge(caption) + kGap), m_copies->y());
        m_scrollCopies->move(rightEdge(m_copies) + TwipsToPixelsX(15), m_scrollCopies->y());
    }

    // The picture buttons right of the paper size, the printer frame over
    // them all.
    const int buttonsLeft = std::max(TwipsToPixelsX(3915), rightEdge(frame2) + TwipsToPixelsX(75));
    for (QWidget* button : {static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_cancel)})
        button->move(buttonsLeft, button->y());
    const int frameRight = std::max({TwipsToPixelsX(165 + 4800),
                                     m_frame1->x() + rightEdge(m_printers) + TwipsToPixelsX(270),
                                     rightEdge(m_print) + TwipsToPixelsX(60)});
    m_frame1->resize(frameRight - m_frame1->x(), m_frame1->height());
    m_panel->setGeometry(m_frame1->geometry());
    PlaceSeparator();
    if (!m_port.isEmpty())
        FitWhere();
    CenterControl(*m_exit, *m_panel);
}

void frmPrintLog::PlaceSeparator() {
    const int lineLeft = TwipsToPixelsX(100);
    m_line1->setGeometry(lineLeft, TwipsToPixelsY(1080) - 1,
                         TwipsToPixelsX(m_frame1->width() * TwipsPerPixelX - 200) - lineLeft, 2);
}

void frmPrintLog::LayOutPagePictures() {
    // Each page picture stands right of its option's text, as the style draws
    // it in the option's own font, and the two keep clear of each other: sized
    // to what is left of the frame, upright beside "Portrait", on its side
    // beside "Landscape". A face too wide to leave a picture its smallest
    // size widens the frame.
    constexpr int kGap = 2;
    constexpr int kLargest = 32;
    constexpr int kSmallest = 16;
    const int upLeft =
        std::max(TwipsToPixelsX(1275), platform::OptionCaptionRight(m_orientation[0]) + kGap);
    const int sideLeft =
        std::max(TwipsToPixelsX(1245), platform::OptionCaptionRight(m_orientation[1]) + kGap);
    const int wanted = std::max(upLeft + kSmallest * 3 / 4, sideLeft + kSmallest) + kGap;
    const int grow = std::max(0, wanted - m_frame3->contentsRect().right());
    m_frame3->resize(m_frame3->width() + grow, m_frame3->height());
    const int inside = m_frame3->contentsRect().right() - kGap;
    // An option's own area ends where its picture begins.
    m_orientation[0]->resize(std::min(m_orientation[0]->width(), upLeft - m_orientation[0]->x()),
                             m_orientation[0]->height());
    m_orientation[1]->resize(std::min(m_orientation[1]->width(), sideLeft - m_orientation[1]->x()),
                             m_orientation[1]->height());
    // Below the frame's top line, where the contents begin; a taller
    // caption lowers it.
    const int upTop = std::max(TwipsToPixelsY(255), m_frame3->contentsRect().top() + 1);
    const int sideTop = TwipsToPixelsY(630);
    // The long side of each picture; the short side is three quarters of it.
    const int upLong = std::clamp(std::min(sideTop - kGap - upTop, (inside - upLeft) * 4 / 3),
                                  kSmallest, kLargest);
    const int sideLong = std::clamp(inside - sideLeft, kSmallest, kLargest);
    const auto place = [this](QLabel* image, bool landscape, int longSide, int left, int top) {
        image->setPixmap(DrawPagePicture(landscape, longSide, devicePixelRatioF()));
        image->adjustSize();
        image->move(left, top);
    };
    place(m_image2, false, upLong, upLeft, upTop);
    place(m_image1, true, sideLong, sideLeft, sideTop);
}

bool frmPrintLog::eventFilter(QObject* watched, QEvent* event) {
    const bool option = watched == m_orientation[0] || watched == m_orientation[1];
    if (option && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) &&
        !m_layoutPending) {
        // Once the options have taken the change in, both of them.
        m_layoutPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_layoutPending = false;
                LayOutForFace();
                if (m_activated)
                    CentreLoadingLabel();
                ApplyFormSize();
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// The label must be sized to its text before it is centred, so this is called after each change of
// text.
void frmPrintLog::CentreLoadingLabel() {
    m_labelLoading->adjustSize();
    CenterControl(*m_labelLoading, *m_panel);
}

void frmPrintLog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    NoteFrame();
}

void frmPrintLog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    NoteFrame();
}

void frmPrintLog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    NoteFrame();
    // Queued, so that the show completes before the long search starts. A second show before the
    // queued call has run may queue another, which Activate turns away.
    if (!m_activated)
        QMetaObject::invokeMethod(this, &frmPrintLog::Activate, Qt::QueuedConnection);
}

// Two flags can stop the search: the panel's Cancel button sets one, done() the other. On true the
// dialog is closed, and the caller must return at once.
bool frmPrintLog::StopSearchIfCancelled() {
    if (!m_cancelSearch && !m_unloaded)
        return false;
    platform::SetBusyPointer(false);
    Unload();
    return true;
}

void frmPrintLog::Activate() {
    if (m_activated)
        return;
    m_activated = true;
    platform::PrinterService& service = platform::Printers();
    CentreLoadingLabel();

    // Printers may have been added or removed since the last opening.
    Try([&] { service.Reload(); });
    const int count = service.Count();
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        // Listing by code is not a choice: the current printer stays.
        Try([&] {
            const QString name = service.DeviceName(i);
            const QSignalBlocker quiet(m_printers);
            m_printers->addItem(name);
        });
        ++listed;
        m_panel->SetFloodPercent(WholePercent(listed, count));
        platform::DoEvents();
        if (StopSearchIfCancelled())
            return;
    }

    try {
        platform::Printer* current = service.Current();
        if (current == nullptr)
            throw platform::ErrorNumber(platform::Err::InvalidCall);
        const int index = m_printers->findText(current->DeviceName(), Qt::MatchExactly);
        if (index < 0)
            throw platform::ErrorNumber(platform::Err::InvalidCall);
        SelectPrinterItem(index);
    } catch (const platform::ErrorNumber&) {
        SelectPrinterItem(0);
    }
    try {
        ShowPort();
    } catch (const platform::ErrorNumber&) {
        SelectPrinterItem(0);
    }

    m_panel->SetFloodPercent(0);
    m_labelLoading->setText(QStringLiteral("Searching For Fonts"));
    CentreLoadingLabel();
    if (platform::Printer* printer = service.Current()) {
        int fontCount = 0;
        Try([&] { fontCount = printer->FontCount(); });
        for (int i = 0; i < fontCount; ++i) {
            m_panel->SetFloodPercent(WholePercent(i, fontCount));
            Try([&] { AddSortedFont(printer->Fonts(i)); });
            platform::DoEvents();
            if (StopSearchIfCancelled())
                return;
        }
    }
    SelectStoredFont();

    m_panel->hide();
    FillBands();
    SetFormHeight(kReadyHeight);
    platform::SetBusyPointer(false);
    if (platform::Printer* printer = service.Current())
        ResetPrinter(*printer);
}

// An index outside the list is ignored, so the fallback to 0 does nothing when no printer was
// listed. The handler is called by hand because Qt does not signal when the index is already
// current.
void frmPrintLog::SelectPrinterItem(int index) {
    if (index < 0 || index >= m_printers->count())
        return;
    {
        const QSignalBlocker quiet(m_printers);
        m_printers->setCurrentIndex(index);
    }
    ComboPrinters_Click();
}

// Searches by name, as list and service positions can differ: if the name of printer 1 failed,
// item 1 is printer 2. Of equal names the first one wins.
void frmPrintLog::ComboPrinters_Click() {
    platform::PrinterService& service = platform::Printers();
    const QString chosen = m_printers->currentText();
    for (int i = 0; i < service.Count(); ++i) {
        bool same = false;
        Try([&] { same = service.DeviceName(i) == chosen; });
        if (same) {
            Try([&] { service.SetCurrent(i); });
            break;
        }
    }
    Try([&] { ShowPort(); });
}

void frmPrintLog::ShowPort() {
    platform::Printer* current = platform::Printers().Current();
    if (current == nullptr)
        throw platform::ErrorNumber(platform::Err::InvalidCall);
    m_port = current->Port();
    FitWhere();
}

void frmPrintLog::FitWhere() {
    // A device URI can be far longer than a port name (dnssd:// queues):
    // the label ends where the separator below it ends.
    const QString caption = QStringLiteral("Where: ");
    const QFontMetrics metrics(m_where->font());
    const int room = m_line1->geometry().right() + 1 - m_where->x();
    m_where->setText(caption + metrics.elidedText(m_port, Qt::ElideMiddle,
                                                  room - metrics.horizontalAdvance(caption)));
    m_where->adjustSize();
}

void frmPrintLog::AddSortedFont(const QString& name) {
    int at = 0;
    // Equal names are passed over, so a duplicate lands after the one already there; case is
    // ignored, and the list stays sorted after each insertion.
    while (at < m_fonts->count() && m_fonts->itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    m_fonts->insertItem(at, name);
}

void frmPrintLog::SelectStoredFont() {
    // The stored name is never repaired here: a name the printer lacks leaves
    // the first font selected, and the next Print stores that one.
    const QString stored = Settings::Read(Settings::PrefsFont);
    // MatchFixedString compares the whole name without regard to case.
    int index = m_fonts->findText(stored, Qt::MatchFixedString);
    // Earlier lists named some families with their foundry, and a name
    // stored from those still means the family.
    if (index < 0)
        index = m_fonts->findText(platform::PlainFamilyName(stored), Qt::MatchFixedString);
    // Set even for the first font, because the current item is otherwise the font inserted first,
    // moved along by later insertions. With no fonts, -1 leaves the text empty and Print skips the
    // font.
    m_fonts->setCurrentIndex(index >= 0 ? index : (m_fonts->count() > 0 ? 0 : -1));
}

// The position is the band number, with 0 for all bands, and Print passes it on unchanged; a new
// entry in front would shift every band.
void frmPrintLog::FillBands() {
    m_bands->clear();
    m_bands->addItem(QStringLiteral("All Bands"));
    for (int k = 1; k <= BandCount; ++k)
        m_bands->addItem(BandNames[static_cast<std::size_t>(k)]);
    m_bands->setCurrentIndex(0);
}

int16_t frmPrintLog::Copies() const {
    return static_cast<int16_t>(-m_scrollCopies->value());
}

void frmPrintLog::Print() {
    platform::SetBusyPointer(true);
    platform::Printer* printer = platform::Printers().Current();
    bool started = true;
    if (printer != nullptr) {
        // The port may have changed since it was shown (the PDF printer's
        // folder follows the documents folder): show where this print goes.
        Try([&] { ShowPort(); });
        Try([&] { printer->SetCopies(1); });
        Try([&] {
            printer->SetOrientation(m_orientation[0]->isChecked()
                                        ? platform::PrinterValue::Portrait
                                        : platform::PrinterValue::Landscape);
        });
        Try([&] {
            printer->SetPaperSize(m_paper[0]->isChecked() ? platform::PrinterValue::PaperLetter
                                                          : platform::PrinterValue::PaperLegal);
        });
        // With no font listed there is nothing to apply or to store; the
        // printer keeps its starting face.
        const QString font = m_fonts->currentText();
        if (!font.isEmpty()) {
            Try([&] { printer->SetFontName(font); });
            Settings::Write(Settings::PrefsFont, font);
        }
        SetPrintMargins(*printer);
        try {
            PrintGridLog(*printer, Copies(), static_cast<int16_t>(m_bands->currentIndex()));
        } catch (const platform::ErrorNumber&) {
            // A job that could not even start has printed nothing, which the
            // user must hear of; one cut short is ended, so the pages already
            // sent stay sent and the next Print starts afresh.
            started = printer->JobOpen();
            Try([&] { printer->EndDoc(); });
        }
    }
    platform::DoEvents();
    platform::SetBusyPointer(false);
    if (!started)
        ReportNotPrinted(*printer);
}

void frmPrintLog::ReportNotPrinted(const platform::Printer& printer) {
    QString text = QStringLiteral("Unable to print on ");
    Try([&] { text += printer.DeviceName(); });
    Try([&] { text += platform::CrLf + QStringLiteral("Where: ") + printer.Port(); });
    platform::MsgBox(text, QStringLiteral("Print Tracking Log"),
                     platform::MsgStyle::OkOnly + platform::MsgStyle::Exclamation);
}

void frmPrintLog::keyPressEvent(QKeyEvent* event) {
    // No key closes the dialog; only its Cancel buttons do.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// reject() leads to done(), which sets the flag, so a repeated call does nothing.
void frmPrintLog::Unload() {
    if (!m_unloaded)
        reject();
}

// Accepting, rejecting and closing a visible dialog all pass through here, which makes it the one
// place to raise the flag the search tests.
void frmPrintLog::done(int result) {
    // Closing by the window manager during the search stops the search too.
    m_unloaded = true;
    QDialog::done(result);
}
