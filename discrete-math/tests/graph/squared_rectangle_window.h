#pragma once
// A graph window as the squared-rectangle commands see it: it keeps the graph, the options, the
// construction and the notes, and records the questions, messages, views and redraws asked for.

#include <optional>
#include <vector>

#include "graph/squared_rectangles.h"

namespace kest::squares_test {

class FakeWindow : public SquaredRectangleHost {
public:
    GraphModel &Graph() override { return graph; }
    GraphToggleState &Toggles() override { return toggles; }
    BouwkampCode &Rectangle() override { return rectangle; }
    void ClearDocument() override
    {
        graph.ClearGraph();
        graph.ClearResults(true);
        notes.clear();
        toggles.squaredRectangleMode = false;
        ++clears;
    }
    TRealPoint ViewHalfSizes() const override { return {5, 4}; }
    void SetViewBox(const TFitBox &box) override
    {
        view = box;
        modified = true;
    }
    void SetModified(bool m) override { modified = m; }
    void ShowError(int code) override { errors.push_back(code); }
    bool QuerySaveChanges() override
    {
        ++questions;
        return answerSave;
    }
    int ClipboardText(QString &text) override
    {
        text = clipboard;
        return clipboardCode;
    }
    void RedrawWhole() override { ++redraws; }

    GraphModel graph;
    GraphToggleState toggles;
    BouwkampCode rectangle;
    QString notes = QStringLiteral("old notes");
    std::optional<TFitBox> view;
    bool modified = true;
    std::vector<int> errors;
    bool answerSave = true;
    int questions = 0;
    QString clipboard;
    int clipboardCode = 0;
    int redraws = 0;
    int clears = 0;
};

}  // namespace kest::squares_test
