// TGrSWin: the scheduling window, its menu, its file hooks, the chart and the list dialog.

#include "topics/windows/grs_win.h"

#include "framework/string_table.h"
#include "framework/windows/clipboard_text.h"
#include "topics/windows/gantt_drawing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>
#include <set>

namespace kest {

namespace {

constexpr int ScheduleFilterId = 325;
constexpr int ResultFontSlot = 7;
constexpr int SourceTimeFontSlot = 3;
constexpr int ColourText = 7;

// The graph window's lines this window serves.
bool ServedHere(int id)
{
    static const std::set<int> ids = [] {
        std::set<int> s = {59,  57,  58,  303, 304, 93,  311, 221, 85,  87,  70,  370, 90,  310, 361, 736,
                           719, 720, 766, 767, 104, 111, 120, 650, 840, 92,  200, 202, 732, 702, 105, 113,
                           75,  735, 307, 798, 718, 751};
        for (const auto &[from, to] : {std::pair{330, 334}, {630, 637}, {106, 108}, {321, 325}, {122, 125},
                                       {60, 62},           {64, 64},   {66, 69},   {204, 208}, {210, 213}})
            for (int id = from; id <= to; ++id)
                s.insert(id);
        return s;
    }();
    return ids.count(id) != 0;
}

// The lines of the graph menu kept here; submenus that keep nothing go, separators do not double.
std::vector<PlotMenuItem> Kept(const std::vector<PlotMenuItem> &items)
{
    std::vector<PlotMenuItem> kept;
    for (const PlotMenuItem &item : items) {
        if (item.isSubmenu) {
            PlotMenuItem sub = item;
            sub.items = Kept(item.items);
            if (!sub.items.empty())
                kept.push_back(std::move(sub));
        } else if (item.id == 0) {
            if (!kept.empty() && (kept.back().id != 0 || kept.back().isSubmenu))
                kept.push_back(item);
        } else if (ServedHere(item.id)) {
            kept.push_back(item);
        }
    }
    while (!kept.empty() && kept.back().id == 0 && !kept.back().isSubmenu)
        kept.pop_back();
    return kept;
}

PlotMenuResource BuildSchedulingMenu()
{
    PlotMenuResource r;
    for (const PlotMenu &menu : GraphMenu().menus) {
        PlotMenu kept{menu.title, Kept(menu.items)};
        if (!kept.items.empty())
            r.menus.push_back(std::move(kept));
    }
    for (const AcceleratorEntry &key : GraphMenu().accelerators)
        if (ServedHere(key.id))
            r.accelerators.push_back(key);
    return r;
}

GraphClassNames SchedulingNames()
{
    GraphClassNames names;
    names.kindId = KindGraph;
    names.menuName = QStringLiteral("GRSMENU");
    names.settingsFile = QStringLiteral("grs.ini");
    names.appName = QStringLiteral("kessched");
    names.helpNames = {QStringLiteral("KSSFILEH"), QStringLiteral("KSSEDITH"), QStringLiteral("KSSVIEWH"),
                       QStringLiteral("KSSBTNSH"), QStringLiteral("KSSMISCH"), QStringLiteral("KSSDIALH")};
    names.capacity = SchedulingCapacity;
    return names;
}

} // namespace

const PlotMenuResource &SchedulingMenu()
{
    static const PlotMenuResource menu = BuildSchedulingMenu();
    return menu;
}

TGrSWin::TGrSWin(const QString &caption) : TGraWin(caption, nullptr, SchedulingNames())
{
    versionWord = 6;
    fileData().filter = QtFileFilter(LoadString(ScheduleFilterId));
    fileData().defaultExtension = QStringLiteral("grs");
    exportSettings.creator = QStringLiteral("TORvik scheduling");
    exportSettings.title = QStringLiteral("TORvik scheduling");
    graph.randomWeightLow = 1;
    graph.randomWeightHigh = 8;
    for (const auto &[item, index] : {std::pair{int(ColourTimeScale), 6}, {int(ColourTaskCells), 38},
                                      {int(ColourIdleTime), 4}}) {
        colorItems[std::size_t(item)].index = int16_t(index);
        colorItems[std::size_t(item)].notify = item;
    }
    RegisterCommand(GrsCmd::PasteTasks, [](TGraWin &w, int) { static_cast<TGrSWin &>(w).CmPasteTasks(); },
                    [](TGraWin &w, int) { return w.EnableState().clipboardHasText; });
    dialog_ = new TGrSDlg(*this);
}

TGrSWin::~TGrSWin() = default;

const PlotMenuResource &TGrSWin::WindowMenu() const
{
    return SchedulingMenu();
}

void TGrSWin::SetupWindow()
{
    TGraWin::SetupWindow();
    if (!isNamed() && !initialOpenFailed()) {
        LoadRandomExample(graph, view.worldWindow);
        setModified(false);
    }
    fonts.font[FontTimeLabels] = fonts.font[SourceTimeFontSlot];
    fonts.pointSize[FontTimeLabels] = fonts.pointSize[SourceTimeFontSlot];
    fonts.colour[FontTimeLabels] = fonts.colour[SourceTimeFontSlot];
    graph.options.digraph = true;
    graph.options.showVertexValues = true;
    const QRect frame = frameGeometry();
    QPoint at(frame.x() + frame.width() + RandomMod(20), 50 + RandomMod(50));
    if (frame.x() > 250)
        at.setX(12);
    if (frame.y() > 150)
        at = QPoint(frame.x(), 12);
    dialog_->move(at);
    dialog_->Fill();
    dialog_->show();
    RedrawWhole();
    UpdateMenuChecks(false);
    raise();
}

void TGrSWin::Destroy()
{
    if (isDestroyed())
        return;
    if (dialog_)
        dialog_->hide();
    TGraWin::Destroy();
}

bool TGrSWin::CmExit()
{
    if (!TGraWin::CmExit())
        return false;
    if (dialog_)
        dialog_->hide();
    return true;
}

int TGrSWin::LoadGraDocument()
{
    const int code = TGraWin::LoadGraDocument();
    if (code != 0)
        return code;
    schedule = {};
    graph.options.digraph = true;
    graph.options.showVertexValues = true;
    UpdateMenuChecks(false);
    if (dialog_)
        dialog_->Fill();
    return 0;
}

void TGrSWin::ClearDocument()
{
    TGraWin::ClearDocument();
    schedule = {};
}

GanttChart TGrSWin::Chart()
{
    if (!schedule.Exists())
        return {};
    TGanttStyle style;
    style.resultFont = slotFont(ResultFontSlot);
    const QSize unit = GanttTextUnit(style);
    return BuildGanttChart(schedule, GanttLayout(0, 0, clientWidth, clientHeight, unit.width(), unit.height(),
                                                 int(schedule.processors.size())));
}

void TGrSWin::drawGantt(QPainter &painter)
{
    if (!schedule.Exists())
        return;
    TGanttStyle style;
    // Texts print black without the colour-printer flag; the cells keep their colours.
    style.text = OutputColor(colorItems[ColourText].index, false);
    style.timeScale = OutputColor(colorItems[ColourTimeScale].index, false);
    style.cell = PaletteColor(colorItems[ColourTaskCells].index);
    style.idle = PaletteColor(colorItems[ColourIdleTime].index);
    style.linePen = {PaletteColor(0), 2, 0};
    style.resultFont = slotFont(ResultFontSlot);
    style.timeFont = slotFont(FontTimeLabels);
    const GanttChart chart = Chart();
    std::unique_ptr<TGraphOutput> out = OutputFor(painter);
    DrawGantt(*out, &painter, view, chart, style);
}

void TGrSWin::PaintBackgroundLayer(QPainter &painter)
{
    TGraWin::PaintBackgroundLayer(painter);
    drawGantt(painter);
}

void TGrSWin::DrawOverEdges(QPainter &painter)
{
    drawGantt(painter);
}

void TGrSWin::CmPasteTasks()
{
    if (!QuerySaveChanges())
        return;
    QString text;
    if (const int code = GetClipboardText(text)) {
        ShowError(code);
        return;
    }
    GraphModel pasted = graph;
    if (const int code = PasteTaskGraph(text, pasted)) {
        ShowError(code);
        return;
    }
    ClearDocument();
    graph = std::move(pasted);
    FitToWindow();
    graph.ClearResults(true);
    setModified(true);
    dialog_->Fill();
    RedrawWhole();
}

// ---------------------------------------------------------------- TGrSDlg

TGrSDlg::TGrSDlg(TGrSWin &window) : TDlg(&window, QStringLiteral("SCHED")), window_(window)
{
    setWindowTitle(QStringLiteral("обработка списка"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    addStatic(grid, 0, 33, QStringLiteral("обработки"));
    processors_ = new QComboBox(this);
    registerControl(GrsDlgId::Processors, processors_);
    grid->addWidget(processors_, 0, 1);
    addStatic(grid, 1, 231, QStringLiteral("приоритетный список"));
    addEdit(grid, 1, GrsDlgId::List, QString(), ApplyTextChars);
    addCheck(GrsDlgId::RespectDigraph, QStringLiteral("с учетом орграфа"));
    const std::pair<int, const char *> buttons[] = {{GrsDlgId::CriticalPath, "список"},
                                                    {GrsDlgId::DecreasingTime, "сортировка "},
                                                    {GrsDlgId::Apply, "применить"},
                                                    {GrsDlgId::Help, "справка"}};
    for (const auto &[id, caption] : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setAutoDefault(false);
        registerControl(id, button);
        body()->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            switch (id) {
            case GrsDlgId::CriticalPath: CmCriticalPathList(); break;
            case GrsDlgId::DecreasingTime: CmDecreasingTimeList(); break;
            case GrsDlgId::Apply: CmApply(); break;
            default: window_.ShowHelp(window_.helpNames[5], {}); break;
            }
        });
    }
}

void TGrSDlg::Fill()
{
    processors_->clear();
    for (int p = MinProcessors; p <= MaxProcessors; ++p)
        processors_->addItem(QString::number(p));
    processors_->setCurrentIndex(std::clamp<int>(window_.graph.processorCount, MinProcessors, MaxProcessors) -
                                 MinProcessors);
    setControlText(GrsDlgId::List, PriorityText(window_.graph));
    setChecked(GrsDlgId::RespectDigraph, true);
}

void TGrSDlg::CmApply()
{
    TaskSchedule made;
    QString shown;
    const int processors = processors_->currentIndex() + MinProcessors;
    if (const int code = ApplyPriorityList(window_.graph, controlText(GrsDlgId::List), processors,
                                           isChecked(GrsDlgId::RespectDigraph), made, shown)) {
        window_.ShowError(code);
        return;
    }
    window_.schedule = std::move(made);
    window_.graph.processorCount = int16_t(processors);
    setControlText(GrsDlgId::List, shown);
    window_.setModified(true);
    window_.RedrawWhole();
}

void TGrSDlg::CmCriticalPathList()
{
    if (const int code = CriticalPathList(window_.graph)) {
        window_.ShowError(code);
        return;
    }
    setControlText(GrsDlgId::List, PriorityText(window_.graph));
}

void TGrSDlg::CmDecreasingTimeList()
{
    if (const int code = DecreasingTimeList(window_.graph)) {
        window_.ShowError(code);
        return;
    }
    setControlText(GrsDlgId::List, PriorityText(window_.graph));
}

} // namespace kest
