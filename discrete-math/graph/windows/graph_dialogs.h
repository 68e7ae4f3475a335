#pragma once
// The labels dialog "LABELS" ("обозначения", command 736) and the tool palette "TOOLS" ("панель
// инструментов", command 840) of a graph window. The labels dialog is modal and stays open after each
// apply (it closes through its close box); the palette is modeless, follows the window's tool and
// only hides when closed.

#include <QButtonGroup>

#include "framework/windows/dialogs.h"
#include "graph/graph_model.h"

namespace kest {

inline constexpr int LabelListEditId = 211;
inline constexpr int LabelListStaticId = 31;
inline constexpr int LabelApplyId = 91;
inline constexpr int ToolPaletteCloseId = 2;

// What the two dialogs need of their window.
class GraphDialogHost {
public:
    virtual ~GraphDialogHost() = default;
    virtual GraphModel &Graph() = 0;
    virtual int Tool() const = 0;
    // The window's tool change (SetTool with its menu checks and repaint).
    virtual void SetTool(int tool) = 0;
    virtual void UpdateMenuChecks() = 0;
    // A listed slot holds a vertex: the document is modified and the foreground redrawn.
    virtual void LabelsChanged() = 0;
};

class TLabDlg : public TDlg {
    Q_OBJECT
public:
    TLabDlg(QWidget *parent, GraphDialogHost &window);
    // Button 91: the checked icon and text kinds to every slot of the list.
    void CmApply();

private:
    GraphDialogHost &window_;
    QButtonGroup *icons_;
    QButtonGroup *texts_;
};

class TToolDlg : public TDlg {
    Q_OBJECT
public:
    // schedulingWindow: the rotation and coordinates buttons are disabled.
    TToolDlg(QWidget *parent, GraphDialogHost &window, bool schedulingWindow, DialogPosition *position = nullptr);
    // Checks the button of the window's tool (the window's menu checks call it while the palette shows).
    void SyncTool();
    // A button was clicked: its tool becomes the window's, then the menu checks are refreshed.
    void CmToolClicked(int tool);
    // Hides, then refreshes the window's menu checks (840 is checked only while the palette shows).
    void Hide() override;
    // Button 2, Esc and the close box.
    void reject() override;

private:
    GraphDialogHost &window_;
    QButtonGroup *tools_;
};

}  // namespace kest
