#pragma once
// The file and folder name editors: "..." opens a dialog in the right folder with the current name preset,
// and the chosen name is written into the property (whose setter loads the file).
#include "explorers/PropertyEditor.h"

struct TFileNameDialogSetup {
    enum TDialog { PictureOpen, EarthModulePictureOpen, FileOpen };
    enum TFolder { Unchanged, EarthImages, PresenterImages };
    TDialog Dialog;
    TFolder Folder;
    const char* Filter;  // for FileOpen: "description|patterns|..."
    bool ReportsAlways;  // a redraw also after a cancel
};

class TFileNameDialogProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return paDialog; }
    void Edit() override;

protected:
    virtual const TFileNameDialogSetup& Setup() const = 0;
};

class TEarthSurfaceTextureNameProperty : public TFileNameDialogProperty {
public:
    using TFileNameDialogProperty::TFileNameDialogProperty;

protected:
    const TFileNameDialogSetup& Setup() const override;
};

class TBMPFilenameProperty : public TFileNameDialogProperty {
public:
    using TFileNameDialogProperty::TFileNameDialogProperty;

protected:
    const TFileNameDialogSetup& Setup() const override;
};

class TPointPresenterImageNameProperty : public TFileNameDialogProperty {
public:
    using TFileNameDialogProperty::TFileNameDialogProperty;

protected:
    const TFileNameDialogSetup& Setup() const override;
};

class TMAPFilenameProperty : public TFileNameDialogProperty {
public:
    using TFileNameDialogProperty::TFileNameDialogProperty;

protected:
    const TFileNameDialogSetup& Setup() const override;
};

class TEnvFilenameProperty : public TFileNameDialogProperty {
public:
    using TFileNameDialogProperty::TFileNameDialogProperty;

protected:
    const TFileNameDialogSetup& Setup() const override;
};

// Every folder of the program settings: "..." asks for a folder.
class TFolderNameProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return paDialog; }
    void Edit() override;
};
