// TTORWing: the mapping held as a ViewMapping value, view changes with their hooks, the client widget
// that paints the plot, printing and bitmap copies, and the nested plot menus.

#include "framework/windows/tor_wing.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>

namespace kest {

namespace {

// The client area of a plot window: it paints through the window.
class PlotClient : public QWidget {
public:
    explicit PlotClient(TTORWing *window) : QWidget(window), window_(window)
    {
        setMinimumHeight(MinClientHeight);
        setAutoFillBackground(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        window_->PaintClient(painter);
    }

private:
    TTORWing *window_;
};

// The menu text of a line: its caption and the shortcut shown after a tab.
QString MenuText(const PlotMenuItem &item)
{
    return item.shortcutText.isEmpty() ? item.text : item.text + QLatin1Char('\t') + item.shortcutText;
}

// A plot menu is built as flat tables (so every line is an action of the window's command dispatch),
// one table per menu and per submenu in the order they are met; Nest then moves each submenu table's
// QMenu into its parent.
struct FlatMenus {
    std::vector<MenuTable> tables;
    // For every table: its parent table (-1 for a menu-bar menu) and the line index in the parent.
    std::vector<std::pair<int, int>> parent;
};

void Flatten(const QString &title, const std::vector<PlotMenuItem> &items, int parentTable, int lineInParent,
             FlatMenus &flat)
{
    const int me = int(flat.tables.size());
    flat.tables.push_back({title, {}});
    flat.parent.emplace_back(parentTable, lineInParent);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PlotMenuItem &item = items[i];
        if (item.isSubmenu) {
            Flatten(item.text, item.items, me, int(i), flat);
            continue;
        }
        flat.tables[std::size_t(me)].entries.emplace_back(item.id, MenuText(item), QString(), item.checkable);
    }
}

} // namespace

TTORWing::TTORWing(QWidget *owner, const QString &caption) : TTORWin(owner, caption)
{
    setCentralWidget(new PlotClient(this));
    updateBackground();
    MakeClipRegion();
    const QString untitled = LoadString(UntitledTextId);
    for (QString &name : exportSettings.baseName)
        name = untitled;
    ComputeLineWidth();
}

TTORWing::~TTORWing() = default;

// ---------------------------------------------------------------- mapping

void TTORWing::SyncClient()
{
    if (printing) {
        view.printing = true;
        view.scaledOutput = true;
        view.outputScale = std::max(1, RoundToInt(deviceScale));
        view.SetOutputArea(clientWidth, clientHeight, originX, originY);
        return;
    }
    view.printing = false;
    view.scaledOutput = false;
    view.outputScale = 1;
    view.SetClient(clientWidth, clientHeight);
}

void TTORWing::UpdateMapping()
{
    if (printing) {
        // The print area stays for the whole page: only the scales follow it.
        SyncClient();
        return;
    }
    UpdateClientSize();
    SyncClient();
    view.UpdateMapping();
}

void TTORWing::ViewHistory(int mode)
{
    view.ViewHistory(mode);
    UpdateMenuChecks(false);
}

void TTORWing::PreviousView()
{
    if (!view.PreviousView())
        return;
    UpdateMenuChecks(false);
    UpdateMapping();
    BackgroundChanged();
}

void TTORWing::afterViewChange(ViewChange change)
{
    if (change == ViewChange::None)
        return;
    UpdateMapping();
    UpdateMenuChecks(false);
    BackgroundChanged();
    setModified(true);
    if (change == ViewChange::Centre)
        ViewCentreChanged();
    else
        ViewBoxChanged();
}

void TTORWing::Zoom(bool zoomOut)
{
    afterViewChange(view.Zoom(zoomOut));
}

void TTORWing::SetViewCentre(TRealPoint centre, long double halfWidth)
{
    afterViewChange(view.SetViewCentre(centre, halfWidth) ? ViewChange::Centre : ViewChange::None);
}

void TTORWing::SetViewBox(long double cx, long double cy, long double hw, long double hh, bool box)
{
    afterViewChange(view.SetViewBox(cx, cy, hw, hh, box) ? ViewChange::Box : ViewChange::None);
}

void TTORWing::MoveView(long double dx, long double dy)
{
    afterViewChange(view.MoveView(dx, dy));
}

void TTORWing::ApplyViewDialog(TRealPoint centre, TRealPoint halfSizes, bool box)
{
    afterViewChange(view.ApplyViewDialog(centre, halfSizes, box));
}

int TTORWing::ParseReal(const QString &text, long double &value)
{
    return kest::ParseReal(text, value);
}

void TTORWing::ToggleAxes()
{
    view.ToggleAxes();
    UpdateMenuChecks(false);
    BackgroundChanged();
}

void TTORWing::ToggleArrows()
{
    view.grid.arrowsHighlighted = !view.grid.arrowsHighlighted;
    UpdateMenuChecks(false);
    setModified(true);
    BackgroundChanged();
}

void TTORWing::GridSettingsChanged()
{
    view.UpdateMarkSizes();
    setModified(true);
    view.gridChanged = true;
    BackgroundChanged();
}

void TTORWing::BackgroundChanged()
{
    view.backgroundCurrent = false;
    InvalidateBackBuffer(BackgroundBuffer);
    if (plotClient())
        plotClient()->update();
}

// ---------------------------------------------------------------- life cycle and output

void TTORWing::Destroy()
{
    if (isDestroyed())
        return;
    ViewHistory(0);
    TTORWin::Destroy();
}

void TTORWing::ApplyClientSize()
{
    TTORWin::ApplyClientSize();
    SyncClient();
    MakeClipRegion();
}

void TTORWing::RestoreClientSize()
{
    TTORWin::RestoreClientSize();
    SyncClient();
    view.UpdateMapping();
}

long double TTORWing::PrintWidth()
{
    return view.PrintWidth(printSpecs.width, printSpecs.xInterval);
}

bool TTORWing::PrintPage(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    PaintPlot(painter);
    return true;
}

bool TTORWing::CopyBitmapTo(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    UpdateMapping();
    PaintPlot(painter);
    return true;
}

void TTORWing::PaintClient(QPainter &painter)
{
    // Only a changed size remaps here: a remap refreshes an open view dialog, which must not
    // overwrite what the user is typing whenever the picture is exposed.
    const QWidget *client = plotClient();
    if (client && (client->width() != view.W || std::max(client->height(), 1) != view.H))
        UpdateMapping();
    if (paintThroughFrontBuffer) {
        RenderFrontBuffer();
        painter.drawImage(0, 0, FrontBuffer());
        return;
    }
    PaintPlot(painter);
}

void TTORWing::PaintPlot(QPainter &painter)
{
    if (!printing || printWithBackground)
        painter.fillRect(QRect(originX, originY, clientWidth, clientHeight), backgroundColor());
    DrawAxesAndGrid(painter);
    PaintPicture(painter);
    DrawAxisNumbers(painter);
}

// ---------------------------------------------------------------- menus

void TTORWing::SetPlotMenu(const PlotMenuResource &menu)
{
    const bool first = plotMenu_.menus.empty();
    plotMenu_ = menu;
    FlatMenus flat;
    for (const PlotMenu &table : plotMenu_.menus)
        Flatten(table.title, table.items, -1, 0, flat);
    buildMenus(flat.tables);

    // The menu bar now holds one QMenu per table, in table order.
    std::vector<QMenu *> built;
    for (QAction *a : menuBar()->actions())
        built.push_back(a->menu());
    if (built.size() != flat.tables.size())
        return;
    // Line counts of each parent met so far decide where a submenu goes: before the action that
    // stands at its line (counting the submenus already put in).
    for (std::size_t t = 0; t < flat.tables.size(); ++t) {
        const auto [parentTable, line] = flat.parent[t];
        if (parentTable < 0 || !built[t])
            continue;
        QMenu *parentMenu = built[std::size_t(parentTable)];
        menuBar()->removeAction(built[t]->menuAction());
        const QList<QAction *> lines = parentMenu->actions();
        QAction *before = line < lines.size() ? lines[line] : nullptr;
        parentMenu->insertMenu(before, built[t]);
    }
    if (first)
        addAccelerators(plotMenu_.accelerators);
    refreshCommandStates();
    UpdateMenuChecks(false);
}

void TTORWing::AddBmpMenuItem()
{
    const int32_t position = view.style.exportMenuPosition;
    if (position < 0 || plotMenu_.menus.empty())
        return;
    std::vector<PlotMenuItem> &lines = plotMenu_.menus.front().items;
    if (std::size_t(position) >= lines.size() || !lines[std::size_t(position)].isSubmenu)
        return;
    lines[std::size_t(position)].items.emplace_back(Cmd::ExportBMP, QStringLiteral("&BMP ..."));
    const PlotMenuResource menu = plotMenu_;
    SetPlotMenu(menu);
}

} // namespace kest
