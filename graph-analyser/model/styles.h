#pragma once
// Style records of vertices, arcs and text labels, and the free text label record. Data only: the
// window layer draws them. Colours are 24-bit RGB with red in the low byte.

#include "model/stamped_text.h"

#include <QPoint>
#include <QString>

#include <cstdint>

namespace tavmap {

// Pen style codes as the settings file stores them; brush style 0 is a solid fill.
inline constexpr std::uint8_t kPenSolid = 0;
inline constexpr std::uint8_t kPenDash = 1;
inline constexpr std::uint8_t kBrushSolid = 0;

// Font style bits kept in TTitle::Style.
inline constexpr std::uint8_t kFontBold = 1;
inline constexpr std::uint8_t kFontItalic = 2;
inline constexpr std::uint8_t kFontUnderline = 4;
inline constexpr std::uint8_t kFontStrikeOut = 8;

// A vertex style; position, radius and caption are set just before each drawing.
struct TGrafPoint {
    int X = 0, Y = 0, Radius = 0;
    int BrushColor = 0, PenColor = 0, FontColor = 0, PenWidth = 0;
    std::uint8_t PenStyle = 0, BrushStyle = 0;
    QString Caption;

    void SetPoint(int x, int y, const QString &caption, int radius);
    // True when (x, y) lies within Radius + PenWidth of the centre.
    bool Contains(int x, int y) const;
    void Assign(const TGrafPoint &other) { *this = other; }
    bool operator==(const TGrafPoint &) const = default;
};

// An arc style; the geometry is set before each drawing.
struct TDuga {
    int PenColor = 0, FontColor = 0, PenWidth = 0;
    std::uint8_t PenStyle = 0;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, EndRadius = 0, LabelX = 0, LabelY = 0, Weight = 0;
    std::uint8_t Arrowhead = 0;  // 2: arrowhead at the head
    std::uint8_t ShowWeight = 0; // the document's weighted flag

    void SetArc(int x1, int y1, int x2, int y2, int labelX, int labelY, int endRadius, int weight,
                std::uint8_t arrowhead, std::uint8_t showWeight);
    // The screen point of the curve at chord-frame x, or at the projection of (x, y) onto the chord
    // when project is set; rounded, not limited to a picture (arc_geometry.cpp).
    QPoint CurvePoint(bool project, int x, int y) const;
    // True when (x, y) lies within PenWidth of the curve, strictly between the ends' x.
    bool Contains(int x, int y) const;
    void Assign(const TDuga &other) { *this = other; }
    bool operator==(const TDuga &) const = default;
};

// A text style: font size in points, colours, font style bits and face.
struct TTitle {
    int Size = 0, Color = 0, BackColor = 0;
    std::uint8_t Style = 0;
    QString FontName;

    void Assign(const TTitle &other) { *this = other; }
    bool Equals(const TTitle &other) const { return *this == other; }
    bool operator==(const TTitle &) const = default;
};

// A free text label: top-left corner, its size in the normal and the active label font (measured
// when added), selection and text. The text carries a stamp that copies share.
struct TSeeText {
    int X = 0, Y = 0, Width = 0, Height = 0, ActiveWidth = 0, ActiveHeight = 0;
    std::uint8_t Selected = 0;
    StampedText Text;

    bool operator==(const TSeeText &) const = default;
};

// Copies every field of a label, its text stamp included.
void CopyTextLabel(TSeeText &target, const TSeeText &source);

} // namespace tavmap
