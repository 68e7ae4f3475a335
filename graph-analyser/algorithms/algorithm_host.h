#pragma once
// What an algorithm run asks of the window that shows it: the picture, the report page, repainting
// and the busy guard's pump. The main window implements it; tests and benchmarks use their own.

#include <QString>

namespace tavmap {

class TAllGraf;

// Long searches call the pump once per this many steps.
inline constexpr int kPumpInterval = 4096;

class AlgorithmHost {
public:
    virtual ~AlgorithmHost() = default;

    // Sizes the document's picture to the canvas (before every dispatch).
    virtual void ResizePicture() = 0;
    // Shows doc.Report in the results browser. The window writes the report file first
    // (WriteReportFile) and shows the text from memory, so a failed write still shows the report.
    virtual void ShowReport(const TAllGraf &doc) = 0;
    // Renders the document into its picture and copies it to the window (not forced).
    virtual void RepaintAfterRun() = 0;
    // Processes pending window events; true when the user asked the running search to stop.
    virtual bool PumpAndCheckStop() = 0;
};

// A host that shows nothing and never stops a search.
class NullAlgorithmHost : public AlgorithmHost {
public:
    void ResizePicture() override {}
    void ShowReport(const TAllGraf &) override {}
    void RepaintAfterRun() override {}
    bool PumpAndCheckStop() override { return false; }
};

} // namespace tavmap
