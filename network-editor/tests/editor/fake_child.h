#pragma once
// A stand-in child window for frame tests: records what the frame asks of it.

#include "editor/frame_child.h"
#include "model/network.h"

#include <QCloseEvent>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace zelt::test {

// What the fakes of one test write down, shared by all of them.
struct ChildLog {
    QStringList opened;      // paths passed to Open
    QStringList ticks;       // names of children ticked by the frame's timer, in order
    QStringList closeAsked;  // names of children asked to close, in order
    QStringList activated;   // names of children told they became active, in order
    std::vector<int> commands;
    int saves = 0;
};

struct FakeChildSpec {
    ChildKind kind = ChildKind::Network;
    QString name;
    bool openResult = true;
    bool refuseClose = false;
    bool simulating = false;
    std::vector<std::pair<QString, int>> menus; // title and group
};

class FakeChild : public QWidget, public FrameChild {
public:
    FakeChild(FakeChildSpec setup, ChildLog &log) : spec_(std::move(setup)), log_(log)
    {
        setWindowTitle(spec_.name);
        for (const auto &[title, group] : spec_.menus)
            menus_.push_back({new QMenu(title, this), group});
    }

    ChildKind kind() const override { return spec_.kind; }
    std::vector<ChildMenu> menus() const override { return menus_; }
    bool Open(const QString &fileName) override
    {
        log_.opened.append(fileName);
        return spec_.openResult;
    }
    void FormActivate() override { log_.activated.append(spec_.name); }
    GrafWithPtr *network() override { return spec_.kind == ChildKind::Network ? &network_ : nullptr; }
    void ExecuteCommand(int code) override { log_.commands.push_back(code); }
    void SaveFromToolbar() override { ++log_.saves; }
    bool ManualSimulationRunning() const override { return spec_.simulating; }
    void OnGeneralTimer() override { log_.ticks.append(spec_.name); }

    void setSimulating(bool on) { spec_.simulating = on; }
    void setRefuseClose(bool on) { spec_.refuseClose = on; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        log_.closeAsked.append(spec_.name);
        if (spec_.refuseClose)
            event->ignore();
        else
            event->accept();
    }

private:
    FakeChildSpec spec_;
    ChildLog &log_;
    std::vector<ChildMenu> menus_;
    GrafWithPtr network_;
};

} // namespace zelt::test
