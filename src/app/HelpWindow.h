#pragma once
// The manual's window: contents, index and search on the left, the topic on the right, over the help
// engine of the compiled manual.
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QTabWidget;

// Shows pages of the compiled manual, and other pages as a text browser does.
class THelpBrowser : public QTextBrowser {
public:
    THelpBrowser(QHelpEngine& Engine, QWidget* Parent);
    QVariant loadResource(int Type, const QUrl& Name) override;

private:
    QHelpEngine& FEngine;
};

class THelpWindow : public QWidget {
public:
    // The address of a page of the manual ("earth-window.html").
    static QUrl PageUrl(const QString& Page);

    explicit THelpWindow(QHelpEngine& Engine, QWidget* Parent = nullptr);

    // Shows the page and its place in the contents, and brings the window up.
    void ShowPage(const QUrl& Page);
    // The contents with the manual's first page.
    void ShowContents();
    QUrl CurrentPage() const { return Topic->source(); }

    QTabWidget* Tabs;
    THelpBrowser* Topic;

private:
    void SelectInContents(const QUrl& Page);
    void BringUp();

    QHelpEngine& FEngine;
    bool FSearchIndexed = false;
};
