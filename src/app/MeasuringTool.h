#pragma once
// What the distance tool and the moon and sun tool share: a stay-on-top window with a tool bar and a
// growing text report that can be copied, printed and cleared, placed where the last measuring tool was.
#include <QWidget>

class QPrinter;
class QTextEdit;
class QToolBar;
class QVBoxLayout;
class TEarth5;

class TMeasuringTool : public QWidget {
    Q_OBJECT
public:
    // PrintTitle names the printed document.
    TMeasuringTool(const QString& Caption, const QString& PrintTitle, QWidget* Parent = nullptr);

    // The report as plain text, one line per measurement line.
    QString ReportText() const;
    // Empties the report.
    virtual void ClearAll();
    // Selects the whole report, copies it to the clipboard and leaves nothing selected.
    void CopyToClipboard();
    // To the default printer; without one, to a PDF file the user names.
    void Print();
    void PrintTo(QPrinter& Printer);

protected:
    // Placed beside Earth's view, or where a measuring tool was last hidden, then shown.
    void ShowBeside(TEarth5& Earth);
    void AddLine(const QString& Line);
    // The tool bar and the report: a tool inserts its own controls between them, at 1.
    QVBoxLayout& Layout() { return *FLayout; }
    QTextEdit& Report() { return *FReport; }
    void hideEvent(QHideEvent* Event) override;

private:
    void ShowPopupMenu(const QPoint& At);

    QString FPrintTitle;
    QVBoxLayout* FLayout;
    QTextEdit* FReport;
    bool FReportEmpty = true;
};
