// "Open Database Table" and the password question as the user meets them. Against a server (the PostGIS
// test script names one in TUVO_TEST_DATABASE, for a user who needs TUVO_TEST_DATABASE_PASSWORD): a table
// opened through the question (asked again after a wrong answer), an environment saved without the
// password that asks again when it opens, and a cancelled question reported without a layer.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/DlgOpenDatabaseTable.h"
#include "app/Earth5.h"
#include "app/EarthModule.h"
#include "app/UserDialogs.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"

namespace {

TEST(DatabaseTableDialog, TheDialogAsksForAConnectionAndATable)
{
    TDlgOpenDatabaseTable dialog;
    EXPECT_EQ(dialog.windowTitle(), "Open Database Table");
    EXPECT_EQ(dialog.btnOpen->text(), "Open");
    EXPECT_TRUE(dialog.btnOpen->isDefault());
    EXPECT_EQ(dialog.btnCancel->text(), "Cancel");
    EXPECT_FALSE(dialog.btnOpen->isEnabled());
    struct Case {
        const char *Connection, *Table, *Source, *Chosen;
    };
    // Each case gives the connection and table typed, then the source and table the dialog yields.
    // A missing "PG:" is added, and a lower-case "pg:" is kept as typed. Blank text gives an empty
    // source, and Open is enabled only when the source is not empty.
    const Case cases[] = {
        {"dbname=world host=db", " countries ", "PG:dbname=world host=db", "countries"},
        {"  PG:dbname=world  ", "", "PG:dbname=world", ""},
        {"pg:dbname=world", "public.places", "pg:dbname=world", "public.places"},
        {"   ", "countries", "", "countries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Connection);
        dialog.ConnectionEdit->setText(c.Connection);
        dialog.TableEdit->setText(c.Table);
        EXPECT_EQ(dialog.Source(), c.Source);
        EXPECT_EQ(dialog.Table(), c.Chosen);
        EXPECT_EQ(dialog.btnOpen->isEnabled(), *c.Source != 0);
    }
}

// Answers the password questions to come, in order: a text, or cancel for nothing. Each question's text
// and echo mode are recorded.
struct TPasswordAnswers {
    explicit TPasswordAnswers(std::vector<std::optional<std::string>> Given) : Answers(std::move(Given)) {}

    // One entry per question to come: a password text, or nullopt to cancel.
    std::vector<std::optional<std::string>> Answers;
    // The label of each question asked. Its size is also the number of questions answered so far.
    std::vector<std::string> Labels;
    // Stays true only while every question asked masked its input.
    bool Masked = true;

    void AnswerNext()
    {
        // A zero-delay timer fires once the modal question's event loop runs. The question is then
        // the active modal widget.
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ASSERT_LT(Labels.size(), Answers.size());
            EXPECT_EQ(dialog->windowTitle(), "Database Password");
            Masked = Masked && dialog->textEchoMode() == QLineEdit::Password;
            // The answer is picked before the label is recorded, so question n gets Answers[n].
            const std::optional<std::string>& answer = Answers[Labels.size()];
            Labels.push_back(dialog->labelText().toStdString());
            // The next answer is scheduled before this question closes, so the timer is already
            // waiting when the next question opens. Each answer chains the next, until the answers
            // run out.
            if (Labels.size() < Answers.size()) AnswerNext();
            if (!answer) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(QString::fromStdString(*answer));
            dialog->accept();
        });
    }
};

TEST(DatabaseTableDialog, ThePasswordQuestionIsMaskedAndCanBeCancelled)
{
    // A single AnswerNext serves both calls below. The first answer accepts with text, and the
    // second cancels, which yields nullopt.
    TPasswordAnswers answers{{"it's mine", std::nullopt}};
    answers.AnswerNext();
    EXPECT_EQ(AskDatabasePassword("PG:dbname=world"), "it's mine");
    EXPECT_EQ(AskDatabasePassword("PG:dbname=world"), std::nullopt);
    ASSERT_EQ(answers.Labels.size(), 2u);
    EXPECT_EQ(answers.Labels[0], "Password for PG:dbname=world :");
    EXPECT_TRUE(answers.Masked);
}

