#pragma once
// The program's application object: an error that reaches an event handler, a slot or a timer is shown
// as an error report and the program goes on.
#include <QApplication>

class TTuvoCADApplication : public QApplication {
public:
    TTuvoCADApplication(int& Argc, char** Argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};
