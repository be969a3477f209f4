#pragma once
// The program's help: the contents, a topic, or the topic of a help context number, shown from the
// compiled manual (TuvoCAD.qhc with its TuvoCAD.qch beside the program). Without the manual every request
// does nothing. F1 in any window asks for the window's help context: the "HelpContext" property of the
// widget with the focus or of the nearest of its parents that has one; without one, the contents.
#include <QObject>
#include <QString>
#include <memory>

class QHelpEngine;
class QWidget;
class THelpWindow;

class THtmlHelpViewer : public QObject {
public:
    explicit THtmlHelpViewer(QObject* Parent = nullptr);
    ~THtmlHelpViewer() override;

    // The collection file requests read; the program folder's "TuvoCAD.qhc" to begin with.
    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& File) { FHelpFile = File; }

    void ShowTableOfContents();
    // Topic: a page of the manual, such as "earth-window.html".
    void DisplayTopic(const QString& Topic);
    // A number no page belongs to shows the contents.
    void DisplayHelpByContext(int Context);
    // Null until a request has found the manual.
    THelpWindow* Window() const { return FWindow.get(); }

    // The help context a widget carries, or inherits from its parents; 0 for none.
    static int HelpContextOf(const QWidget* Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The window over the help file, set up on first use; null while the manual is missing or unreadable.
    THelpWindow* ReadyWindow();

    QString FHelpFile;
    QString FEngineFile;  // the collection FEngine has open
    std::unique_ptr<QHelpEngine> FEngine;
    std::unique_ptr<THelpWindow> FWindow;  // after the engine, so that it goes first
};
