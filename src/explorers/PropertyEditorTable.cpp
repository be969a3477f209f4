// The program's editors, registered by type, class and name.
#include "explorers/FileNameProperties.h"
#include "explorers/GlyphEdit.h"
#include "explorers/PropertyEditorRegistry.h"
#include "explorers/ValueListProperties.h"

void RegisterPropertyEditors()
{
    using enum TPropertyType;
    const TPropertyEditorRegistration table[] = {
        {Picture, "", "", MakePropertyEditor<TPictureEdit>},
        {Bitmap, "", "", MakePropertyEditor<TBitmapEdit>},
        {Icon, "", "", MakePropertyEditor<TIconEdit>},
        {String, "TEarthFont", "FontName", MakePropertyEditor<TFontNameProperty>},
        {FileName, "", "SurfaceTextureName", MakePropertyEditor<TEarthSurfaceTextureNameProperty>},
        {FileName, "TImagePresenter", "ImageName", MakePropertyEditor<TPointPresenterImageNameProperty>},
        {String, "TPointPresenter", "ImageName", MakePropertyEditor<TPointPresenterImageNameProperty>},
        {MapFileName, "", "MapFileName", MakePropertyEditor<TMAPFilenameProperty>},
        {FileName, "TEarth5", "EnvironmentFile", MakePropertyEditor<TEnvFilenameProperty>},
        {String, "TEarthProjection", "ProjectionClass", MakePropertyEditor<TProjectionClassProperty>},
        {Integer, "TEarthObject", "PresenterID", MakePropertyEditor<TPresenterIDClassProperty>},
        {FileName, "TBitmapObject", "BMPFilename", MakePropertyEditor<TBMPFilenameProperty>},
        {String, "TProgramSettings", "", MakePropertyEditor<TFolderNameProperty>},
        {String, "TEarthObject", "Title", MakePropertyEditor<TObjectTitleOrNameProperty>},
        {String, "TEarthPresenter", "Name", MakePropertyEditor<TObjectTitleOrNameProperty>},
        {String, "TEarthLayer", "Name", MakePropertyEditor<TObjectTitleOrNameProperty>},
    };
    for (const TPropertyEditorRegistration& registration : table)
        RegisterPropertyEditor(registration);
}
