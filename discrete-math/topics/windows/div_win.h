#pragma once
// TDivWin: the divisor plot of the apportionment window. Every state is a row (display position k on the
// line y = -k) with a mark at each divisor below which it gains a seat; the current divisor is a dotted
// vertical line with every state's seats beside it, and the title tells d and the seats handed out.
// Only the divisor axis zooms. The coordinates tool reads a divisor off the plot while the left button is
// held. The window reads the apportionment model and never changes it; its owner repaints it after every
// recomputation and hides it rather than closing it.

#include "framework/windows/bas_win.h"
#include "topics/apportionment/app_model.h"
#include "topics/apportionment/divisor_plot.h"
#include "topics/windows/read_out.h"

#include <QSize>

namespace kest {

// Colour items of the plot (item 12 is kept for the plot but nothing draws with it).
inline constexpr int DivLinesItem = 8;
inline constexpr int DivSeatsItem = 9;
inline constexpr int DivDivisorItem = 10;
inline constexpr int DivReadOutItem = 11;
inline constexpr int DivSpareItem = 12;
inline constexpr int DivNamesItem = 13;
// Font slots: seat numbers, state names, the read-out.
inline constexpr int DivSeatsFont = 3;
inline constexpr int DivNamesFont = 6;
inline constexpr int DivReadOutFont = 8;
inline constexpr int DivCaptionId = 332;   // "делитель"

class TDivWin : public TBasWin {
    Q_OBJECT
public:
    // The plot of owner's model, titled caption; owner creates, shows, hides and destroys it.
    TDivWin(QWidget *owner, const AppModel &model, const QString &caption);
    ~TDivWin() override;

    void SetupWindow() override;
    void FontChanged(int slot) override;
    void ColorChanged(int notify) override;
    // Zooms the divisor axis only: the half-width times or by the zoom coefficient, centre and
    // half-height kept.
    void Zoom(bool zoomOut) override;
    // A new client size lays the plot out afresh.
    void UpdateMapping() override;
    void UpdateCaption(bool saving, const QString &suffix = {}) override;
    void PaintBackgroundLayer(QPainter &painter) override;
    void PaintForegroundLayer(QPainter &painter, int16_t value) override;
    void PaintWhole(QPainter &painter) override;

    // The view of a fresh plot for the client: 2/3 to 7/6 of the standard divisor, the first row at the
    // top and as many rows as fit below it.
    void ResetPlotView();
    // After the model changed: the plot and the title again, laid out afresh when the standard divisor
    // moved (another census, population or house size).
    void Refresh();
    // The world window as the window-free plot builder takes it.
    DivisorView currentView() const;

    // The coordinates tool: the divisor under a client point, and the read-out while the button is held.
    QString ReadOutText(QPoint at) const;
    const TReadOut &readOut() const { return readOut_; }

    // Measured once at set-up: the seat label height ("53" in the seat font plus a quarter above and
    // below) and the row height (5/4 of "South Carolina" in the name font).
    int labelHeight() const { return labelHeight_; }
    int rowHeight() const { return rowHeight_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The close box hides the plot as its close command does.
    void closeEvent(QCloseEvent *event) override;

private:
    void measure();
    void drawPlot(QPainter &painter);

    const AppModel &model_;
    TReadOut readOut_;
    QSize laidOutSize_;
    long double laidOutDivisor_ = 0;
    int labelHeight_ = 1;
    int rowHeight_ = 1;
};

}  // namespace kest
