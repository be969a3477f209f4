/*
 * Builds the shared measuring window: a tool bar with no handle, holding Clear All, Copy and
 * Print, above a read-only plain-text report. Tools append through AddLine, and FReportEmpty
 * decides whether a line break comes first; ClearAll resets it. Printing goes to the default
 * printer, or to a PDF file the user picks when no printer is installed. The window takes its
 * place from the program settings when shown and hands it back when hidden.
 */
#include "app/MeasuringTool.h"

#include <QAction>
#include <QApplication>
#include <QHideEvent>
#include <QLayout>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/ProgramSettings.h"
#include "app/UserDialogs.h"

TMeasuringTool::TMeasuringTool(const QString& Caption, const QString& PrintTitle, QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      FPrintTitle(PrintTitle), FLayout(new QVBoxLayout(this)), FReport(new QTextEdit(this))
{
    setWindowTitle(Caption);
    FLayout->setContentsMargins(2, 0, 2, 2);
    FLayout->setSpacing(2);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The three words fit the narrow window only when set close, without a handle.
    bar->setMovable(false);
    bar->setStyleSheet("QToolButton { padding: 1px; margin: 0px; font-size: 8pt; }");
    bar->layout()->setSpacing(0);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    connect(bar->addAction("Clear All"), &QAction::triggered, this, &TMeasuringTool::ClearAll);
    connect(bar->addAction("Copy to Clipboard "), &QAction::triggered, this, &TMeasuringTool::CopyToClipboard);
    connect(bar->addAction("Print"), &QAction::triggered, this, &TMeasuringTool::Print);
    FLayout->addWidget(bar);

    FReport->setReadOnly(true);
    FReport->setAcceptRichText(false);
    // The custom policy replaces the edit's own menu with ShowPopupMenu, which offers the same
    // three commands.
    FReport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FReport, &QWidget::customContextMenuRequested, this, &TMeasuringTool::ShowPopupMenu);
    FLayout->addWidget(FReport, 1);
}

QString TMeasuringTool::ReportText() const { return FReport->toPlainText(); }

void TMeasuringTool::ClearAll()
{
    FReport->clear();
    FReportEmpty = true;
}

void TMeasuringTool::AddLine(const QString& Line)
{
    // This cursor works on the document, not on the edit's own cursor, so appending does not move
    // the user's caret or selection.
    QTextCursor cursor(FReport->document());
    cursor.movePosition(QTextCursor::End);
    // A new block comes before every line except the first, so the report never starts with an
    // empty line. clear() alone does not reset the flag, which is why ClearAll sets it.
    if (!FReportEmpty) cursor.insertBlock();
    cursor.insertText(Line);
    FReportEmpty = false;
    FReport->ensureCursorVisible();
}

void TMeasuringTool::CopyToClipboard()
{
    // The selection is made on the edit itself because copy() copies the edit's current selection.
    FReport->selectAll();
    FReport->copy();
    QTextCursor cursor = FReport->textCursor();
    cursor.clearSelection();
    FReport->setTextCursor(cursor);
}

void TMeasuringTool::Print()
{
    QPrinter printer;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        TFileDialogRequest request;
        request.Kind = TFileDialogRequest::Save;
        request.Caption = "Print to PDF File";
        request.Filters = QtFileFilters("PDF files (*.pdf)|*.pdf");
        request.DefaultSuffix = "pdf";
        const TFileDialogAnswer answer = RunFileDialog(request, this);
        // Cancelling the file dialog prints nothing.
        if (answer.Files.isEmpty()) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.Files.first());
    }
    PrintTo(printer);
}

void TMeasuringTool::PrintTo(QPrinter& Printer)
{
    Printer.setDocName(FPrintTitle);
    FReport->document()->print(&Printer);
}

void TMeasuringTool::ShowBeside(TEarth5& Earth)
{
    // Without program settings the window is shown wherever the window system puts it.
    if (ProgramSettings) ProgramSettings->PlaceToolWindow(*this, Earth);
    show();
    raise();
}

void TMeasuringTool::hideEvent(QHideEvent* Event)
{
    // A minimised window keeps its place; only a closed one hands it on.
    if (!Event->spontaneous() && ProgramSettings) ProgramSettings->RememberToolWindow(*this);
    QWidget::hideEvent(Event);
}

void TMeasuringTool::ShowPopupMenu(const QPoint& At)
{
    QMenu menu(this);
    connect(menu.addAction("Copy To Clipboard"), &QAction::triggered, this, &TMeasuringTool::CopyToClipboard);
    connect(menu.addAction("Print"), &QAction::triggered, this, &TMeasuringTool::Print);
    connect(menu.addAction("Clear all"), &QAction::triggered, this, &TMeasuringTool::ClearAll);
    // At is in viewport coordinates, the space a scroll area reports its context-menu position in.
    menu.exec(FReport->viewport()->mapToGlobal(At));
}
