/*
 * Shows the program's boxes and choosers as modal Qt dialogs over a suitable window and turns
 * their outcome into plain results. A request goes through CurrentInteraction() to the object held
 * in the slot. QtInteraction builds the box or chooser with BoxOwner as its parent, lets PlaceBox
 * settle the stays-on-top flag before exec(), and reads the choice after acceptance. The slot is
 * shared state, so what SetInteraction installs serves later callers too.
 */
#include "framework/windows/interaction.h"

#include "framework/windows/dialogs.h"
#include "framework/windows/service_slot.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

#include <algorithm>

namespace kest {

namespace {

// Failure and Ok both take the default branch and share one template; messageBox tells them apart
// afterwards by kind.
const char *TemplateOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::YesNo:
        return "YNMBOX";
    case BoxKind::YesNoCancel:
        return "YNCMBOX";
    default:
        return "OKMBOX";
    }
}

bool StaysOnTop(const QWidget *w)
{
    return w && w->isWindow() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

class QtInteraction final : public Interaction {
public:
    int messageBox(QWidget *owner, BoxKind kind, const QString &caption, const QString &text) override
    {
        const std::unique_ptr<TMsgDlg> box = MakeMessageBox(owner, kind, caption, text);
        const int result = box->exec();
        // A failure box has a single answer, so even leaving it with Esc counts as IdOk; the other
        // kinds pass on the dialog's own result.
        return kind == BoxKind::Failure ? IdOk : result;
    }

    int runDialog(TDlg &dialog) override { return dialog.exec(); }

    std::optional<QString> openFileName(QWidget *owner, const FileDialogData &data) override
    {
        QFileDialog dialog(BoxOwner(owner), {}, data.fileName, data.filter);
        PlaceBox(dialog, owner);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!data.fileName.isEmpty())
            dialog.selectFile(data.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        // An accepted dialog whose first path is empty counts as cancelled, so a returned value is
        // never an empty path.
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    std::optional<QString> saveFileName(QWidget *owner, const FileDialogData &data) override
    {
        // The overwrite question is the program's own (ConfirmOverwrite), not the dialog's.
        QFileDialog dialog(BoxOwner(owner), {}, data.fileName, data.filter);
        PlaceBox(dialog, owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Qt appends this suffix when the typed name has none: with "gra", "tree" comes back as
        // "tree.gra".
        dialog.setDefaultSuffix(data.defaultExtension);
        if (!data.fileName.isEmpty())
            dialog.selectFile(data.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    bool chooseFont(QWidget *owner, const QString &caption, QFont &font, QColor &color, bool effects) override
    {
        QFontDialog dialog(font, BoxOwner(owner));
        PlaceBox(dialog, owner);
        dialog.setWindowTitle(caption);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The font is taken before the colour question, so cancelling the colour keeps the new
        // font, leaves color as it was and still returns true.
        font = dialog.selectedFont();
        // Qt's font dialog has no colour; with effects the colour is asked right after it.
        if (effects) {
            QColorDialog colours(color, BoxOwner(owner));
            PlaceBox(colours, owner);
            colours.setWindowTitle(caption);
            const QColor picked = colours.exec() == QDialog::Accepted ? colours.selectedColor() : QColor();
            if (picked.isValid())
                color = picked;
        }
        return true;
    }
};

using InteractionSlot = ServiceSlot<Interaction, QtInteraction>;

} // namespace

QString QtFileFilter(const QString &windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Labels and patterns alternate, and an unpaired tail is dropped: "Text файлы (*.TXT)|*.txt|"
    // splits into three parts, the last one empty, and gives "Text файлы (*.txt *.TXT)". A pattern
    // without letters, such as *.*, is listed once.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const qsizetype open = label.indexOf(QLatin1Char('('));
        if (open >= 0)
            label = label.left(open).trimmed();
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            for (const QString &variant : {pattern.trimmed().toLower(), pattern.trimmed().toUpper()})
                if (!patterns.contains(variant))
                    patterns.append(variant);
        }
        filters.append(QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' '))));
    }
    return filters.join(QStringLiteral(";;"));
}

QWidget *BoxOwner(QWidget *owner)
{
    if (!owner)
        return nullptr;
    QWidget *top = owner->window();
    if (StaysOnTop(top))
        return owner;
    // Searched from the last direct child to the first, so of several shown stays-on-top windows
    // the one latest in the child list wins.
    const QList<QWidget *> children = top->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (StaysOnTop(*it) && (*it)->isVisible())
            return *it;
    return owner;
}

bool BoxStaysOnTop(QWidget *owner)
{
    const QWidget *over = BoxOwner(owner);
    if (over && StaysOnTop(over->window()))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWidget *w) { return w->isVisible() && StaysOnTop(w); });
}

std::unique_ptr<TMsgDlg> MakeMessageBox(QWidget *owner, BoxKind kind, const QString &caption, const QString &text)
{
    auto box = std::make_unique<TMsgDlg>(BoxOwner(owner), QString::fromLatin1(TemplateOf(kind)), caption, text);
    PlaceBox(*box, owner);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void PlaceBox(QWidget &box, QWidget *owner)
{
    // Changing a window flag hides a widget that is already shown, so a visible box is left alone;
    // call this before exec() or show().
    if (!box.isVisible() && BoxStaysOnTop(owner))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

Interaction &CurrentInteraction()
{
    return InteractionSlot::current();
}

Interaction *SetInteraction(Interaction *seam)
{
    return InteractionSlot::install(seam);
}

} // namespace kest
