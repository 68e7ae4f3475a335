#pragma once
// The bin-packing window. TPrePackWin holds the model and draws it (the item list or the packed bins)
// on the screen, the printer and into each export format and metafile, with free texts and pasted
// pictures over it; TPackWin adds the menu, the commands, the .bpa files and the modeless packing dialog
// TPackDlg ("BINS").

#include "framework/windows/bas_win.h"
#include "topics/binpacking/pack_model.h"
#include "topics/binpacking/pack_picture.h"
#include "topics/windows/read_out.h"

#include <QPoint>

namespace kest {

namespace PackCmd {
inline constexpr int Apply = 91;
inline constexpr int DialogHelp = 334;
inline constexpr int Restore = 730;
inline constexpr int AutoLayout = 703;
inline constexpr int NewRandom = 715;
inline constexpr int Paste = 752;
inline constexpr int Shuffle = 753;
inline constexpr int Solution = 850;
inline constexpr int Example = 851;
}  // namespace PackCmd

// The drawing base the bin-packing window stands on.
using TPackBaseWin = TBasWin;

class TPrePackWin : public TPackBaseWin {
    Q_OBJECT
public:
    TPrePackWin(QWidget *owner, const QString &caption);
    ~TPrePackWin() override;

    // Lays the picture out for the current view and client size and repaints.
    void LayoutBins();
    // w and h of the picture: the capacity times ten in the result font.
    TPackMeasures Measures() const;
    const TPackLayout &layout() const { return layout_; }

    void UpdateMapping() override;
    void MoveView(long double dx, long double dy) override;
    // The layers: the view's drawing in the background, the texts, pictures and the coordinates read-out
    // over it; the whole picture for printers, metafiles and the exports (no pictures in PiCTeX).
    void PaintBackgroundLayer(QPainter &painter) override;
    void PaintForegroundLayer(QPainter &painter, int16_t value) override;
    void PaintWhole(QPainter &painter) override;
    bool WriteTeXBody(QPainter &dc, int frame) override;
    bool WriteSVGBody(QPainter &dc, int frame) override;
    bool WriteEPSBody(QPainter &dc, int frame) override;
    void ColorChanged(int notify) override;
    void FontChanged(int slot) override;
    void UpdateExtraMenuChecks() override;

    // The picture through the output that is active (an export writer, else the painter).
    void DrawPicture(QPainter &dc);

    // The coordinates text while tool 125 holds the left button (empty otherwise).
    const QString &coordinatesText() const { return readOut_.text; }
    QString CoordinatesAt(QPoint at) const;

    TPackModel model;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The foreground again (the read-out, a text or a picture changed).
    void repaintFront();

    TPackLayout layout_;
    QSize laidOutSize_;
    TReadOut readOut_;
};

class TPackWin;

// "упаковка контейнеров": capacity (211), the six rules (251-256), "сортировка" (271), "уменьшение" (272),
// "применить" (91) and "справка" (334). Modeless; closing hides it.
class TPackDlg : public TDlg {
    Q_OBJECT
public:
    TPackDlg(TPackWin &owner, DialogPosition *position);
    // The controls from the model.
    void SetupControls(const TPackModel &model);
    // The checked rule 0..5 (0 when none is).
    int rule() const;
    QString capacityText() const { return controlText(FirstEditId); }
    bool sorted() const { return isChecked(FirstCheckId); }
    bool decreasing() const { return isChecked(FirstCheckId + 1); }
    // Where the dialog first shows: right of its window (x 12 when the window stands far right), or above
    // its left edge when the window stands low.
    static QPoint PlaceBeside(const QRect &window);
    void reject() override;
};

class TPackWin : public TPrePackWin {
    Q_OBJECT
public:
    explicit TPackWin(const QString &caption, QWidget *owner = nullptr);
    ~TPackWin() override;

    void SetupWindow() override;
    void Destroy() override;
    int LoadFile() override;
    bool SaveFile(QIODevice &out) override;
    void ClearDocument() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;

    void CmApply();
    void CmNewRandom();
    void CmPaste();
    void CmExample();
    void CmSolution();

    TPackDlg *packDialog() const { return dialog_; }
    DialogPosition dialogPosition;

private:
    // A changed list, capacity or packing: modified, laid out again, the dialog refreshed.
    void modelChanged();
    void appendToNotes(const QString &block);

    TPackDlg *dialog_ = nullptr;
};

}  // namespace kest
