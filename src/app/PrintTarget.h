#pragma once
// Where a print goes: the default printer, or, on a machine without any, a PDF file the user names.
class QPrinter;
class QWidget;

// False when the user cancelled the choice of a file.
bool ChoosePrintTarget(QPrinter& Printer, QWidget* Parent);
