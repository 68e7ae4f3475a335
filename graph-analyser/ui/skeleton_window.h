#pragma once
// The empty main window the program shows until the real one takes its place.

#include "model/settings.h"

#include <QMainWindow>

namespace tavmap {

class SkeletonWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SkeletonWindow(const WindowPlacement &place, QWidget *parent = nullptr);
    ~SkeletonWindow() override;

    // Sets the caption from the dictionary (called again after a language change).
    void Translate();

private:
    int translateId_ = 0;
};

} // namespace tavmap
