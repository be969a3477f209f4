#pragma once
// Small classes with a table of every kind of property, an inspector shown on them, and the program's
// questions answered here: the messages shown are recorded and the file and folder dialogs scripted.
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/UserDialogs.h"
#include "explorers/PropertyDelegate.h"
#include "explorers/PropertyEditorRegistry.h"
#include "explorers/PropertyInspector.h"
#include "foundation/EarthColor.h"
#include "foundation/EarthException.h"
#include "foundation/PublishedProperties.h"

class TTestPen : public TEarthRoot {
    EARTH_CLASS(TTestPen)
public:
    int64_t Width = 1;
};

enum TTestStyle { tsSolid, tsDash, tsDot };
enum TTestOption { toShadow, toOutline, toFill };

class TTestThing : public TEarthRoot {
    EARTH_CLASS(TTestThing)
public:
    TTestThing() : Pen(std::make_unique<TTestPen>()) {}
    std::string Name = "Roads";
    std::string MapFilename;
    int64_t Count = 7;
    int64_t Fixed = 3;  // read-only
    long double Ratio = 0.5L;
    bool Visible = true;
    int64_t Style = tsDash;
    int64_t Options = 1 << toOutline;
    int64_t Color = clBlue;
    std::unique_ptr<TTestPen> Pen;
    QImage Picture;
    int64_t Sets = 0;  // setter calls
};

// A thing with a Level that sets Count, refuses negative numbers and puts a new pen of that width in.
class TFussyThing : public TTestThing {
    EARTH_CLASS(TFussyThing)
};

void RegisterTestThings();

// The visible row of a property by its name, column 1 (the value); invalid when there is none.
QModelIndex ValueIndex(const QAbstractItemModel& Model, const QString& Name, const QModelIndex& Parent = {});

class InspectorTest : public ::testing::Test {
protected:
    InspectorTest();
    ~InspectorTest() override;

    QModelIndex Value(const QString& Name, const QModelIndex& Parent = {}) const
    {
        return ValueIndex(*inspector.model(), Name, Parent);
    }
    QString Text(const QString& Name, const QModelIndex& Parent = {}) const
    {
        return Value(Name, Parent).data().toString();
    }
    // Opens the editor of the row as a click on its value does.
    TPropertyEditWidget* OpenEditor(const QModelIndex& Index);
    // A key on an open editor; the delegate commits or reverts once the events queued by the key have run.
    static void Press(QWidget* Field, Qt::Key Key)
    {
        QTest::keyClick(Field, Key);
        QCoreApplication::processEvents();
    }
    // Clicks the "..." button painted at the right of the value cell.
    void ClickDialogButton(const QModelIndex& Index);

    TTestThing thing;
    TPropertyInspector inspector;
    QSignalSpy modified{&inspector, &TPropertyInspector::Modified};
    QStringList messages;
    QStringList answers;                 // the files the next file dialogs choose, one each; none: cancel
    QList<TFileDialogRequest> requests;  // what the file dialogs were asked
    QString folderAnswer;
    QList<TFolderDialogRequest> folderRequests;
};

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
