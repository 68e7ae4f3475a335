#pragma once
// A plot window for the tests: a grid window with the plot menus, no settings file, a fixed screen width
// for the mark sizes, a client of a chosen size painted through its front buffer, counters for the view
// hooks and the picture pass, and export bodies that write the plot core's picture and then `picture`.

#include "framework/windows/grid_win.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace kest::test {

inline constexpr int32_t TestPlotKind = 4343;

class TTestPlotWin : public TGridWin {
public:
    explicit TTestPlotWin(int clientWidth = 401, int clientHeight = 301)
        : TGridWin(nullptr, QStringLiteral("plot.tst"))
    {
        kindId = TestPlotKind;
        loadSettings = false;
        saveSettings = false;
        SetPlotMenu(PlotMenuDefault());
        AddBmpMenuItem();
        plotClient()->setFixedSize(clientWidth, clientHeight);
        paintThroughFrontBuffer = true;
        deviceMetrics.dpi = 96;
    }

    int32_t ScreenWidthPixels() const override { return screenWidth; }
    void PaintPicture(QPainter &) override { ++pictures; }
    void ViewCentreChanged() override { ++centreChanges; }
    void ViewBoxChanged() override { ++boxChanges; }
    bool WriteTeXBody(QPainter &dc, int frame) override { return body(dc, frame); }
    bool WriteEPSBody(QPainter &dc, int frame) override { return body(dc, frame); }
    bool WriteSVGBody(QPainter &dc, int frame) override { return body(dc, frame); }
    bool RenderBMPFrame(int frame) override { return frame != failAtFrame; }
    int FrameCountFromText(const QString &text) override { return countFromText ? countFromText(text) : 0; }

    bool body(QPainter &dc, int frame)
    {
        bodies.push_back(frame);
        WritePlotBody(dc);
        if (picture)
            picture(*this, dc, frame);
        return frame != failAtFrame;
    }

    int32_t screenWidth = 1280;
    int pictures = 0;
    int centreChanges = 0;
    int boxChanges = 0;
    // Export bodies: the frames written, a frame whose body fails, what is drawn after the plot core.
    std::vector<int> bodies;
    int failAtFrame = -1;
    std::function<void(TTestPlotWin &, QPainter &, int)> picture;
    std::function<int(const QString &)> countFromText;
};

// Shows the window, makes it the active one (window shortcuts need that) and maps its client.
inline void ShowActive(TTestPlotWin &w)
{
    w.Create();
    QApplication::setActiveWindow(&w);
    w.UpdateMapping();
}

inline void PressKey(TTestPlotWin &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    w.refreshCommandStates();
    QTest::keyClick(&w, key, modifiers);
}

} // namespace kest::test
