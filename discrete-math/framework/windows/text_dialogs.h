#pragma once
// The free-text dialog "NEWTEXT" and the picture dialog "METADLG", built in code with their control ids.

#include "framework/picture_items.h"
#include "framework/text_items.h"
#include "framework/windows/dialogs.h"

class QListWidget;

namespace kest {

class TTORWint;

// Edits a working copy of a text: the text (read-only for the second list's texts), its link, opaque
// background, hyphen replacement, angle and font.
class TTextDlg : public TDlg {
    Q_OBJECT
public:
    TTextDlg(TTORWint &window, TTextItem &item, bool readOnly);
    bool CanClose() override;
    // Button 60: the font and colour choice.
    void CmFont();
    QListWidget *linkList() const { return list_; }

private:
    TTORWint &window_;
    TTextItem &item_;
    QListWidget *list_ = nullptr;
    // Below the window's caption and menu, a random step down so repeated dialogs do not stack exactly.
    DialogPosition place_;
};

// The line of the link list a dialog takes: the only line, else the selected one; -1 without one.
int ChosenLinkLine(const QListWidget &list);

// Size, link and transparency of a picture, and the cut, copy, clear and fill actions.
class TMetaDlg : public TDlg {
    Q_OBJECT
public:
    // The extent is absolute; dpi: the screen's horizontal dots per inch (0 counts as 96).
    TMetaDlg(TTORWint &window, TRealBox &extent, bool &transparent, int32_t &link, int &action, int dpi);
    // OK: the entries applied. False (failure 6 shown) keeps the dialog open on invalid input.
    bool CanClose() override;
    // Button 86: the picture fills the world window.
    void CmFill();
    QListWidget *linkList() const { return list_; }

    // What OK found: whether anything changed, and whether the input was valid.
    bool changed() const { return changed_; }

private:
    void Apply(bool &valid);

    TTORWint &window_;
    TRealBox &extent_;
    bool &transparent_;
    int32_t &link_;
    int &action_;
    long double dpi_;
    QListWidget *list_ = nullptr;
    bool changed_ = false;
};

} // namespace kest
