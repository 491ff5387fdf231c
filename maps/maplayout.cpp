/*
 * Turns a window's inner size, the map box's size and the old scroll bars into control rectangles,
 * bar ranges and bar values. Both axes go the same way: choose the viewport's extent, centre the
 * group if the whole box fits with room to spare, then place the other controls from the
 * viewport's position. The scroll fraction is taken from the old bars first and applied to the new
 * ranges last.
 */
#include "maplayout.h"

#include <cmath>

namespace {

constexpr int SideRoom = 625; // margins, gap and vertical bar beside the viewport
// 6195 - 625 = 5570, so the viewport's width does not jump where it stops following the window.
// For the height, 1500 - 1185 = 315 does the same.
constexpr int MinWidthFollow = 6195;
constexpr int NarrowViewport = 5570;
constexpr int LeftMargin = 125;
constexpr int TextLongOffset = 2285;
constexpr int TextLatWidth = 1785;
constexpr int TextGridWidth = 1000;
constexpr int ReadoutHeight = 285;
constexpr int BarThickness = 250;
constexpr int LabelHeight = 280;
constexpr int UpDownRoom = 1185; // rows, gaps and margins above and below the viewport
constexpr int MinHeightFollow = 1500;
constexpr int LowViewport = 315;
constexpr int TopMargin = 100;
constexpr int ViewportOffset = 385;
constexpr int HBarOffset = 485;
constexpr int LabelsOffset = 785;

// Whole twips, halves to the even neighbour.
int Twips(double v) {
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

MapLayout ComputeMapLayout(const MapLayoutInput& in) {
    MapLayout out;
    out.scrollFraction = in.scrollFraction;
    // A bar at Max 0 keeps its fraction, so a map scrolled to one side comes
    // back there when the window shrinks again.
    if (in.hMax != 0)
        out.scrollFraction[0] = static_cast<float>(in.hValue) / static_cast<float>(in.hMax);
    if (in.vMax != 0)
        out.scrollFraction[1] = static_cast<float>(in.vValue) / static_cast<float>(in.vMax);

    const int W = Twips(in.innerWidth);
    const int H = Twips(in.innerHeight);
    const int boxW = in.twipsPerPixelX * in.boxWidthPixels;
    const int boxH = in.twipsPerPixelY * in.boxHeightPixels;

    int VW = NarrowViewport;
    if (W > MinWidthFollow)
        VW = W - SideRoom > boxW ? boxW : W - SideRoom;
    // With a box 9000 twips wide, W = 12000 gives a 9000-twip viewport and L = Twips(1187.5) + 125
    // = 1313. W = 6625 gives a 6000-twip viewport and L = 125.
    const int L =
        W > boxW + SideRoom ? Twips((W - boxW - SideRoom) / 2.0) + LeftMargin : LeftMargin;
    const int half = Twips(VW / 2.0);

    out.picture1.left = L;
    out.picture1.width = VW;
    out.textLat = {L, 0, TextLatWidth, ReadoutHeight};
    out.textLong = {L + TextLongOffset, 0, TextLatWidth, ReadoutHeight};
    out.textGrid = {L + VW - TextGridWidth, 0, TextGridWidth, ReadoutHeight};
    out.vScroll.left = L + VW + LeftMargin;
    out.vScroll.width = BarThickness;
    out.hScroll = {L, 0, VW, BarThickness};
    out.labelOrigin = {L, 0, half, LabelHeight};
    out.labelDest = {L + half, 0, half, LabelHeight};

    int VH = LowViewport;
    if (H > MinHeightFollow)
        VH = H - UpDownRoom > boxH ? boxH : H - UpDownRoom;
    const int T =
        H > boxH + UpDownRoom ? Twips((H - boxH - UpDownRoom) / 2.0) + TopMargin : TopMargin;

    out.textLat.top = out.textLong.top = out.textGrid.top = T;
    out.picture1.top = T + ViewportOffset;
    out.picture1.height = VH;
    out.vScroll.top = T + ViewportOffset;
    out.vScroll.height = VH;
    out.hScroll.top = T + VH + HBarOffset;
    out.labelOrigin.top = out.labelDest.top = T + VH + LabelsOffset;

    out.hMax = boxW - VW;
    out.vMax = boxH - VH;
    // In a box 9000 twips wide, a fraction of 0.5 becomes 1500 when the viewport is 6000 wide and
    // 1000 when it is 7000.
    out.hValue = Twips(out.scrollFraction[0] * static_cast<float>(out.hMax));
    out.vValue = Twips(out.scrollFraction[1] * static_cast<float>(out.vMax));
    out.vEnabled = boxH > VH;
    out.hEnabled = boxW > VW;
    return out;
}

// For a box wider than 5570 and taller than 315 twips, ComputeMapLayout at exactly this size gives
// both bars a maximum of 0 and disables them.
TwipSize WholeMapInnerSize(int boxWidthPixels, int boxHeightPixels, int twipsPerPixelX,
                           int twipsPerPixelY) {
    return {twipsPerPixelX * boxWidthPixels + SideRoom,
            twipsPerPixelY * boxHeightPixels + UpDownRoom};
}
