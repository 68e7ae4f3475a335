#pragma once
// What an algorithm run asks of the window that shows it: the picture, the report page, repainting
// and the busy guard's pump. The main window implements it; tests and benchmarks use their own.

#include <QString>

#include <optional>
#include <vector>

namespace tavmap {

class TAllGraf;

// One arc of an algorithm's own picture: drawn with `caption` in place of its weight (empty: the
// weight as usual), in the active style when `active`.
struct ArcCaption {
    int tail = 0, head = 0;
    QString caption;
    bool active = false;
};

// A picture an algorithm draws instead of the document's own marks (colourings, flows): the
// background, `arcs` in order, every vertex 1..n with its name and, where given, `fills[v]` as its
// fill colour (0x00BBGGRR), then the text labels. It stays until the next full render.
struct OwnPicture {
    std::vector<ArcCaption> arcs;
    std::vector<std::optional<int>> fills; // index 1..n; empty or shorter: no fill overrides
};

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
    // Draws the algorithm's own picture into the document's picture and copies it (not forced).
    virtual void ShowPicture(const TAllGraf &doc, const OwnPicture &picture) = 0;
};

// A host that shows nothing and never stops a search.
class NullAlgorithmHost : public AlgorithmHost {
public:
    void ResizePicture() override {}
    void ShowReport(const TAllGraf &) override {}
    void RepaintAfterRun() override {}
    bool PumpAndCheckStop() override { return false; }
    void ShowPicture(const TAllGraf &, const OwnPicture &) override {}
};

// Counts the steps of a long search and pumps the host every kPumpInterval of them; once the user
// asked to stop, it stays stopped.
class StepPump {
public:
    explicit StepPump(AlgorithmHost &host) : host_(host) {}
    // One step; true when the search must stop.
    bool Step()
    {
        if (!stopped_ && ++steps_ % kPumpInterval == 0)
            stopped_ = host_.PumpAndCheckStop();
        return stopped_;
    }
    // A pump now (once per augmentation of a flow); true when the search must stop.
    bool PumpNow()
    {
        if (!stopped_)
            stopped_ = host_.PumpAndCheckStop();
        return stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    AlgorithmHost &host_;
    long long steps_ = 0;
    bool stopped_ = false;
};

} // namespace tavmap
