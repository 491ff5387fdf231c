#pragma once

#include "classicmouse.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace platform {

class BoxRaster;

// A user scale over a drawing area: (Left, Top) is the area's top-left corner
// and Width/Height its extent in user units; a negative height makes y grow
// upwards.
struct PictureScale {
    float ScaleLeft = 0.0F;
    float ScaleTop = 0.0F;
    float ScaleWidth = 1.0F;
    float ScaleHeight = 1.0F;
    QSize pixels{1, 1};

    QPointF ToPixels(float x, float y) const {
        return {(x - ScaleLeft) * pixels.width() / double(ScaleWidth),
                (y - ScaleTop) * pixels.height() / double(ScaleHeight)};
    }
    QPointF ToUnits(QPointF px) const {
        return {ScaleLeft + px.x() * double(ScaleWidth) / pixels.width(),
                ScaleTop + px.y() * double(ScaleHeight) / pixels.height()};
    }
    // A radius in user units measured along the x axis, in pixels.
    double RadiusPixels(float r) const { return r * pixels.width() / std::abs(double(ScaleWidth)); }
};

// The classic fill styles that matter here.
enum class FillStyle { Solid = 0, Transparent = 1, DiagonalCross = 7 };

// One drawing step in user units, with the settings that were current when it
// was made.
struct DrawOp {
    enum Kind { Line, Box, Circle } kind = Line;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Circle: centre (x1, y1), radius x2
    QColor color;
    int drawWidth = 1;
    FillStyle fill = FillStyle::Transparent;
    QColor fillColor;
};

// Draws one step on any painter whose origin is the drawing area's top-left.
void RenderDrawOp(QPainter& painter, const PictureScale& scale, const DrawOp& op);

// Two opposite corners of a box, in user units.
struct BoxCorners {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A picture box with a user scale and two layers: a persistent image (the
// picture plus whatever is drawn while AutoRedraw is on) and a transient
// overlay that the owner draws again on every paint, from its paint handler.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // The picture fixes the inner size; the border lies around it.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    const QImage& PersistentImage() const;
    // 0 no border, 2 a sunken 3-D border.
    void SetBorderWidth(int pixels);
    int BorderWidth() const { return m_border; }
    void SetBackColor(const QColor& c);

    void SetScale(float left, float top, float width, float height);
    PictureScale Scale() const;
    // Pointer position (widget pixels) in user units.
    QPointF ToUnits(QPointF widgetPos) const;

    // Drawing settings, as the classic control keeps them between calls.
    void SetAutoRedraw(bool persistent);
    bool AutoRedraw() const { return m_autoRedraw; }
    void SetDrawWidth(int w) { m_drawWidth = w; }
    int DrawWidth() const { return m_drawWidth; }
    void SetFillStyle(FillStyle s) { m_fillStyle = s; }
    FillStyle FillStyleValue() const { return m_fillStyle; }
    void SetFillColor(const QColor& c) { m_fillColor = c; }
    QColor FillColor() const { return m_fillColor; }

    void Line(float x1, float y1, float x2, float y2, const QColor& color);
    void Box(float x1, float y1, float x2, float y2, const QColor& color);
    // Many boxes with the same settings, each as Box draws it, in order, and
    // one repaint for all of them.
    void Boxes(const std::vector<BoxCorners>& boxes, const QColor& color);
    void Circle(float x, float y, float radius, const QColor& color);
    // Overlay: drops it (and repaints, outside a paint). AutoRedraw: back to
    // the bare picture.
    void Cls();

    const std::vector<DrawOp>& Overlay() const { return m_overlay; }
    // Called at every paint, after the overlay was dropped, to draw it again.
    void SetPaintHandler(std::function<void()> handler) { m_paintHandler = std::move(handler); }

signals:
    // Positions in user units; button 1 left, 2 right, 4 middle; shift 1 Shift.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Click();
    // The press was released away from the box: no Click follows.
    void ReleasedOutside();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawOp MakeOp(DrawOp::Kind kind, const QColor& color) const;
    void Draw(const DrawOp& op);
    void DrawPersistent(const DrawOp& op);
    void FitToPicture();
    void EndPersistentPainter() const;
    QRect InnerRect() const;

    QImage m_picture;
    QImage m_persistent;
    int m_border = 0;
    PictureScale m_scale;
    bool m_autoRedraw = false;
    mutable std::unique_ptr<QPainter> m_persistentPainter;
    // Draws most persistent boxes without the painter's slow stroker.
    std::unique_ptr<BoxRaster> m_raster;
    int m_drawWidth = 1;
    FillStyle m_fillStyle = FillStyle::Transparent;
    QColor m_fillColor = Qt::black;
    std::vector<DrawOp> m_overlay;
    std::function<void()> m_paintHandler;
    bool m_inPaint = false;
};

} // namespace platform
