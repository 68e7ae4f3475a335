#pragma once
// A document, a string pane, a recording host and the expected-text helpers for the algorithm tests.

#include "../model/doc_test_support.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/text_pane.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <tuple>

namespace tavmap::testing {

// The expected texts are written in UTF-8.
inline QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline QStringList Lines(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out.append(U(l));
    return out;
}

// Records what the algorithms ask of the window; stops a search at the n-th pump when told to.
class RecordingHost : public AlgorithmHost {
public:
    void ResizePicture() override { ++resizes; }
    void ShowReport(const TAllGraf &doc) override { shownReports.append(doc.Report.Text); }
    void RepaintAfterRun() override { ++repaints; }
    void ShowPicture(const TAllGraf &, const OwnPicture &picture) override { pictures.push_back(picture); }
    bool PumpAndCheckStop() override
    {
        ++pumps;
        if (onPump)
            onPump();
        return stopAtPump > 0 && pumps >= stopAtPump;
    }

    int resizes = 0;
    int repaints = 0;
    int pumps = 0;
    int stopAtPump = 0; // 0: never stop
    std::function<void()> onPump;
    QStringList shownReports;
    std::vector<OwnPicture> pictures;
};

struct Arc {
    int from, to, weight;
};

// A document of n vertices named by numbers from `firstName`, with the given arcs.
struct PathFixture : DocFixture {
    StringTextPane pane;
    RecordingHost host;

    PathFixture(bool oriented, bool weighted, int n, std::initializer_list<Arc> arcs = {}, int firstName = 1)
        : DocFixture(oriented, weighted)
    {
        doc->Titles().SetNumbers(firstName);
        addVertices(n);
        for (const Arc &a : arcs)
            doc->AddArc(a.from, a.to, false, a.weight);
    }
    std::vector<int> path() const { return doc->PathBuffer; }
};

} // namespace tavmap::testing
