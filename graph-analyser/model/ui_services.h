#pragma once
// Message boxes and questions through one seam: the window layer installs one over the real
// dialogs, tests install a scripted one, so nothing below the windows runs a modal loop.

#include "model/styles.h"

#include <QString>

#include <optional>

namespace tavmap {

class UiServices {
public:
    virtual ~UiServices() = default;

    // Error icon, OK.
    virtual void ShowError(const QString &text) = 0;
    // Warning icon, OK (a settings or report file that could not be written).
    virtual void ShowWarning(const QString &text) = 0;
    // Information icon, OK.
    virtual void ShowInformation(const QString &text) = 0;
    // Warning icon, Yes/No; true for Yes.
    virtual bool AskYesNo(const QString &text) = 0;
    // One-line input; Cancel returns defaultValue.
    virtual QString InputBox(const QString &caption, const QString &prompt, const QString &defaultValue) = 0;
    // One-line input starting from value; true and value changed on OK, false and value kept on Cancel.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) = 0;

    // File dialogs; `filter` in Qt's form (ToQtFilter). An empty name means Cancel. The save
    // dialog does not ask about replacing a file: the caller asks about the name it writes.
    virtual QString GetOpenFileName(const QString & /*filter*/) { return {}; }
    virtual QString GetSaveFileName(const QString & /*filter*/) { return {}; }
    // The colour dialog opened on a 0x00BBGGRR colour; the chosen one, nothing on Cancel.
    virtual std::optional<int> PickColor(int /*bgr*/) { return std::nullopt; }
    // The font dialog opened on a label style's face, size and style bits; the chosen ones (in
    // FontName, Size and Style), nothing on Cancel.
    virtual std::optional<TTitle> PickFont(const TTitle & /*font*/) { return std::nullopt; }
};

// The installed seam. Without one: messages go to the debug log, questions answer No, inputs Cancel.
UiServices &Ui();
// Installs a seam (not owned; nullptr restores the silent one). Returns the previous one.
UiServices *SetUiServices(UiServices *services);

// The parts of a message, joined by carriage returns as the program's messages are.
QString JoinMessage(const QString &first, const QString &second);

} // namespace tavmap
