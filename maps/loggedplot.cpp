#include "loggedplot.h"

#include "frmusgrid.h"
#include "mapstate.h"
#include "mapwindow.h"

#include "appstate/appstate.h"
#include "appstate/preferences.h"
#include "logdata/logstate.h"
#include "platform/color.h"
#include "platform/picturebox.h"

#include <algorithm>
#include <vector>

namespace {

// A box covers nine tenths of its 2 x 1 degree square from the south-west
// corner, so that neighbouring boxes never touch.
constexpr float BoxWidth = 180.0F;
constexpr float BoxHeight = 90.0F;

platform::PictureBox* USPicture() {
    if (CurrentMap != QLatin1String("US"))
        return nullptr;
    frmUSGrid* us = USGridForm();
    return us != nullptr ? us->Picture2() : nullptr;
}

// Drawing goes to the persistent image for the life of the object, and back
// to the overlay however the drawing ends.
class PersistentDrawing {
public:
    explicit PersistentDrawing(platform::PictureBox& pic) : m_pic(pic) {
        m_pic.SetAutoRedraw(true);
    }
    ~PersistentDrawing() { m_pic.SetAutoRedraw(false); }
    PersistentDrawing(const PersistentDrawing&) = delete;
    PersistentDrawing& operator=(const PersistentDrawing&) = delete;

private:
    platform::PictureBox& m_pic;
};

// The changed image is shown at once with the overlay on top, so that no
// repaint is left over for a dialog that follows while the log is rebuilt.
// Meanwhile the repaint waits for the rebuilding's end.
void ShowPlot(platform::PictureBox& pic) {
    if (!LogUpdating)
        pic.repaint();
}

} // namespace

void PlotLoggedGrids() {
    const platform::BusyPointer busy;
    platform::PictureBox* pic = USPicture();
    if (pic == nullptr)
        return;
    const int16_t band = CurrentBand;
    const int16_t mode = PlotMode;
    const QColor worked = platform::FromBgr(WorkedColor);
    {
        const PersistentDrawing persistent(*pic);
        pic->SetFillStyle(platform::FillStyle::DiagonalCross);
        pic->SetFillColor(worked);
        pic->Cls();
        pic->SetDrawWidth(2);
        // A band outside the status table ends the plot before the first box.
        if (band >= 0 && band <= MaxBands) {
            // int: a log holds up to 32,767 entries.
            const int count = std::min<int>(GridCount, GridEntries.count());
            std::vector<platform::BoxCorners> boxes;
            boxes.reserve(static_cast<std::size_t>(count));
            for (int i = 1; i <= count; ++i) {
                const GridEntry& e = GridEntries[i];
                // Statuses other than 0, 1 and 2 (files from elsewhere) match neither.
                const int16_t s = e.BandStatus[static_cast<std::size_t>(band)];
                if (s == mode || s == BandStatusValue::Verified)
                    boxes.push_back({e.SquareLong, e.SquareLat, e.SquareLong + BoxWidth,
                                     e.SquareLat + BoxHeight});
            }
            pic->Boxes(boxes, worked);
        }
        pic->SetFillStyle(platform::FillStyle::Transparent);
        pic->SetFillColor(Qt::black);
        pic->SetDrawWidth(1);
    }
    ShowPlot(*pic);
}

void ClearUSPlot() {
    platform::PictureBox* pic = USPicture();
    if (pic == nullptr)
        return;
    {
        const PersistentDrawing persistent(*pic);
        pic->Cls();
    }
    ShowPlot(*pic);
}

void EndLogUpdating() {
    LogUpdating = false;
    if (frmUSGrid* us = USGridForm())
        us->ShowHeldOverlay();
}
