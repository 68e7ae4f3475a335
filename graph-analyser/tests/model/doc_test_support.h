#pragma once
// A document wired to the scripted message seam, for the document's tests.

#include "model/document_host.h"
#include "model/graph_document.h"
#include "model/random_source.h"

#include "fake_ui_services.h"

#include <QStringList>

#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tavmap::testing {

// A document on a headless 800 x 600 host with a fixed random seed.
struct DocFixture {
    FakeUiServices ui;
    NullDocumentHost host{800, 600};
    SeededRandomSource random{12345};
    std::unique_ptr<TAllGraf> doc;

    explicit DocFixture(bool oriented = true, bool weighted = true)
    {
        doc = std::make_unique<TAllGraf>(DocumentServices{&host, &ui, nullptr, nullptr, &random});
        doc->NewGraph(oriented, weighted);
    }
    // Adds n vertices on a diagonal, in the lowest free slots.
    void addVertices(int n)
    {
        for (int k = 0; k < n; ++k)
            doc->AddVertex(20 + 40 * k, 30 + 20 * k, QString(), doc->FindFreeTitleSlot(), 10);
    }
    std::vector<int> row(int i) const
    {
        const auto r = doc->AdjList.row(i);
        return {r.begin(), r.end()};
    }
};

} // namespace tavmap::testing
