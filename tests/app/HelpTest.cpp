// The help: every window's context leads to a page of the compiled manual, F1 opens the page of the window
// it was pressed in, the Help menu opens the contents and "What is ?", and without the manual nothing happens.
#include <QApplication>
#include <QComboBox>
#include <QHelpEngineCore>
#include <QScrollArea>

#include "ProgramFixture.h"
#include "app/DlgCapture.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "app/HtmlHelpViewer.h"

namespace {

QString Page(std::string_view Name) { return QString::fromUtf8(Name.data(), qsizetype(Name.size())); }

class HelpTest : public ProgramFixture {
protected:
    HelpTest() { HtmlHelpViewer->SetHelpFile(TUVO_HELP_FILE); }
    // The page the help window shows, or empty when none shows.
    static QString Shown()
    {
        const THelpWindow* window = HtmlHelpViewer->Window();
        return window && window->isVisible() ? window->CurrentPage().fileName() : QString();
    }
};

TEST_F(HelpTest, EveryHelpContextLeadsToAPageOfTheCompiledManual)
{
    QHelpEngineCore manual(TUVO_HELP_FILE);
    manual.setReadOnly(true);
    ASSERT_TRUE(manual.setupData()) << manual.error().toStdString();
    for (const THelpTopic& topic : HelpTopics()) {
        SCOPED_TRACE(topic.Context);
        const QByteArray page = manual.fileData(THelpWindow::PageUrl(Page(topic.Page)));
        EXPECT_TRUE(page.contains("<h1>")) << topic.Page;
    }
    // Every window that carries a context is in the table.
    int windows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (const int context = THtmlHelpViewer::HelpContextOf(window)) {
            ++windows;
            EXPECT_FALSE(HelpPageOfContext(context).empty()) << window->objectName().toStdString() << " " << context;
        }
    EXPECT_GE(windows, 7);
}

TEST_F(HelpTest, F1OpensThePageOfTheWindowItWasPressedIn)
{
    QWidget stranger;  // a window without a help context
    const struct {
        QWidget* Widget;
        const char* Page;
    } cases[] = {
        {EarthWin->Earth, "earth-window.html"},
        {&TuvoCADMainWin->WorkingLayerBox(), "main-window.html"},
        {DlgCapture->ScrollBox1, "capture.html"},
        {&stranger, "index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        QTest::keyClick(c.Widget, Qt::Key_F1);
        EXPECT_EQ(Shown(), c.Page);
        // The page's own text, read from the compiled manual.
        EXPECT_FALSE(HtmlHelpViewer->Window()->Topic->toPlainText().isEmpty());
    }
    // F1 with a modifier is no help request.
    HtmlHelpViewer->Window()->hide();
    QTest::keyClick(EarthWin->Earth, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), "");
}

TEST_F(HelpTest, TheHelpMenuOpensTheContentsAndWhatIs)
{
    Action("Whatis1").trigger();
    EXPECT_EQ(Shown(), Page(HelpPageOfContext(WHAT_IS_HELP_CONTEXT)));
    EXPECT_TRUE(HtmlHelpViewer->Window()->Topic->toPlainText().contains("What is TuvoCAD?"));
    Action("About2").trigger();
    EXPECT_EQ(Shown(), "index.html");
    EXPECT_EQ(HtmlHelpViewer->Window()->windowTitle(), "TuvoCAD Help");
}

TEST_F(HelpTest, WithoutTheManualHelpDoesNothing)
{
    // A collection whose pages are gone is no manual either.
    const QString lonely = dir.filePath("TuvoCAD.qhc");
    ASSERT_TRUE(QFile::copy(TUVO_HELP_FILE, lonely));
    for (const QString& file : {dir.filePath("missing.qhc"), lonely}) {
        SCOPED_TRACE(file.toStdString());
        HtmlHelpViewer->SetHelpFile(file);
        Action("About2").trigger();
        Action("Whatis1").trigger();
        QTest::keyClick(EarthWin->Earth, Qt::Key_F1);
        EXPECT_EQ(HtmlHelpViewer->Window(), nullptr);
        EXPECT_TRUE(messages.empty());
    }
}

}  // namespace
