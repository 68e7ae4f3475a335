/*
 * Gives window tests a small but complete document type and a print service that opens no dialog.
 * The topic window saves its number, label and notes after the common block and reads them back in
 * the same order, replacing its own fields only once the whole file was read. When printed, it
 * records the target rectangle and the current value and fills the rectangle with red, so tests
 * can check both the call and the pixels. The print service installs itself for its lifetime and
 * asks makeDevice for a device, often a wrapper round one that the test keeps.
 */
#pragma once
// A topic window for the tests (own kind id, notes kept, a small data block after the common block) and a
// print service that hands out test devices, so no test waits in a print dialog.

#include "framework/binary_io.h"
#include "framework/windows/print_device.h"
#include "framework/windows/text_win.h"
#include "framework/windows/tor_win.h"

#include <QFile>
#include <QIODevice>
#include <QPrinter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kest::test {

// A file that cannot be opened gives an empty array, the same as an empty file, so a test that
// cares about the difference must check for it.
inline QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here marks the test as failed but returns from this helper alone; the calling
// test runs on.
inline void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline constexpr int32_t TestTopicKind = 4242;
inline constexpr int DamagedDocument = 21;
inline constexpr int CannotOpenDocument = 11;

// The document: a number and a label, then the notes.
class TTestTopicWin : public TTORWin {
public:
    explicit TTestTopicWin(const QString &caption) : TTORWin(nullptr, caption)
    {
        kindId = TestTopicKind;
        keepsNotes = true;
        settingsFileName = QStringLiteral("testtopic.ini");
        fileData().filter = QStringLiteral("Test (*.tst *.TST)");
        fileData().defaultExtension = QStringLiteral("tst");
    }

    // The base sets the window up first, since loading a document fills the notes window and the
    // look that belong to it.
    void SetupWindow() override
    {
        TTORWin::SetupWindow();
        OpenInitialDocument();
    }

    // Reads into locals and assigns value and label last, so a file that breaks off midway leaves
    // the open document's data as it was.
    int LoadFile() override
    {
        ++loads;
        if (OpenDocFile() == 0)
            return headerStatus() == DocHeaderStatus::Damaged ? DamagedDocument : CannotOpenDocument;
        ByteReader r(*docFile());
        const int32_t number = r.i32();
        // ReadString is tried only after the number was read in full; an empty optional therefore
        // stands for either failure.
        const std::optional<QString> text = r.ok() ? ReadString() : std::nullopt;
        if (!text || !ReadNotes()) {
            // A failed read leaves through DiscardDocFile, a complete one through CloseDocFile.
            // The two must not be swapped, as the tests expect the old look to survive a damaged
            // file.
            DiscardDocFile();
            return DamagedDocument;
        }
        CloseDocFile();
        value = number;
        label = *text;
        return 0;
    }

    bool SaveFile(QIODevice &out) override
    {
        if (!CreateDocFile(out))
            return false;
        ByteWriter w(out);
        w.i32(value);
        // The && chain stops at the first failed write, but the file is closed in either case
        // before the result is returned.
        const bool written = w.ok() && WriteString(label) && WriteNotes();
        CloseDocFile();
        return written;
    }

    void ClearDocument() override
    {
        value = 0;
        label.clear();
        if (notesWindow())
            notesWindow()->Clear();
    }

    struct PrintedPicture {
        QRect client;
        int32_t value;
    };

    // Stores the value together with the rectangle, because printing several files loads them one
    // after another into this same window.
    bool PrintPage(QPainter &painter) override
    {
        const QRect client(originX, originY, clientWidth, clientHeight);
        printed.push_back({client, value});
        painter.fillRect(client, Qt::red);
        return true;
    }

    // As the plot windows do: the print format's width.
    long double PrintWidth() override { return printSpecs.width; }

    void ColorChanged(int notify) override { colourNotices.push_back(notify); }

    int32_t value = 0;
    QString label;
    int loads = 0;
    std::vector<PrintedPicture> printed;
    std::vector<int> colourNotices;
};

// Hands the window's device calls on to a device the test keeps, so its pages stay readable.
class ForwardingDevice : public TOutputDevice {
public:
    // Keeps a reference and owns nothing, so the target must outlive this device.
    explicit ForwardingDevice(TOutputDevice &target) : target_(target) {}
    int dpiX() const override { return target_.dpiX(); }
    int dpiY() const override { return target_.dpiY(); }
    QPoint physicalOffset() const override { return target_.physicalOffset(); }
    QSizeF paperInches() const override { return target_.paperInches(); }
    QSize printableSize() const override { return target_.printableSize(); }
    QPainter &painter() override { return target_.painter(); }
    bool newPage() override { return target_.newPage(); }
    bool finish() override { return target_.finish(); }
    void abort() override { target_.abort(); }

private:
    TOutputDevice &target_;
};

class TestPrintService : public PrintService {
public:
    // Remembers the service that was installed before and puts it back on destruction; nested
    // instances must therefore end in reverse order. Copying is forbidden because the installed
    // pointer refers to this one object.
    TestPrintService() : previous_(SetPrintService(this)) {}
    ~TestPrintService() override { SetPrintService(previous_); }
    TestPrintService(const TestPrintService &) = delete;
    TestPrintService &operator=(const TestPrintService &) = delete;

    std::unique_ptr<TOutputDevice> openPrinter(QWidget *, const QString &jobTitle, bool askUser) override
    {
        // The request is recorded before the device is made, so a cancelled job still leaves its
        // title and its askUser flag.
        titles.push_back(jobTitle);
        askedUser.push_back(askUser);
        return makeDevice ? makeDevice() : nullptr;
    }
    void selectPrinter(QWidget *) override { ++selections; }

    // Null: every job is cancelled.
    std::function<std::unique_ptr<TOutputDevice>()> makeDevice;
    // Every job goes to a high-resolution PDF file at path.
    void printToPdf(const QString &path)
    {
        // The path is captured by value, since the function runs later, when the caller's string
        // may be gone.
        makeDevice = [path] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return std::make_unique<TPrinterDevice>(std::move(printer));
        };
    }
    std::vector<QString> titles;
    std::vector<bool> askedUser;
    int selections = 0;

private:
    PrintService *previous_;
};

} // namespace kest::test