std::string ReadFile(const std::string& Name)
{
    std::ifstream file(Name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class DatabaseTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("TUVO_TEST_DATABASE");
        const char* password = std::getenv("TUVO_TEST_DATABASE_PASSWORD");
        // Both variables must be set, or the test is skipped rather than failed.
        if (!source || !password) GTEST_SKIP() << "no database named (tests/cli/postgis.sh names one)";
        Source = source;
        Password = password;
        // Only the question may give the password.
        qunsetenv("PGPASSWORD");
        // The pass file is pointed at a file this test never writes, so the server can only get
        // the password from the question.
        qputenv("PGPASSFILE", (Folder.path() + "/no-pgpass").toUtf8());
        // Every message box is recorded rather than shown, and answered Ok.
        SetMessageRunner([this](const TMessageRequest& Request) {
            Reports.push_back(Request.Text.toStdString());
            return QMessageBox::Ok;
        });
    }
    // The recording runner is dropped, so it does not outlive the Reports it writes into.
    void TearDown() override { SetMessageRunner({}); }

    QTemporaryDir Folder;
    std::string Source, Password;
    std::vector<std::string> Reports;
    TEarthModule Module;  // the program's application object puts the question
};

TEST_F(DatabaseTable, ATableOpensThroughTheQuestionAndItsEnvironmentKeepsNoPassword)
{
    TEarth5 view;
    // The wrong password first, then the right one. Opening must ask twice and still succeed.
    TPasswordAnswers answers{{"wrong", Password}};
    answers.AnswerNext();
    ASSERT_TRUE(Module.OpenDatabaseLayers(view, Source, "places")) << (Reports.empty() ? "" : Reports[0]);
    ASSERT_EQ(answers.Labels.size(), 2u);  // asked again after the wrong one
    EXPECT_EQ(answers.Labels[1], "Password for " + Source + " :");
    EXPECT_TRUE(answers.Masked);
    ASSERT_EQ(view.LayerStore()->Count(), 1);
    TEarthObjectStore& store = view.LayerStore()->GetLayer(0)->ObjectStore();
    EXPECT_EQ(store.Name(), "places");
    const int32_t objects = store.Count();
    EXPECT_GT(objects, 0);

    const std::string file = (Folder.path() + "/db.env").toStdString();
    view.SaveEnvironmentWithLayerFiles(file);
    const std::string text = ReadFile(file);
    // The environment names the source in its Filename entry, but the password appears nowhere in
    // the file.
    EXPECT_NE(text.find("Filename=\"" + Source + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find(Password), std::string::npos) << text;

    TEarth5 again;
    // Loading that environment asks once more, and the reopened layer has as many objects as
    // before.
    TPasswordAnswers reopen{{Password}};
    reopen.AnswerNext();
    again.SetEnvironmentFile(file);
    EXPECT_EQ(reopen.Labels.size(), 1u);
    ASSERT_EQ(again.LayerStore()->Count(), 1);
    EXPECT_EQ(again.LayerStore()->GetLayer(0)->ObjectStore().Count(), objects);
}

TEST_F(DatabaseTable, ACancelledQuestionIsReportedAndAddsNoLayer)
{
    TEarth5 view;
    TPasswordAnswers answers{{std::nullopt}};
    answers.AnswerNext();
    // A wrong password is given in the connection text and the question that follows is cancelled.
    // No layer is added, and one report is made.
    EXPECT_FALSE(Module.OpenDatabaseLayers(view, Source + " password=" + "'wrong one'", "places"));
    EXPECT_EQ(view.LayerStore()->Count(), 0);
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_NE(Reports[0].find("password authentication failed"), std::string::npos) << Reports[0];
    EXPECT_EQ(Reports[0].find("wrong one"), std::string::npos) << Reports[0];
    // The report keeps the server's reason but not the password given. find and rfind agree only
    // if Source occurs at most once.
    EXPECT_EQ(Reports[0].find(Source), Reports[0].rfind(Source)) << "the source named once: " << Reports[0];
}

}  // namespace
