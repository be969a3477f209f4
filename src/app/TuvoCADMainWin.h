#pragma once
// The main window: a strip of menus and tool bars above the Earth window from which every command
// starts. It owns the application engine, keeps the layer and object commands enabled as the view's
// state allows, places the program's windows and remembers where they were left.
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class TEarth5;
class TEarthEngine;

class TTuvoCADMainWin : public QMainWindow {
public:
    explicit TTuvoCADMainWin(QWidget* Parent = nullptr);
    ~TTuvoCADMainWin() override;

    // Made when the window is first shown.
    TEarthEngine* EarthEngine() const { return FEarthEngine.get(); }
    // The action with that object name; null for none.
    QAction* Action(const char* Name) const;
    QComboBox& WorkingLayerBox() const { return *ComboBox1; }
    QMenu* EarthRightButtonMenu;
    QMenu* LayerInsertMenu;
    QMenu* MapObjectMenu;
    QPrinter& Printer() { return FPrinter; }

    void UpdateLayerActions();
    void UpdateObjectActions();
    // Shows the view's new state in a visible overview window; after every render of the view.
    void RefreshOverView();
    // After map objects were added: a visible data explorer shows the working layer's objects.
    void ShowWorkingLayerInExplorer();
    // Renders the Earth view into the printer's page at the view's own pixel size.
    void PrintEarth(QPrinter& Target);

    // Asks, for every layer with objects that was edited since it was opened or saved, whether to save
    // it; false when the user cancels (or a save dialog is cancelled).
    bool SaveChangedLayers();
    // The first argument after the program's name: a layer file opens as the working layer, an environment
    // file loads; without one the bundled world map opens. Other arguments are ignored.
    void OpenCommandLineFile(const QStringList& Arguments);

    // The handlers of the commands (each action's own is named after it).
    void ActionACloseExecute();
    void ActionALoadEnvironmentExecute();
    void ActionASaveEnvironmentExecute();
    void ActionAPrintEarthExecute();
    void ActionFileOpenLYRExecute();
    void ActionFileOpenSHPExecute();
    void ActionFileOpenMIFExecute();
    void ActionFileOpenE00Execute();
    void ActionFileOpenDATExecute();
    void ActionLayersClearAllExecute();
    void ActionLayersOpenExecute();
    void ActionFileOpenDatabaseExecute();
    void ActionLayerNewExecute();
    void ActionLayerSelDeleteExecute();
    void ActionLayerSelMoveUpExecute();
    void ActionLayerSelMoveDownExecute();
    void ActionLayerSelSaveExecute();
    void ActionObjectDeleteExecute();
    void ActionObjectMoveUpExecute();
    void ActionObjectMoveDownExecute();
    void ActionEarthSetSurfaceTextureExecute();
    void ActionAOpenOverViewExecute();
    void ActionEarthFindObjectbyTitleExecute();
    void ActionEarthGotoPointExecute();
    void ActionAViewToolsbarsExecute();
    void ActionAOpenEarthOptionsExplorerExecute();
    void ActionSettingsGeneralExecute();
    void ActionSettingsProjectionExecute();
    void ActionSettingsScaleShowerExecute();
    void ActionSettingsGridExecute();
    void ActionSettingsSelectedObjectExecute();
    void ActionSettingsTransparentExecute();
    void ActionAOpenProgramOptionsExplorerExecute();
    void ActionSettingsMemoryExecute();
    void Programm1Click();
    void ActionAOpenDataExplorerExecute();
    void ActionLayersExploreExecute();
    void ActionLayerSelExploreExecute();
    void ActionLayerSelExplorePresentersExecute();
    void ActionLayerSelExplorerObjectsExecute();
    void ActionLayerSelExplorePresentersOfObjectsExecute();
    void ActionObjectExploreExecute();
    void ActionObjectViewPresenterExecute();
    void ActionObjectViewGroupsExecute();
    void ActionObjectViewPointsExecute();
    void ComboBox1CloseUp(int Index);
    void MoveLeft1Click();
    void MoveRight1Click();
    void MoveDown1Click();
    void MoveUp1Click();
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ZoomtoScreen1Click();
    void PrinterSetup1Click();
    void MapMenuClick(int MapKind);
    void ActionAOpenCuptureDlgExecute();
    void About1Click();
    void About2Click();
    void Whatis1Click();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void FormShow();
    // The options explorers on the view, at one of their pages.
    void OpenEarthOptionsPage(int Page);
    void OpenProgramOptionsPage(int Page);
    void FormClose();
    void PlaceForms();
    // The windows whose places are kept, in the settings' order; null for one the program lacks.
    std::array<QWidget*, 6> RememberedForms();
    void HideTopForms();
    void RestoreHiddenTopForms();
    // Enables the action when On, unless its command has no window to run in yet.
    void EnableAction(const char* Name, bool On);
    TEarth5& Earth() const;

    std::unique_ptr<TEarthEngine> FEarthEngine;
    std::vector<QPointer<QWidget>> FHiddenForms;
    QComboBox* ComboBox1;
    QPrinter FPrinter;
    bool FShown = false;
};
