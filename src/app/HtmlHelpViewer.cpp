/*
 * Opens the compiled manual on demand and shows its contents or one page in a single help window.
 * Every request goes through ReadyWindow, which checks that the collection file exists, opens a
 * read-only help engine for it, checks the documentation file that the collection names, and
 * builds the window once. Changing the help file drops the window and the engine and starts again.
 * F1 with no modifier is caught by an application-wide event filter, which turns the help context
 * of the widget with the focus into a page, or into the contents when no page matches.
 */
#include "app/HtmlHelpViewer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHelpEngine>
#include <QKeyEvent>
#include <QWidget>

#include "app/HelpTopics.h"
#include "app/HelpWindow.h"

THtmlHelpViewer::THtmlHelpViewer(QObject* Parent)
    : QObject(Parent), FHelpFile(QCoreApplication::applicationDirPath() + "/TuvoCAD.qhc")
{
    // Installed on the application, the filter sees each key press before the receiving widget
    // does.
    QCoreApplication::instance()->installEventFilter(this);
}

THtmlHelpViewer::~THtmlHelpViewer() = default;

// The nearest ancestor with a valid property wins; a null widget, or a chain where no widget has
// the property, gives 0.
int THtmlHelpViewer::HelpContextOf(const QWidget* Widget)
{
    for (; Widget; Widget = Widget->parentWidget())
        if (const QVariant context = Widget->property("HelpContext"); context.isValid()) return context.toInt();
    return 0;
}

bool THtmlHelpViewer::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // Taken here, before the widget or its parents see it, so that help opens once.
    DisplayHelpByContext(HelpContextOf(static_cast<QWidget*>(Watched)));
    return true;
}

THelpWindow* THtmlHelpViewer::ReadyWindow()
{
    if (!QFileInfo(FHelpFile).isFile()) return nullptr;
    if (!FEngine || FEngineFile != FHelpFile) {
        // The window goes before the engine is replaced because the window holds a reference to
        // the engine.
        FWindow.reset();
        FEngine = std::make_unique<QHelpEngine>(FHelpFile);
        // The program's folder may be read-only: the collection is only read.
        FEngine->setReadOnly(true);
        FEngineFile = FHelpFile;
        if (!FEngine->setupData()) {
            // The engine is dropped on a failed setup, so the next request builds a new one.
            FEngine.reset();
            return nullptr;
        }
    }
    // The pages themselves live in the file the collection names.
    const QString pages = FEngine->documentationFileName(QLatin1String(HELP_NAMESPACE));
    if (pages.isEmpty() || !QFileInfo(pages).isFile()) return nullptr;
    if (!FWindow) FWindow = std::make_unique<THelpWindow>(*FEngine);
    return FWindow.get();
}

void THtmlHelpViewer::ShowTableOfContents()
{
    if (THelpWindow* window = ReadyWindow()) window->ShowContents();
}

void THtmlHelpViewer::DisplayTopic(const QString& Topic)
{
    if (THelpWindow* window = ReadyWindow()) window->ShowPage(THelpWindow::PageUrl(Topic));
}

void THtmlHelpViewer::DisplayHelpByContext(int Context)
{
    const std::string_view page = HelpPageOfContext(Context);
    if (page.empty())
        ShowTableOfContents();
    else
        DisplayTopic(QString::fromUtf8(page.data(), qsizetype(page.size())));
}
