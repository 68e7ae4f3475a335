/*
 * Builds the library dialog's controls and carries clicks between them and a SquaresLibrary, which
 * holds the loaded family. A family click loads its entries, refills the list with signals blocked
 * and then builds the selected row in the graph window once, while a row change in the list builds
 * straight away. Construction only fills the list, so the window's graph stays as it is until
 * ShowAndApply.
 */
#include "graph/windows/bouwkamp_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kest {

TBouwkampDlg::TBouwkampDlg(QWidget *parent, SquaredRectangleHost &window,
                           const std::array<QString, GraphDataFileCount> &paths, DialogPosition *position)
    : TDlg(parent, QStringLiteral("SQRECTLIB"), position), window_(window), library_(paths),
      buttons_(new QButtonGroup(this)), list_(new QListWidget(this))
{
    auto *families = new QHBoxLayout;
    QGroupBox *group = nullptr;
    QGridLayout *grid = nullptr;
    for (int f = 0; f < SquareFamilyCount; ++f) {
        // A new group box starts when the group text changes, so this relies on families of one
        // kind being numbered consecutively.
        if (!group || group->title() != SquareFamilyGroupText(f)) {
            group = new QGroupBox(SquareFamilyGroupText(f), this);
            grid = new QGridLayout(group);
            families->addWidget(group);
        }
        auto *radio = new QRadioButton(SquareFamilyButtonText(f), group);
        // Five buttons per column: with 6 already placed, the next goes to row 1, column 1. Hidden
        // buttons still count, so a missing file leaves the other positions alone.
        const int column = grid->count() / 5;
        grid->addWidget(radio, grid->count() % 5, column);
        const int id = SquareFamilyButtonBase + f;
        registerControl(id, radio);
        buttons_->addButton(radio, id);
        radio->setVisible(library_.FamilyVisible(f));
    }
    body()->insertLayout(0, families);
    registerControl(SquareListId, list_);
    body()->insertWidget(1, list_);
    auto *code = new QLineEdit(this);
    registerControl(SquareCodeEditId, code);
    body()->insertWidget(2, code);
    auto *close = new QPushButton(QStringLiteral("закрыть"), this);
    close->setAutoDefault(false);
    registerControl(SquareCloseId, close);
    body()->addWidget(close);

    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) { CmFamily(id - SquareFamilyButtonBase); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ApplySelection(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseDialog(); });

    setChecked(SquareFamilyButtonBase + SquareStartFamily, true);
    if (const int failed = library_.Setup())
        window_.ShowError(failed);
    showList();
}

void TBouwkampDlg::ShowAndApply()
{
    show();
    raise();
    ApplySelection();
}

void TBouwkampDlg::CmFamily(int family)
{
    int code = 0;
    // False means the current family was clicked again, so nothing is reloaded or rebuilt.
    if (!library_.ChooseFamily(family, code))
        return;
    if (code) {
        window_.ShowError(code);
        return;
    }
    showList();
    ApplySelection();
}

void TBouwkampDlg::showList()
{
    // Clearing and selecting would emit currentRowChanged and build an entry for each change; the
    // callers build once themselves.
    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(library_.ListLines());
    list_->setCurrentRow(0);
    setWindowTitle(library_.Caption());
}

void TBouwkampDlg::ApplySelection()
{
    QString text;
    // With no row selected the index is -1 and the code field keeps its text.
    if (ApplyLibrarySelection(window_, library_, list_->currentRow(), text))
        setControlText(SquareCodeEditId, text);
}

void TBouwkampDlg::CloseDialog()
{
    Hide();
}

}  // namespace kest
