/*
 * Gives each test a frame whose outside contacts are replaced: the save dialog answers from a
 * queue of names, printing goes to a PDF in the temporary folder, and result times come from a
 * fixed clock. The replacements are global, so SetUp installs them and TearDown must put the
 * former state back. Tests fill saveNames before an action that saves, and then look at the
 * windows, files and messages.
 */
#pragma once
// Result and report windows driven offscreen inside a real frame: message boxes, the save dialog and
// the print dialog are scripted; files live in a temporary folder; the clock is fixed.

#include "editor/report_window.h"
#include "editor/result_window.h"
#include "editor/text_window.h"
#include "editor/zelt_form.h"
#include "model/procedure_guard.h"
#include "procedures/result_output.h"
#include "support/widget_harness.h"
#include "window_test_files.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace zelt::test {

// Pages of a PDF file written by Qt.
inline int PdfPageCount(const QByteArray &pdf)
{
    int pages = 0;
    // The text searched for is also the start of "/Type /Pages", the page tree node. Comparing 12
    // characters, one more than the search text, leaves those nodes out of the count.
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at, 12) != "/Type /Pages" ? 1 : 0;
    return pages;
}

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousClock = SetResultClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)); });
        ResetTextSeams();
        TextSeams().chooseSaveFile = [this](QWidget *) {
            ++saveDialogs;
            return TakeScriptedName(saveNames);
        };
        TextSeams().choosePrinter = [this](QWidget *, QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path(QStringLiteral("print.pdf")));
            return true;
        };
        RegisterReportWindow(frame);
    }
    void TearDown() override
    {
        // The replaced dialogs capture this fixture, so they must be gone before it is destroyed.
        ResetTextSeams();
        SetResultClock(previousClock);
        ProcedureGuard::instance().clearStop();
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Gives null both when no window is open and when the last one is of another type.
    template <typename Window> Window *lastChild() const
    {
        const QList<QWidget *> children = frame.childWindows();
        return children.isEmpty() ? nullptr : dynamic_cast<Window *>(children.last());
    }
    bool isOpen(QWidget *window) const { return frame.childWindows().contains(window); }

    ScriptedMessages messages;
    QTemporaryDir dir;
    TZeltForm frame;
    std::deque<QString> saveNames;
    int saveDialogs = 0;
    ResultClock previousClock;
};

} // namespace zelt::test
