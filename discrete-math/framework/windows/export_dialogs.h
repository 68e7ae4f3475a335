#pragma once
// The export settings dialogs: "PICTEX" (TPreTeXDlg, TTeXDlg) and "SVG" (TSVGDlg, shared by the EMF,
// BMP, SVG and EPS steps through its mode). Built in code with the template's control ids; integers go
// through the dialogs' checked conversion (out of range: 17).

#include "framework/windows/dialogs.h"

#include <cstdint>

namespace kest {

class TTORWing;

// Kind radios 251-254 and the width in cm (211, "%4.2Lf"); a positive mode shows the reduced form.
class TPreTeXDlg : public TDlg {
    Q_OBJECT
public:
    TPreTeXDlg(TTORWing *owner, const QString &templateName, int32_t &kind, long double &width, int mode);
    bool CanClose() override;

protected:
    // The kind of the checked radio (0..3).
    int checkedKind() const;
    TTORWing *owner_;
    int32_t &kind_;
    long double &width_;
    int mode_;
};

class TTeXDlg : public TPreTeXDlg {
    Q_OBJECT
public:
    TTeXDlg(TTORWing *owner, int32_t &kind, int32_t &box, int32_t &count, long double &width, long double &stroke,
            QString &parameter);
    bool CanClose() override;
    // Shows the count (and parameter) edits as check box 271 says.
    void AnimationToggled();

private:
    int32_t &box_;
    int32_t &count_;
    QString &parameter_;
};

// Modes: 0 EMF, 1 BMP, 2 SVG (edits the window's SVG width and height), 3 EPS.
class TSVGDlg : public TDlg {
    Q_OBJECT
public:
    TSVGDlg(TTORWing *owner, int mode, int32_t &count, QString &parameter);
    bool CanClose() override;
    void AnimationToggled();

private:
    TTORWing *owner_;
    int mode_;
    int32_t &count_;
    QString &parameter_;
};

} // namespace kest
