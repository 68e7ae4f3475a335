/*
 * Builds two dialogs that work on a graph window through GraphDialogHost: one labels the vertices,
 * the other chooses the mouse tool. Both make their controls in code and share a helper for
 * columns of radio buttons, whose group ids are the control ids. The labels dialog changes the
 * graph only when its apply button is pressed, and tells the host only if ApplyLabelList reports
 * success. The tool dialog acts at once on a click; in the other direction SyncTool must be called
 * to bring a tool chosen elsewhere into the palette.
 */
#include "graph/windows/graph_dialogs.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "graph/graph_dialog_rules.h"

namespace kest {

namespace {

// A column of radio buttons in their own exclusive group.
QButtonGroup *radioColumn(TDlg &dialog, QBoxLayout *row, const auto &buttons,
                          const std::function<void(int, QRadioButton *)> &registerRadio)
{
    // Each column needs its own group: radio buttons with the same parent would otherwise exclude
    // one another across the columns.
    auto *group = new QButtonGroup(&dialog);
    auto *column = new QVBoxLayout;
    for (const DialogButton &b : buttons) {
        auto *radio = new QRadioButton(QString::fromUtf8(b.caption), &dialog);
        registerRadio(b.id, radio);
        group->addButton(radio, b.id);
        column->addWidget(radio);
    }
    row->addLayout(column);
    return group;
}

}  // namespace

TLabDlg::TLabDlg(QWidget *parent, GraphDialogHost &window) : TDlg(parent, QStringLiteral("LABELS")), window_(window)
{
    setWindowTitle(QStringLiteral("обозначения"));
    auto *grid = new QGridLayout;
    addStatic(grid, 0, LabelListStaticId, QStringLiteral("вершины"));
    addEdit(grid, 0, LabelListEditId, DefaultLabelList(window.Graph()), 256);
    body()->insertLayout(0, grid);
    auto *row = new QHBoxLayout;
    const auto reg = [this](int id, QRadioButton *radio) { registerControl(id, radio); };
    icons_ = radioColumn(*this, row, LabelIconButtons, reg);
    texts_ = radioColumn(*this, row, LabelTextButtons, reg);
    body()->insertLayout(1, row);
    auto *apply = new QPushButton(QStringLiteral("применить"), this);
    // Without this, Enter in the edit line could press the button.
    apply->setAutoDefault(false);
    registerControl(LabelApplyId, apply);
    body()->addWidget(apply);
    connect(apply, &QPushButton::clicked, this, [this] { CmApply(); });
    setChecked(LabelIconButtons[0].id, true);
    setChecked(LabelTextButtons[0].id, true);
}

void TLabDlg::CmApply()
{
    // checkedId gives -1 when nothing is checked, and the maximum turns that into the first
    // button, index 0. The third button has the first id plus 2 and gives 2, so the ids of a
    // column must be consecutive.
    const int icon = std::max(icons_->checkedId(), LabelIconButtons[0].id) - LabelIconButtons[0].id;
    const int text = std::max(texts_->checkedId(), LabelTextButtons[0].id) - LabelTextButtons[0].id;
    if (ApplyLabelList(window_.Graph(), controlText(LabelListEditId), icon, text))
        window_.LabelsChanged();
}

TToolDlg::TToolDlg(QWidget *parent, GraphDialogHost &window, bool schedulingWindow, DialogPosition *position)
    : TDlg(parent, QStringLiteral("TOOLS"), position), window_(window)
{
    setWindowTitle(QStringLiteral("панель инструментов"));
    auto *row = new QHBoxLayout;
    const auto reg = [this](int id, QRadioButton *radio) { registerControl(id, radio); };
    tools_ = radioColumn(*this, row, ToolPaletteButtons, reg);
    body()->insertLayout(0, row);
    // Tools that do not suit this kind of window stay visible but cannot be clicked.
    for (QAbstractButton *button : tools_->buttons())
        button->setEnabled(ToolButtonEnabled(tools_->id(button), schedulingWindow));
    auto *close = new QPushButton(QStringLiteral("закрыть"), this);
    close->setAutoDefault(false);
    registerControl(ToolPaletteCloseId, close);
    body()->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    // idClicked comes from clicks and not from setChecked, so SyncTool can check a button without
    // setting the tool again.
    connect(tools_, &QButtonGroup::idClicked, this, [this](int id) { CmToolClicked(id); });
    SyncTool();
}

void TToolDlg::SyncTool()
{
    // A tool without a button in the palette leaves the checked button as it was.
    if (QAbstractButton *button = tools_->button(window_.Tool()))
        button->setChecked(true);
}

void TToolDlg::CmToolClicked(int tool)
{
    if (tools_->checkedId() == tool)
        window_.SetTool(tool);
    window_.UpdateMenuChecks();
}

void TToolDlg::Hide()
{
    TDlg::Hide();
    window_.UpdateMenuChecks();
}

// Closing goes through Hide, so the palette object stays and can be shown again.
void TToolDlg::reject()
{
    window_.UpdateMenuChecks();
    Hide();
}

}  // namespace kest
