#pragma once
// Printing goes through a small output device: its resolution, the printable area's offset on the paper
// and a painter. The real one wraps QPrinter (chosen through QPrintDialog or the default printer); a
// QImage device serves tests and bitmaps. The print service is a seam like the interaction seam, so tests
// print to PDF or to an image without a modal loop.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace kest {

class TOutputDevice {
public:
    virtual ~TOutputDevice() = default;
    // Device pixels per inch.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // Where the painter's origin (the printable area's corner) lies on the paper, in device pixels.
    virtual QPoint physicalOffset() const = 0;
    // The paper in inches.
    virtual QSizeF paperInches() const = 0;
    // The printable area in device pixels, from the painter's origin.
    virtual QSize printableSize() const = 0;
    // The painter of the current page, active until finish() or abort().
    virtual QPainter &painter() = 0;
    virtual bool newPage() = 0;
    // Ends the job; true when it went out whole.
    virtual bool finish() = 0;
    // Ends the job and throws away what was drawn.
    virtual void abort() = 0;
};

// A QPrinter (a real printer or a PDF file); the device does not own the printer.
class TPrinterDevice : public TOutputDevice {
public:
    explicit TPrinterDevice(QPrinter &printer);
    // Owns the printer for the job.
    explicit TPrinterDevice(std::unique_ptr<QPrinter> printer);
    ~TPrinterDevice() override;
    int dpiX() const override;
    int dpiY() const override;
    QPoint physicalOffset() const override;
    QSizeF paperInches() const override;
    QSize printableSize() const override;
    QPainter &painter() override;
    bool newPage() override;
    bool finish() override;
    void abort() override;

private:
    std::unique_ptr<QPrinter> owned_;
    QPrinter &printer_;
    QPainter painter_;
    bool aborted_ = false;
};

// Pages drawn into images of the given printable size and resolution; the offset pretends the image
// starts that far into the paper. Finished pages stay readable in pages().
class TImageDevice : public TOutputDevice {
public:
    TImageDevice(QSize printable, int dpiX, int dpiY, QPoint offset = {}, QSizeF paper = {8.5, 11.0});
    ~TImageDevice() override;
    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }
    QPoint physicalOffset() const override { return offset_; }
    QSizeF paperInches() const override { return paper_; }
    QSize printableSize() const override { return size_; }
    QPainter &painter() override;
    bool newPage() override;
    bool finish() override;
    void abort() override;

    const std::vector<QImage> &pages() const { return pages_; }
    bool aborted() const { return aborted_; }

private:
    void startPage();

    QSize size_;
    int dpiX_;
    int dpiY_;
    QPoint offset_;
    QSizeF paper_;
    QImage current_;
    QPainter painter_;
    std::vector<QImage> pages_;
    bool aborted_ = false;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // A device for one job titled jobTitle, or nothing when the user cancelled. With askUser the print
    // dialog is shown; without it the selected (or default) printer is used, and when there is none the
    // dialog opens so the user can print to a PDF file.
    virtual std::unique_ptr<TOutputDevice> openPrinter(QWidget *owner, const QString &jobTitle, bool askUser) = 0;
    // The printer set-up dialog: chooses the printer later jobs without a dialog use.
    virtual void selectPrinter(QWidget *owner) = 0;
};

// The seam in use: QPrinter/QPrintDialog unless another was installed.
PrintService &CurrentPrintService();
// Installs a service (not owned; nullptr restores the Qt one). Returns the previous one.
PrintService *SetPrintService(PrintService *service);

} // namespace kest
