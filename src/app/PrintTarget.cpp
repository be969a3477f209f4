#include "app/PrintTarget.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "app/UserDialogs.h"

bool ChoosePrintTarget(QPrinter& Printer, QWidget* Parent)
{
    // Without an installed printer Qt prints to a file: each print asks which one.
    if (!QPrinterInfo::availablePrinters().isEmpty()) return true;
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
