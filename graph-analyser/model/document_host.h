#pragma once
// What the graph document asks of the window that shows it: where and how large the drawing area
// is, the map-mode menu, the adjacency-matrix window, the background picture and repainting. The
// main window implements it; without one the document runs headless on NullDocumentHost.

#include <QString>

namespace tavmap {

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // Drawing area of the main window, in window pixels.
    virtual int GetDrawLeft() const = 0;
    virtual int GetDrawTop() const = 0;
    virtual int GetDrawWidth() const = 0;
    virtual int GetDrawHeight() const = 0;

    // Map mode switched by the document (off when it starts an empty weighted graph).
    virtual void SetMapMode(bool on) = 0;
    // Refills the adjacency-matrix window from the document; shows or hides it.
    virtual void RefreshMatrix() = 0;
    virtual bool IsMatrixVisible() const = 0;
    virtual void SetMatrixVisible(bool visible) = 0;

    // Loads the picture as the background; false when it is no readable bitmap (the host has told
    // the user). ClearBackgroundPicture releases it.
    virtual bool LoadBackgroundPicture(const QString &file) = 0;
    virtual void ClearBackgroundPicture() = 0;

    // Paints the drawing area white (a new, empty graph).
    virtual void ClearDrawing() = 0;
    // Renders the document, updates the scroll bars and shows the result.
    virtual void RepaintDocument() = 0;
};

// A host without a window: a fixed drawing area, pictures always load, nothing is shown.
class NullDocumentHost : public DocumentHost {
public:
    NullDocumentHost(int width = 800, int height = 600) : width_(width), height_(height) {}

    int GetDrawLeft() const override { return 0; }
    int GetDrawTop() const override { return 0; }
    int GetDrawWidth() const override { return width_; }
    int GetDrawHeight() const override { return height_; }
    void SetMapMode(bool) override {}
    void RefreshMatrix() override {}
    bool IsMatrixVisible() const override { return matrixVisible_; }
    void SetMatrixVisible(bool visible) override { matrixVisible_ = visible; }
    bool LoadBackgroundPicture(const QString &) override { return true; }
    void ClearBackgroundPicture() override {}
    void ClearDrawing() override {}
    void RepaintDocument() override {}

private:
    int width_;
    int height_;
    bool matrixVisible_ = false;
};

} // namespace tavmap
