#pragma once
// TFormOptionsPallete ("Options"): the small tool window, on top of the others, that sets the shape,
// name, kind, width, line style and colour of new points and edges, and applies the current colour or
// point shape to the selection of the active network window.

#include "model/network.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zelt {

class ColourSwatch;

// Selection commands of a network window that the palette sends.
inline constexpr int kColourPointsCommand = 29;
inline constexpr int kShapePointsCommand = 30;
inline constexpr int kColourEdgesCommand = 31;
inline constexpr int kColourAllCommand = 32;
// Gap between the palette's first position and the bottom of the screen.
inline constexpr int kPaletteBottomGap = 58;

class TFormOptionsPallete : public QWidget {
    Q_OBJECT
public:
    explicit TFormOptionsPallete(QWidget *parent = nullptr);

    // The command the colour button sends: 29 points, 31 edges, 32 all.
    int colourTarget() const { return colourTarget_; }
    // Shows the current colour of the options in the colour shape.
    void showCurrentColour();

    QTabWidget *tabs() const { return tabs_; }
    QToolButton *pointShapeButton(int shape) const { return pointShapeButtons_[size_t(shape)]; }
    // Edge kind buttons in the order of kEdgeKindButtonCodes.
    QToolButton *edgeKindButton(int index) const { return edgeKindButtons_[size_t(index)]; }
    QLineEdit *pointNameEdit() const { return PointNameEdit; }
    QLineEdit *edgeNameEdit() const { return EdgeNameEdit; }
    QSpinBox *widthSpin() const { return SELineWidth; }
    QComboBox *styleBox() const { return CBLineStyle; }
    ColourSwatch *colourShape() const { return ShColor; }
    QToolButton *getColourButton() const { return SBtnGetColor; }
    QToolButton *applyColourButton() const { return SBtnApplyColToSel; }
    QToolButton *applyShapeButton() const { return SBtnPointTypeToSel; }
    QRadioButton *colourTargetButton(int command) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    QToolButton *addButton(QWidget *parent, const char *name, const QString &hint);
    void SELineWidthChange(int width);
    void SBtnGetColorClick();
    // Sends a command to the active network window; nothing when the frame's active child is not it.
    void sendToActiveNetwork(int command);

    int colourTarget_ = kColourPointsCommand;
    bool firstActivation_ = true;

    QTabWidget *tabs_ = nullptr;
    std::array<QToolButton *, 8> pointShapeButtons_{};
    std::array<QToolButton *, 9> edgeKindButtons_{};
    QLineEdit *PointNameEdit = nullptr;
    QLineEdit *EdgeNameEdit = nullptr;
    QSpinBox *SELineWidth = nullptr;
    QComboBox *CBLineStyle = nullptr;
    ColourSwatch *ShColor = nullptr;
    QToolButton *SBtnGetColor = nullptr;
    QToolButton *SBtnApplyColToSel = nullptr;
    QToolButton *SBtnPointTypeToSel = nullptr;
    std::array<QRadioButton *, 3> colourTargetButtons_{};
};

// The program's one palette, made on first use (a tool window of the frame when there is one).
TFormOptionsPallete &NewElementPalette();
// View > "New Element Options Palette" shows or hides it; the menu's check follows its visibility.
void ShowNewElementPalette(bool visible);
bool IsNewElementPaletteVisible();
// After the options changed the current colour: the palette's colour shape follows (if it exists).
void SyncPaletteColour();

} // namespace zelt
