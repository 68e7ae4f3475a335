#pragma once
// The view-settings dialog: colours of normal and active vertices, arcs and text labels, the vertex
// size, the arc width and the two label fonts, edited on working copies of the document's styles
// with a sample graph redrawn after every change. Only Save hands the copies back.

#include "model/styles.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace tavmap {

// A round colour swatch; a click opens the colour dialog on its colour.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);
    int Color() const { return color_; } // 0x00BBGGRR
    void SetColor(int bgr);

signals:
    void picked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int color_ = 0;
};

class TViewSettings : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSampleWidth = 258;
    static constexpr int kSampleHeight = 353;
    static constexpr int kMinFontSize = 8;
    static constexpr int kMaxFontSize = 48;

    explicit TViewSettings(QWidget *parent = nullptr);
    ~TViewSettings() override;

    void Translate();
    void LoadStyles(const TGrafPoint &normalPoint, const TGrafPoint &activePoint, const TTitle &activeLabel,
                    const TTitle &normalLabel, const TDuga &activeArc, const TDuga &normalArc);
    bool IsSaved() const { return Saved != 0; }
    void StoreStyles(TGrafPoint &normalPoint, TGrafPoint &activePoint, TTitle &activeLabel, TTitle &normalLabel,
                     TDuga &activeArc, TDuga &normalArc);
    // Reads the controls into the working copies.
    void ReadControls();
    void DrawPreview();
    const QImage &Sample() const { return sample_; }

    // Swatches Shape1 .. Shape14 (index 0 unused).
    std::array<ColorSwatch *, 15> Shape{};
    QSlider *GrafSizeTrack = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Save
    QPushButton *BitBtn2 = nullptr; // Cancel
    QPushButton *BitBtn3 = nullptr; // normal label font
    QPushButton *BitBtn4 = nullptr; // active label font

    TGrafPoint WorkPointStyle, WorkActivePointStyle;
    TDuga WorkArcStyle, WorkActiveArcStyle;
    TTitle WorkLabelStyle, WorkActiveLabelStyle;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PickColor(ColorSwatch *swatch);
    void PickFont(TTitle &style);

    std::uint8_t Saved = 0;
    QImage sample_;
    // Captions by the dictionary key they show.
    std::vector<std::pair<QWidget *, const char *>> captions_;
    int translateId_ = 0;
};

} // namespace tavmap
