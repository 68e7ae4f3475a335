/*
 * Drives the Bouwkamp dialog through its own controls, with a FakeWindow receiving the networks it
 * builds. Construction fills the list and the title, but nothing is drawn until ShowAndApply. From
 * then on a click on a family button reloads the list and a change of row rebuilds the rectangle
 * and the code text, while failures end up in the FakeWindow's list of errors.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "graph/squared_rectangle_window.h"
#include "graph/windows/bouwkamp_dialog.h"

using namespace kest;
using kest::squares_test::FakeWindow;

namespace {

void click(TBouwkampDlg &dlg, int family)
{
    // click() emits the button's signals as a user's click would, so the dialog's own handler
    // runs.
    qobject_cast<QRadioButton *>(dlg.control(SquareFamilyButtonBase + family))->click();
}

QStringList lines(const TBouwkampDlg &dlg)
{
    QStringList l;
    for (int i = 0; i < dlg.List()->count(); ++i)
        l << dlg.List()->item(i)->text();
    return l;
}

// A ".bou" file of order 9 with the given entries.
QString writeBou(const QTemporaryDir &dir, const QString &name, int count, const std::vector<int16_t> &values)
{
    SquareFamilyData data;
    data.order = 9;
    // The count is stored as passed, so a caller can announce more entries than the values make
    // up.
    data.count = count;
    data.entries = values;
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodeBou(data));
    return path;
}

}  // namespace

TEST(BouwkampDialogTest, OpensOnTheOrder12RectanglesWithOnlyTheBuiltInFamilies)
{
    FakeWindow w;
    TBouwkampDlg dlg(nullptr, w, {});
    int shown = 0;
    for (int f = 0; f < SquareFamilyCount; ++f)
        shown += dlg.isControlShown(SquareFamilyButtonBase + f);
    EXPECT_EQ(shown, 11);
    EXPECT_FALSE(dlg.isControlShown(SquareFamilyButtonBase + 4));
    EXPECT_TRUE(dlg.isChecked(SquareFamilyButtonBase + 3));
    EXPECT_EQ(dlg.windowTitle(), "67 квадр.прямоуг-ки (соверш., прост.)");
    EXPECT_EQ(dlg.List()->count(), 67);
    EXPECT_EQ(dlg.List()->currentRow(), 0);
    EXPECT_EQ(w.graph.vertexCount, 0);   // nothing built before the command shows it

    dlg.ShowAndApply();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(w.rectangle.Squares().size(), 12u);
    EXPECT_EQ(lines(dlg)[0], QStringLiteral("%1 X %2").arg(w.rectangle.Width()).arg(w.rectangle.Height()));
    EXPECT_EQ(dlg.controlText(SquareCodeEditId), QString::fromStdString(w.rectangle.HorizontalCode()));
    EXPECT_FALSE(w.modified);

    // The user picks the second entry.
    dlg.List()->setCurrentRow(1);
    EXPECT_EQ(lines(dlg)[1], QStringLiteral("%1 X %2").arg(w.rectangle.Width()).arg(w.rectangle.Height()));
}

TEST(BouwkampDialogTest, FamilyButtons)
{
    FakeWindow w;
    TBouwkampDlg dlg(nullptr, w, {});
    dlg.ShowAndApply();
    click(dlg, 9);
    EXPECT_EQ(lines(dlg), QStringList{"112 X 112"});
    EXPECT_EQ(dlg.controlText(SquareCodeEditId), "(50,35,27)(8,19)(15,17,11)(6,24)(29,25,9,2)(7,18)(16)(42)(4,37)(33)");
    EXPECT_EQ(w.rectangle.Width(), 112);
    click(dlg, 18);
    EXPECT_TRUE(dlg.windowTitle().contains("составной"));
    EXPECT_EQ(w.rectangle.Width(), 175);
    // The current family again: nothing is rebuilt.
    w.graph.DeleteVertex(0);
    const int vertices = w.graph.vertexCount;
    click(dlg, 18);
    EXPECT_EQ(w.graph.vertexCount, vertices);
    EXPECT_TRUE(w.errors.empty());
}

TEST(BouwkampDialogTest, FailingEntriesAndFiles)
{
    QTemporaryDir dir;
    std::array<QString, GraphDataFileCount> paths;
    // Two entries of 11 values. The second has 16 in place of 15, so its top row is 34 wide
    // instead of 33.
    std::vector<int16_t> values{33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9, 33, 32, 18, 16, 7, 8, 14, 4, 10, 1, 9};
    paths[4] = writeBou(dir, "ksgspr13.bou", 2, values);
    // Three entries of order 9 need 33 values, and there are 22.
    paths[5] = writeBou(dir, "ksgspr14.bou", 3, values);   // announces more entries than it holds
    FakeWindow w;
    TBouwkampDlg dlg(nullptr, w, paths);
    EXPECT_TRUE(dlg.isControlShown(SquareFamilyButtonBase + 4));
    click(dlg, 4);
    EXPECT_EQ(lines(dlg), (QStringList{"33 X 32", "33 X 32"}));
    EXPECT_EQ(dlg.controlText(SquareCodeEditId), "(18,15)(7,8)(14,4)(10,1)(9)");
    dlg.List()->setCurrentRow(1);
    EXPECT_EQ(dlg.controlText(SquareCodeEditId), "?");
    EXPECT_EQ(w.errors, std::vector<int>{6});
    click(dlg, 5);
    // The 6 came from the bad entry and the 11 from the refused file; list and title stay with
    // family 4.
    EXPECT_EQ(w.errors, (std::vector<int>{6, 11}));
    EXPECT_EQ(lines(dlg), (QStringList{"33 X 32", "33 X 32"}));
    EXPECT_EQ(dlg.windowTitle(), "2 квадр.прямоуг-ки (соверш., прост.)");
}

TEST(BouwkampDialogTest, ClosingOnlyHides)
{
    FakeWindow w;
    TBouwkampDlg dlg(nullptr, w, {});
    dlg.ShowAndApply();
    // Family 10 has 8 entries against the 67 the dialog opens with, so the count after reopening
    // tells whether the choice was kept.
    click(dlg, 10);
    qobject_cast<QAbstractButton *>(dlg.control(SquareCloseId))->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.wasHidden());
    dlg.ShowAndApply();
    EXPECT_FALSE(dlg.wasHidden());
    EXPECT_EQ(dlg.List()->count(), 8);   // the family survives hiding
    // reject() is a second way to close and must set the same flag as the button.
    dlg.reject();
    EXPECT_TRUE(dlg.wasHidden());
}
