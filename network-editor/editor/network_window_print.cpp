// The network window's printing (one page, scaled by the three rules) and its four fonts.

#include "editor/network_window.h"

#include "editor/gdi_adapter.h"
#include "editor/network_drawing.h"
#include "editor/network_window_seams.h"
#include "editor/program_settings.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableWidget>

#include <cmath>

namespace zelt {

namespace {

// Indexes into fontColours_. A QFont carries no colour, so each font's colour is kept there in its
// own slot.
enum FontSlot { kGraphFontSlot = 0, kTableFontSlot = 1, kMacroFontSlot = 2, kDescriptionFontSlot = 3 };

} // namespace

// Fits a w by h picture to the page and keeps its proportions. It may first enlarge the picture to
// one page side, then cuts the width and then the height. Example: 800 x 700 on a page of 5000 x
// 3000 grows to 5000 x 4375, the height is cut to 3000, and the result is 3428 x 3000.
std::optional<QSize> PrintScale(int w, int h, int pageWidth, int pageHeight)
{
    // Sides of zero or less are turned away before the ratio divides by h. PrintNet then returns
    // false without drawing.
    if (w <= 0 || h <= 0 || pageWidth <= 0 || pageHeight <= 0)
        return std::nullopt;
    const float r = float(w) / float(h);
    float width = float(w);
    float height = float(h);
    // Enlarging needs both sides to be strictly smaller than the page. A picture that already
    // reaches the page on one side goes straight to the cuts below.
    if (width < float(pageWidth) && height < float(pageHeight)) {
        if (width >= height) {
            width = float(pageWidth);
            height = float(pageWidth) / r;
        } else {
            height = float(pageHeight);
            width = float(pageHeight) * r;
        }
    }
    if (width > float(pageWidth)) {
        width = float(pageWidth);
        height = width / r;
    }
    // This cut may follow the width cut. It makes the width smaller still, so the limit set above
    // keeps holding: 1000 x 3000 on 500 x 1000 becomes 500 x 1500, then 333 x 1000.
    if (height > float(pageHeight)) {
        height = float(pageHeight);
        width = height * r;
    }
    return QSize(int(width), int(height));
}

// Returns false when there is no usable scale or when painting on the printer can't start, and
// true once the picture has been sent.
bool TMDIChild::PrintNet(QPrinter &printer)
{
    const int w = width();
    const int h = height();
    // The printable area is taken at the printer's own resolution, so PrintScale works in the
    // device pixels that the painter on the printer uses.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const std::optional<QSize> size = PrintScale(w, h, page.width(), page.height());
    if (!size)
        return false;

    // The network is drawn at the window's size on a white picture, then stretched onto the page.
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The window's current fonts and colours go into the network before the drawing routines
    // receive it.
    storeFontsInto(*net_);
    {
        // The block ends this painter before the picture is used as the source of the page's
        // image.
        QPainter painter(&picture);
        TCanvas canvas(painter);
        canvas.Font.font = graphFont_;
        NetworkView view;
        view.exportDrawing = true;
        DrawNetOnCanvas(canvas, OwnColorMarker(), *net_, view);
        const ShowFlags &f = net_->showFlags;
        if (f[kShowPointName] || f[kShowPointTokens] || f[kShowPointWeight])
            ::zelt::DrawPointLabels(canvas, *net_, true);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The picture goes to the top left corner and isn't centred, so any room left over is on the
    // right or at the bottom.
    painter.drawImage(QRect(QPoint(0, 0), *size), picture);
    painter.end();
    return true;
}

// The printer is made on first use and then kept by the window, so what is chosen in the set-up
// dialog still holds at the next print.
QPrinter &TMDIChild::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TMDIChild::Print1Click()
{
    if (WindowSeams().choosePrinter && WindowSeams().choosePrinter(this, printer()))
        PrintNet(printer());
    ResetCommand();
}

void TMDIChild::PrintSetup1Click()
{
    if (WindowSeams().printerSetup)
        WindowSeams().printerSetup(this, printer());
}

void TMDIChild::storeFontsInto(GrafWithPtr &g) const
{
    g.graphFont = FromQFont(graphFont_, fontColours_[kGraphFontSlot]);
    g.tableFont = FromQFont(tableFont_, fontColours_[kTableFontSlot]);
    g.macroFont = FromQFont(macroFont_, fontColours_[kMacroFontSlot]);
    g.descriptionFont = FromQFont(descriptionFont_, fontColours_[kDescriptionFontSlot]);
}

// Takes over only the fonts that are set in the network; for the others the window keeps its own
// font and colour. The grid and the memos get their new font at once, while the graph font has no
// widget to pass it to.
void TMDIChild::takeFontsFrom(const GrafWithPtr &g)
{
    if (g.graphFont.isSet()) {
        graphFont_ = ToQFont(g.graphFont, graphFont_);
        fontColours_[kGraphFontSlot] = g.graphFont.colour;
    }
    if (g.tableFont.isSet()) {
        tableFont_ = ToQFont(g.tableFont, tableFont_);
        fontColours_[kTableFontSlot] = g.tableFont.colour;
        NetGrid->setFont(tableFont_);
    }
    if (g.descriptionFont.isSet()) {
        descriptionFont_ = ToQFont(g.descriptionFont, descriptionFont_);
        fontColours_[kDescriptionFontSlot] = g.descriptionFont.colour;
        MemoDescription->setFont(descriptionFont_);
    }
    if (g.macroFont.isSet()) {
        macroFont_ = ToQFont(g.macroFont, macroFont_);
        fontColours_[kMacroFontSlot] = g.macroFont.colour;
        MemoMacro->setFont(macroFont_);
    }
}

// A cancelled dialog leaves the selection and the picture as they were. A chosen font is written
// to the network here, while the other three font commands leave that to storeFontsInto.
void TMDIChild::GraphFontClick()
{
    const std::optional<QFont> chosen =
        WindowSeams().chooseFont ? WindowSeams().chooseFont(this, graphFont_) : std::nullopt;
    if (!chosen)
        return;
    ClearSelection();
    graphFont_ = *chosen;
    net_->graphFont = FromQFont(graphFont_, fontColours_[kGraphFontSlot]);
    RedrawNet(OwnColorMarker());
}

void TMDIChild::TableFontClick()
{
    if (const std::optional<QFont> chosen =
            WindowSeams().chooseFont ? WindowSeams().chooseFont(this, tableFont_) : std::nullopt) {
        tableFont_ = *chosen;
        NetGrid->setFont(tableFont_);
    }
    // The rows follow the table's font even when the dialog was cancelled.
    const int rowHeight = QFontMetrics(NetGrid->font()).height() + 4;
    NetGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < NetGrid->rowCount(); ++row)
        NetGrid->setRowHeight(row, rowHeight);
}

void TMDIChild::DescriptionFontClick()
{
    if (const std::optional<QFont> chosen =
            WindowSeams().chooseFont ? WindowSeams().chooseFont(this, descriptionFont_) : std::nullopt) {
        descriptionFont_ = *chosen;
        MemoDescription->setFont(descriptionFont_);
    }
}

void TMDIChild::MacroFontClick()
{
    if (const std::optional<QFont> chosen =
            WindowSeams().chooseFont ? WindowSeams().chooseFont(this, macroFont_) : std::nullopt) {
        macroFont_ = *chosen;
        MemoMacro->setFont(macroFont_);
    }
}

} // namespace zelt
