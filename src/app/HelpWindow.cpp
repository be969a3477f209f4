/*
 * A help window built on QHelpEngine: a tabbed side panel of contents, keyword index and full-text
 * search next to a text browser that reads qthelp pages straight from the engine. Each way of
 * choosing a page, whether a contents entry, an index hit, a search result or the Contents button,
 * ends in ShowPage. ShowPage loads the page only when it is not already shown, marks it in the
 * contents tree and brings the window to the front.
 */
#include "app/HelpWindow.h"

#include <QGuiApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "app/HelpTopics.h"

namespace {

const QString HOME_PAGE = "index.html";

}  // namespace

THelpBrowser::THelpBrowser(QHelpEngine& Engine, QWidget* Parent) : QTextBrowser(Parent), FEngine(Engine)
{
    setOpenExternalLinks(true);
}

// qthelp addresses are answered with the file data of the compiled manual; any other scheme is
// left to QTextBrowser.
QVariant THelpBrowser::loadResource(int Type, const QUrl& Name)
{
    if (Name.scheme() == "qthelp") return FEngine.fileData(Name);
    return QTextBrowser::loadResource(Type, Name);
}

QUrl THelpWindow::PageUrl(const QString& Page)
{
    // The page is placed under HELP_NAMESPACE and HELP_FOLDER following the address pattern given
    // in HelpTopics.h.
    return QUrl(QString("qthelp://%1/%2/%3").arg(QLatin1String(HELP_NAMESPACE), QLatin1String(HELP_FOLDER), Page));
}

THelpWindow::THelpWindow(QHelpEngine& Engine, QWidget* Parent) : QWidget(Parent, Qt::Window), FEngine(Engine)
{
    setObjectName("HelpWindow");
    setWindowTitle("TuvoCAD Help");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    layout->addWidget(tools);
    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);

    Tabs = new QTabWidget(splitter);
    Topic = new THelpBrowser(Engine, splitter);
    Topic->setObjectName("Topic");
    // The browser, the splitter's second widget, takes all extra width when the window grows.
    splitter->setStretchFactor(1, 1);

    QHelpContentWidget* contents = Engine.contentWidget();
    Tabs->addTab(contents, "Contents");
    connect(contents, &QHelpContentWidget::linkActivated, this, &THelpWindow::ShowPage);
    // The contents model may be built after this constructor has run, so the tree is expanded and
    // the current page marked once it exists; a selection made earlier would find no entry.
    connect(Engine.contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
        contents->expandAll();
        SelectInContents(CurrentPage());
    });

    auto* indexPage = new QWidget(Tabs);
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* keyword = new QLineEdit(indexPage);
    keyword->setPlaceholderText("Type a word to look for");
    QHelpIndexWidget* index = Engine.indexWidget();
    indexLayout->addWidget(keyword);
    indexLayout->addWidget(index, 1);
    Tabs->addTab(indexPage, "Index");
    // The index list narrows with each keystroke, and Return opens the entry that is current.
    connect(keyword, &QLineEdit::textChanged, index, [index](const QString& Text) { index->filterIndices(Text); });
    connect(keyword, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& Document, const QString&) { ShowPage(Document.url); });
    // When a keyword leads to several documents, the first one is shown.
    connect(index, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink>& Documents, const QString&) {
        if (!Documents.isEmpty()) ShowPage(Documents.front().url);
    });

    QHelpSearchEngine* search = Engine.searchEngine();
    auto* searchPage = new QWidget(Tabs);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget(), 1);
    Tabs->addTab(searchPage, "Search");
    // The query widget only signals; the engine is then told to run the text it holds.
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &THelpWindow::ShowPage);
    // The words of the manual are indexed (beside the collection file) the first time someone searches.
    connect(Tabs, &QTabWidget::currentChanged, this, [this, search, keyword, indexPage, searchPage](int Index) {
        if (Tabs->widget(Index) == indexPage) keyword->setFocus();
        if (Tabs->widget(Index) != searchPage) return;
        search->queryWidget()->setFocus();
        // std::exchange returns the old value, so the reindexing runs only on the first visit to
        // the Search tab.
        if (!std::exchange(FSearchIndexed, true)) search->reindexDocumentation();
    });

    tools->addAction("Back", Topic, &QTextBrowser::backward);
    tools->addAction("Forward", Topic, &QTextBrowser::forward);
    tools->addAction("Contents", this, &THelpWindow::ShowContents);

    resize(900, 620);
    splitter->setSizes({260, 640});
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void THelpWindow::ShowPage(const QUrl& Page)
{
    // Choosing the page that is already shown does not reload it, but it is still marked in the
    // contents and the window is still raised.
    if (Topic->source() != Page) Topic->setSource(Page);
    SelectInContents(Page);
    BringUp();
}

void THelpWindow::ShowContents()
{
    // Tab 0 is Contents, the first tab added in the constructor.
    Tabs->setCurrentIndex(0);
    ShowPage(PageUrl(HOME_PAGE));
}

void THelpWindow::SelectInContents(const QUrl& Page)
{
    QHelpContentWidget* contents = FEngine.contentWidget();
    // Without the fragment: the contents list pages.
    const QModelIndex at = contents->indexOf(Page.adjusted(QUrl::RemoveFragment));
    if (at.isValid()) contents->setCurrentIndex(at);
}

void THelpWindow::BringUp()
{
    // Showing, raising and activating in this order brings a hidden or covered window to the front
    // with focus.
    show();
    raise();
    activateWindow();
}
