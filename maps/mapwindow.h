#pragma once

#include "maphost.h"
#include "maplayout.h"

#include "engine/greatcircleclass.h"
#include "platform/picturebox.h"
#include "platform/windowmanager.h"

#include <QColor>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QScrollBar;

// What tells the two map windows apart.
struct MapTraits {
    QString formName;      // "frmUSGrid"
    QString caption;       // "US Grids"
    QString mapName;       // CurrentMap's value: "US" or "World"
    QString picturePath;   // Qt resource of the map picture
    QString picturePath2x; // the same drawn at twice the size
    QSize picturePixels;
    int boxBorderPixels = 0; // the map box's border around the picture
    float scaleLeft = 0, scaleTop = 0, scaleWidth = 1, scaleHeight = 1;
    QSize viewportDesignTwips;
    int16_t dotRadius = 0;
    int16_t ringRadius = 0;
    // The find marker; its label starts where the ring ends.
    int16_t findDotRadius = 0;
    int16_t findRingRadius = 0;
    QColor boxBackground;
    QColor viewportBackground; // invalid: the window's own
    QString ownMenuItem;       // "mnuUs"
    QString otherMenuItem;     // "mnuWorld"
    bool enablesLabelMenus = false;
    // World: moving over the end labels empties the read-out.
    bool endLabelsClearReadout = false;
};

// The shared body of the two map windows: a map picture in a scrollable
// viewport, the pointer read-out above it, the path's end labels below it,
// the layout, scrolling, activation and unloading. It lives in a subwindow of
// the host's MDI area, which owns it.
class MapWindow : public QWidget {
    Q_OBJECT
public:
    MapWindow(MapHost& host, MapTraits traits);
    ~MapWindow() override;

    // The window's load handling; throws platform::ErrorNumber (53 for a
    // missing picture).
    void Load();
    void HideControls(bool Visibility);
    // Marks the centre that GridConverter holds with a dot, a ring and a label
    // showing GridSquare; the caller converted the locator first.
    void PaintFindGrid(const QString& GridSquare);

    QMdiSubWindow* SubWindow() const { return m_sub; }
    MapHost& Host() const { return m_host; }
    const MapTraits& Traits() const { return m_traits; }

    QFrame* Picture1() const { return m_picture1; }
    platform::PictureBox* Picture2() const { return m_picture2; }
    QLabel* lblFindGrid() const { return m_lblFindGrid; }
    QScrollBar* HScroll1() const { return m_hscroll; }
    QScrollBar* VScroll1() const { return m_vscroll; }
    QLabel* TextLat() const { return m_textLat; }
    QLabel* TextLong() const { return m_textLong; }
    QLabel* TextGrid() const { return m_textGrid; }
    QLabel* LabelOrigin() const { return m_labelOrigin; }
    QLabel* LabelDest() const { return m_labelDest; }

    // Per-window variables (map units where they are positions).
    int16_t LastButton = 0;
    float PointerLat = 0.0F;
    float PointerLong = 0.0F;
    float MapOriginLat = 0.0F;
    float MapOriginLong = 0.0F;
    float MapDestLat = 0.0F;
    float MapDestLong = 0.0F;
    std::array<float, 2> ScrollFraction{0.0F, 0.0F};

    // This map's overlay state and circle.
    virtual int16_t& MapState() const = 0;
    virtual std::shared_ptr<GreatCircleClass>& CircleSlot() const = 0;

    // The layout of the window's present size (its Resize handling).
    void Layout();

    // The size that shows the whole map with the controls around it: the
    // window's size out of the maximised state, until the user gives another.
    QSize sizeHint() const override;

protected:
    // The load steps after the picture is in.
    virtual void LoadSteps() = 0;
    // Steps shared by USInitialize and WorldInitialize.
    void Initialize();
    // The map's menu items that unloading changes, beyond the common ones.
    virtual void UnloadMenus() = 0;
    // The overlay again, at every paint of the map box.
    virtual void RepaintOverlay();
    // Whether the find marker's centre (PointerLat, PointerLong) can be shown;
    // a map that refuses it tells the user.
    virtual bool FindCentreOnMap(const QString& GridSquare);
    // True while the map box is being painted: no modal box may open then.
    bool InRepaint() const { return m_inRepaint; }

    void ShowPositionReadout(float lat, float lon);
    void ClearPositionReadout();
    // A double-click pick with LastButton: the path is drawn again.
    void Pick(bool waitCursor);
    void DrawOwnGreatCircle();
    // Maximised state, without showing a window that is hidden.
    void Maximize();
    // Keeps the window, out of the maximised state, inside the frame's area.
    void FitInArea();
    QAction* Item(const QString& name) const;

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Unload();
    void ScrollTo();

    MapHost& m_host;
    MapTraits m_traits;
    QPointer<QMdiSubWindow> m_sub;
    QFrame* m_picture1 = nullptr;
    QWidget* m_viewportClient = nullptr;
    platform::PictureBox* m_picture2 = nullptr;
    QLabel* m_lblFindGrid = nullptr;
    QScrollBar* m_hscroll = nullptr;
    QScrollBar* m_vscroll = nullptr;
    QLabel* m_textLat = nullptr;
    QLabel* m_textLong = nullptr;
    QLabel* m_textGrid = nullptr;
    QLabel* m_labelOrigin = nullptr;
    QLabel* m_labelDest = nullptr;
    bool m_unloaded = false;
    bool m_inRepaint = false;
};
