#pragma once
// TAlignForm ("Align"): the small stay-on-top tool window with the eight alignment commands; a button
// sends its code to the active network window.

#include <QWidget>

#include <array>

class QToolButton;

namespace zelt {

// Codes of the alignment commands in button order (27, filling the frame, is never enabled).
inline constexpr std::array<int, 8> kAlignCodes{21, 22, 23, 24, 25, 26, 27, 28};

class TAlignForm : public QWidget {
    Q_OBJECT
public:
    explicit TAlignForm(QWidget *parent = nullptr);

    // The button carrying `code`; nullptr for any other code.
    QToolButton *button(int code) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sends a code to the active network window; nothing when the active child is another kind.
    void sendToActiveNetwork(int code);

    bool firstActivation_ = true;
    std::array<QToolButton *, 8> buttons_{};
};

// The program's one alignment palette, made on first use (a tool window of the frame when there is one).
TAlignForm &AlignPalette();
// View > "Alignment Palette" shows or hides it; the menu's check follows its visibility.
void ShowAlignPalette(bool visible);
bool IsAlignPaletteVisible();

} // namespace zelt
