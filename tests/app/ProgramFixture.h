#pragma once
// The program as it starts (main window, Earth module, Earth window) with a throwaway settings folder,
// file dialogs answered from a script and message boxes recorded instead of shown.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/EarthEngine.h"
#include "app/EarthWin.h"
#include "app/ProgramSettings.h"
#include "app/TuvoCADMainWin.h"
#include "app/UserDialogs.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        SetFileDialogRunner([this](const TFileDialogRequest& Request) {
            dialogs.push_back(Request);
            if (answers.empty()) return TFileDialogAnswer{};
            TFileDialogAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
        SetMessageRunner([this](const TMessageRequest& Request) {
            messages.push_back(Request.Text);
            return reply;
        });
        forms = std::make_unique<TTuvoCADForms>();
        QFile::remove(ProgramSettings->SettingsFileName());
        TuvoCADMainWin->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(TuvoCADMainWin));
    }
    ~ProgramFixture() override
    {
        forms.reset();
        SetFileDialogRunner({});
        SetMessageRunner({});
    }

    static TEarth5& Earth() { return *EarthWin->Earth; }
    static TEarthLayerStore& Layers() { return *Earth().LayerStore(); }
    static TEarthEngine& Engine() { return *TuvoCADMainWin->EarthEngine(); }
    static QAction& Action(const char* Name) { return *TuvoCADMainWin->Action(Name); }

    // A copy of a test file in the temporary folder, so that whatever the program writes beside it goes there.
    QString Fixture(const QString& Relative)
    {
        const QString target = dir.filePath(QFileInfo(Relative).fileName());
        QFile::copy(QString(TUVO_TEST_DATA) + "/" + Relative, target);
        return target;
    }
    // The next file dialog answers with these files, chosen under the filter at FilterIndex.
    void Answer(const QStringList& Files, int FilterIndex = 0) { answers.push_back({Files, FilterIndex}); }

    QTemporaryDir dir;
    std::unique_ptr<TTuvoCADForms> forms;
    std::deque<TFileDialogAnswer> answers;
    std::vector<TFileDialogRequest> dialogs;
    std::vector<QString> messages;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
};
