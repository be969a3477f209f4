#include "app/PrintTarget.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "app/UserDialogs.h"

bool ChoosePrintTarget(QPrinter& Printer, QWidget* Parent)
{
    // A printer already sent to a file keeps it; Qt makes a PDF printer of its own where none is installed.
    if (!Printer.outputFileName().isEmpty()) return true;
    if (Printer.outputFormat() == QPrinter::NativeFormat && !QPrinterInfo::availablePrinters().isEmpty()) return true;
    TFileDialogRequest request;
    request.Kind = TFileDialogRequest::Save;
    request.Caption = "Print to PDF File";
    request.Filters = QtFileFilters("PDF files (*.pdf)|*.pdf");
    request.DefaultSuffix = "pdf";
    const TFileDialogAnswer answer = RunFileDialog(request, Parent);
    if (answer.Files.isEmpty()) return false;
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(answer.Files.first());
    return true;
}
