/*
 * Gives drawing code a painter for a printer or for in-memory images, and picks the printer for a
 * job. Both devices start their painter on the first painter() call, so the page geometry can be
 * queried before the job starts. newPage() and finish() go through painter() too, so a job with
 * nothing drawn still yields a blank page. After abort() the aborted_ flag keeps the painter from
 * starting again. The service at the end remembers a printer name between jobs and hands out
 * printer devices.
 */
#include "framework/windows/print_device.h"

#include "framework/windows/interaction.h"
#include "framework/windows/service_slot.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kest {

TPrinterDevice::TPrinterDevice(QPrinter &printer) : printer_(printer) {}

// owned_ is declared before printer_ and so is initialised first, which lets the reference bind to
// *owned_. The pointer must not be null.
TPrinterDevice::TPrinterDevice(std::unique_ptr<QPrinter> printer) : owned_(std::move(printer)), printer_(*owned_) {}

TPrinterDevice::~TPrinterDevice()
{
    // A painter has to be ended while its paint device still exists; with the reference
    // constructor the caller's printer must therefore outlive this object.
    if (painter_.isActive())
        painter_.end();
}

int TPrinterDevice::dpiX() const
{
    return printer_.logicalDpiX();
}

int TPrinterDevice::dpiY() const
{
    return printer_.logicalDpiY();
}

QPoint TPrinterDevice::physicalOffset() const
{
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    // The difference is the left and top margin: a quarter inch at 600 dpi gives 150 pixels.
    return (page.topLeft() - paper.topLeft()).toPoint();
}

QSizeF TPrinterDevice::paperInches() const
{
    return printer_.paperRect(QPrinter::Inch).size();
}

QSize TPrinterDevice::printableSize() const
{
    return printer_.pageRect(QPrinter::DevicePixel).size().toSize();
}

QPainter &TPrinterDevice::painter()
{
    if (!painter_.isActive() && !aborted_)
        painter_.begin(&printer_);
    return painter_;
}

bool TPrinterDevice::newPage()
{
    return painter().isActive() && printer_.newPage();
}

bool TPrinterDevice::finish()
{
    if (aborted_)
        return false;
    painter();
    return painter_.isActive() && painter_.end();
}

void TPrinterDevice::abort()
{
    // Set first, so that a later painter() call returns the inactive painter instead of starting a
    // new job.
    aborted_ = true;
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
}

TImageDevice::TImageDevice(QSize printable, int dpiX, int dpiY, QPoint offset, QSizeF paper)
    : size_(printable), dpiX_(dpiX), dpiY_(dpiY), offset_(offset), paper_(paper)
{
}

TImageDevice::~TImageDevice()
{
    if (painter_.isActive())
        painter_.end();
}

void TImageDevice::startPage()
{
    constexpr double InchesPerMetre = 39.37007874;
    current_ = QImage(size_, QImage::Format_RGB32);
    current_.fill(Qt::white);
    // QImage stores its resolution per metre: 96 dpi becomes 3779.53, rounded to 3780.
    current_.setDotsPerMeterX(qRound(dpiX_ * InchesPerMetre));
    current_.setDotsPerMeterY(qRound(dpiY_ * InchesPerMetre));
    painter_.begin(&current_);
}

QPainter &TImageDevice::painter()
{
    if (!painter_.isActive() && !aborted_)
        startPage();
    return painter_;
}

bool TImageDevice::newPage()
{
    painter();
    if (!painter_.isActive())
        return false;
    // The painter must let go of current_ before startPage() assigns a new image to it.
    painter_.end();
    pages_.push_back(current_);
    startPage();
    return true;
}

bool TImageDevice::finish()
{
    if (aborted_)
        return false;
    painter();
    painter_.end();
    pages_.push_back(current_);
    return true;
}

void TImageDevice::abort()
{
    aborted_ = true;
    if (painter_.isActive())
        painter_.end();
    // Pages already finished go as well, so an aborted job leaves pages() empty.
    pages_.clear();
}

namespace {

class QtPrintService : public PrintService {
public:
    std::unique_ptr<TOutputDevice> openPrinter(QWidget *owner, const QString &jobTitle, bool askUser) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!selectedPrinter_.isEmpty())
            printer->setPrinterName(selectedPrinter_);
        printer->setDocName(jobTitle);
        // With no printer installed the dialog still offers a PDF file.
        if (askUser || QPrinterInfo::defaultPrinter().isNull() || !printer->isValid()) {
            // The dialog works on this job's printer only; a choice made here does not change
            // selectedPrinter_.
            QPrintDialog dialog(printer.get(), BoxOwner(owner));
            PlaceBox(dialog, owner);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            if (dialog.exec() != QDialog::Accepted)
                return nullptr;
        }
        return std::make_unique<TPrinterDevice>(std::move(printer));
    }

    void selectPrinter(QWidget *owner) override
    {
        // A temporary printer that only carries the dialog's choice; nothing but its name is kept.
        QPrinter printer;
        if (!selectedPrinter_.isEmpty())
            printer.setPrinterName(selectedPrinter_);
        QPrintDialog dialog(&printer, BoxOwner(owner));
        PlaceBox(dialog, owner);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() == QDialog::Accepted)
            selectedPrinter_ = printer.printerName();
    }

private:
    QString selectedPrinter_;
};

using PrintServiceSlot = ServiceSlot<PrintService, QtPrintService>;

} // namespace

PrintService &CurrentPrintService()
{
    return PrintServiceSlot::current();
}

PrintService *SetPrintService(PrintService *service)
{
    return PrintServiceSlot::install(service);
}

} // namespace kest
