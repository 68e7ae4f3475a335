#pragma once
// The colour window of a topic window: a small palette picker over the owner's palette (six columns of
// ten entries, black above them, the edited entry on top) with its RGB dialog. It edits one colour item
// of the owner through a pointer to the item's palette index.

#include "framework/windows/dialogs.h"
#include "framework/windows/font_win.h"

namespace kest {

class TColWin;

// "RGB" "RGB значения": edits 211-213 (red, green, blue), 91 applies, 2 hides.
class TEditRGBDlg : public TDlg {
    Q_OBJECT
public:
    static constexpr int ApplyButtonId = 91;
    static constexpr int CloseButtonId = 2;

    explicit TEditRGBDlg(TColWin *colourWindow);
    // Shows the values of the colour window's edited entry.
    void showEntry();
    // Applies the three values; false (after failure 17) when one is outside 0..255.
    bool Apply();
    bool CanClose() override { return Apply(); }
    void done(int result) override;

private:
    TColWin *colourWindow_;
};

class TColWin : public TPreWin {
    Q_OBJECT
public:
    TColWin(TPreWin *owner, int captionId);
    ~TColWin() override;

    bool executeCommand(int id) override;
    // The owner's palette entry follows this window's copy of the edited entry; the owner hears of it.
    void ApplyColor() override;

    // Edits *index (a colour item of the owner); notify goes back with every change. A caption id below 0
    // uses captionText.
    void editItem(int captionId, int16_t *index, int notify, const QString &captionText = {});
    // Draws the picker into back buffer 0 (when it is stale) and that onto the painter.
    void Paint(QPainter &painter);
    // The mouse as the user clicks it, in client coordinates.
    void leftClick(QPoint at);
    void rightClick(QPoint at);

    int editedEntry() const { return index_ ? *index_ : 0; }
    int notifyCode() const { return notify_; }
    TEditRGBDlg *rgbDialog() const { return rgb_; }
    TPreWin *owner() const { return owner_; }
    int gridStepX() const;
    int gridStepY() const;

private:
    void updateCaption();

    TPreWin *owner_;
    int16_t *index_ = nullptr;
    int notify_ = -1;
    int captionId_;
    QString captionText_;
    TEditRGBDlg *rgb_;
    QSize paintedSize_;
};

} // namespace kest
