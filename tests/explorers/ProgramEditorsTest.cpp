// The program's own editors: their registrations, value lists, dialogs and what they set.
#include <QDir>
#include <QFontDatabase>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/EatrhOnlyGeneralProperties.h"
#include "app/EarthModule.h"
#include "app/ProgramSettings.h"
#include "explorers/FileNameProperties.h"
#include "explorers/GlyphEdit.h"
#include "explorers/InspectorFixture.h"
#include "explorers/PicEditForm.h"
#include "explorers/ValueListProperties.h"
#include "model/BitmapObject.h"
#include "model/EarthFont.h"
#include "model/GeoDataObject.h"
#include "presenters/ImagePresenter.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "projection/HeadlessEarthOwner.h"
#include "raster/OrvantaMapObject.h"
#include "support/ModelTestView.h"

namespace {

// Records what editors tell the inspector, and the layer's name at the moment a name edit is announced.
class TRecordingHost : public TPropertyEditorHost {
public:
    // Counts EditorModified calls; tests that reuse the host across cases reset it themselves.
    int Modifications = 0;
    // The announced texts, in the order they arrived.
    QStringList TitlesEdited;
    void EditorModified() override { ++Modifications; }
    void EditorTitleOrNameEdited(const QString& Text) override { TitlesEdited << Text; }
    // Returning nullptr makes editors open their dialogs without a parent window.
    QWidget* DialogParent() override { return nullptr; }
};

// Builds on InspectorTest's thing, inspector, queued answers, recorded requests and messages, and
// adds one recording host for editors that are created directly rather than through the inspector.
class ProgramEditorsTest : public InspectorTest {
protected:
    TRecordingHost host;
};

// --- Registrations -----------------------------------------------------------------------------------

TEST_F(ProgramEditorsTest, TheTableGivesTheProgramsPropertiesTheirEditors)
{
    QTemporaryDir dir;
    // The settings and their log file are rooted in a temporary folder.
    TProgramSettings settings(dir.path(), dir.filePath("TuvoCADSettings.log"));
    TEarth5 view;
    TEatrhOnlyGeneralProperties general(view);
    // One instance of each class the table covers, with the object classes created on a layer's
    // object store.
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    auto* object = new TGeoDataObject(&layer.ObjectStore());
    auto* bitmap = new TBitmapObject(&layer.ObjectStore());
    auto* map = new TOrvantaMapObject(&layer.ObjectStore());
    TPointPresenter point(&view, 1);
    TImagePresenter image(&view, 2);
    // Each template lambda takes a null pointer only to carry the editor type and returns a
    // predicate that dynamic_casts the created editor; is((TFontNameProperty*)nullptr) accepts a
    // TFontNameProperty or any subclass of it.
    const auto is = []<class Editor>(Editor*) {
        return [](TPropertyEditor* e) { return dynamic_cast<Editor*>(e) != nullptr; };
    };
    // Used where a registration must not apply, as for the point presenter's PresenterID and the
    // test thing's Name.
    const auto isNot = []<class Editor>(Editor*) {
        return [](TPropertyEditor* e) { return dynamic_cast<Editor*>(e) == nullptr; };
    };
    struct TCase {
        TEarthRoot* Instance;
        const char* Property;
        std::function<bool(TPropertyEditor*)> Is;
    };
    // The same property name can get different editors on different classes; for example,
    // PresenterID gets TPresenterIDClassProperty on a TGeoDataObject but not on a TPointPresenter.
    const TCase cases[] = {
        {&point, "Image", is((TPictureEdit*)nullptr)},
        {&view, "SurfaceTextureName", is((TEarthSurfaceTextureNameProperty*)nullptr)},
        {&general, "SurfaceTextureName", is((TEarthSurfaceTextureNameProperty*)nullptr)},
        {&view, "EnvironmentFile", is((TEnvFilenameProperty*)nullptr)},
        {&view.Projection(), "ProjectionClass", is((TProjectionClassProperty*)nullptr)},
        {&point.TitleFont(), "FontName", is((TFontNameProperty*)nullptr)},
        {&point, "ImageName", is((TPointPresenterImageNameProperty*)nullptr)},
        {&image, "ImageName", is((TPointPresenterImageNameProperty*)nullptr)},
        {map, "MapFilename", is((TMAPFilenameProperty*)nullptr)},
        {bitmap, "BMPFilename", is((TBMPFilenameProperty*)nullptr)},
        {&settings, "DirForLayers", is((TFolderNameProperty*)nullptr)},
        {&settings, "DirEarthViews", is((TFolderNameProperty*)nullptr)},
        {object, "PresenterID", is((TPresenterIDClassProperty*)nullptr)},
        {&point, "PresenterID", isNot((TPresenterIDClassProperty*)nullptr)},
        {object, "Title", is((TObjectTitleOrNameProperty*)nullptr)},
        {&point, "Name", is((TObjectTitleOrNameProperty*)nullptr)},
        {&layer, "Name", is((TObjectTitleOrNameProperty*)nullptr)},
        {&thing, "Name", isNot((TObjectTitleOrNameProperty*)nullptr)},
    };
    for (const TCase& c : cases) {
        // Labels each failure with the class and property, for example the class name followed by
        // ".Name".
        const std::string where = c.Instance->GetClassNameStr() + "." + c.Property;
        // Looks the property up in the instance's own published class info; a missing name stops
        // that case through the ASSERT.
        const TPublishedProperty* property = FindPublishedProperty(*c.Instance->ClassInfo(), c.Property);
        ASSERT_NE(property, nullptr) << where;
        const auto editor = CreatePropertyEditor(host, *c.Instance, *property);
        EXPECT_TRUE(c.Is(editor.get())) << where;
    }
}

// --- Value lists -------------------------------------------------------------------------------------

TEST_F(ProgramEditorsTest, TheProjectionClassListOffersTheTwelveModelsEachOfWhichCanBeChosen)
{
    // The headless owner gives a projection to edit without a visible window.
    THeadlessEarthOwner owner(100, 100);
    const TPublishedProperty& property = *FindPublishedProperty(TEarthProjection::ClassInfoData, "ProjectionClass");
    TProjectionClassProperty editor(host, owner.Projection(), property);
    // The paValueList bit tells the inspector to offer the names as a drop-down list.
    EXPECT_TRUE(editor.GetAttributes() & paValueList);
    const QStringList names = editor.GetValues();
    // Only the count and the first and last names are fixed here; the order of the ten in between
    // is not checked.
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.first(), "TSphericalPrj");
    EXPECT_EQ(names.last(), "TSinusoidalPrj");
    // Every listed name must round-trip: after SetValue switches to that class, GetValue returns
    // the same name.
    for (const QString& name : names) {
        editor.SetValue(name);
        EXPECT_EQ(editor.GetValue(), name);
    }
}

TEST_F(ProgramEditorsTest, ThePresenterListNamesEachPresenterByItsOwnNumberWhichIsWhatChoosingSets)
{
    TModelTestView view;
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    auto* object = new TGeoDataObject(&layer.ObjectStore());
    TEarthPresenterStore& presenters = layer.ObjectStore().Presenters();
    // The presenters are added with ids 7 and then 3; Add must return each presenter's own id as
    // the key it was stored under.
    for (const auto& [id, name] : {std::pair{7, "RoadPen"}, std::pair{3, "CityDot"}}) {
        auto presenter = std::make_unique<TPointPresenter>(&view, id);
        presenter->SetName(name);
        ASSERT_EQ(presenters.Add(std::move(presenter)), id);
    }
    // The layer's own presenter store is separate from the object store's, so id 20 must not be
    // offered.
    layer.Presenters().Add(std::make_unique<TPointPresenter>(&view, 20));  // the layer's own: not listed
    const TPublishedProperty& property = *FindPublishedProperty(*object->ClassInfo(), "PresenterID");
    const auto editor = CreatePropertyEditor(host, *object, property);
    // The list is "0-No Pressenter" followed by each object-store presenter as id, dash and name,
    // in the order they were added, so 7 comes before 3.
    EXPECT_EQ(editor->GetValues(), (QStringList{"0-No Pressenter", "7-RoadPen", "3-CityDot"}));

    // The number before the dash is what gets set. "5" gives 5, " 4 -x" gives 4 with spaces
    // ignored, and "12-Gone" gives 12 although no presenter 12 exists. "-3" and "" have no digits
    // before a dash and give 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"3-CityDot", 3}, {"0-No Pressenter", 0}, {"7-RoadPen", 7}, {"5", 5},
        {"-3", 0},        {"12-Gone", 12},        {" 4 -x", 4},     {"", 0},
    };
    for (const auto& [text, id] : cases) {
        // Reset to 99 before each case, so a case that set nothing would read 99.
        object->SetPresenterID(99);
        editor->SetValue(text);
        EXPECT_EQ(object->PresenterID(), id) << text;
    }
    object->SetPresenterID(99);
    // Letters before the dash raise EConvertError, and the id stays 99.
    EXPECT_THROW(editor->SetValue("x-RoadPen"), EConvertError);
    EXPECT_EQ(object->PresenterID(), 99);
}

TEST_F(ProgramEditorsTest, ANameEditIsAnnouncedBeforeTheNameIsSet)
{
    TModelTestView view;
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    layer.SetName("Old");
    std::string nameWhenAnnounced;
    // After recording the text, this host reads the layer's name at the moment the edit is
    // announced.
    struct THost : TRecordingHost {
        TEarthLayer* Layer;
        std::string* Seen;
        void EditorTitleOrNameEdited(const QString& Text) override
        {
            TRecordingHost::EditorTitleOrNameEdited(Text);
            *Seen = Layer->Name();
        }
    } announcing;
    announcing.Layer = &layer;
    announcing.Seen = &nameWhenAnnounced;
    const TPublishedProperty& property = *FindPublishedProperty(TEarthLayer::ClassInfoData, "Name");
    // The editor is a temporary that is destroyed at the end of this statement, once SetValue
    // returns.
    CreatePropertyEditor(announcing, layer, property)->SetValue("Rivers");
    EXPECT_EQ(announcing.TitlesEdited, QStringList{"Rivers"});
    // "Old" shows the host is told before the setter runs.
    EXPECT_EQ(nameWhenAnnounced, "Old");
    EXPECT_EQ(layer.Name(), "Rivers");
}

TEST_F(ProgramEditorsTest, TheFontNameListIsTheInstalledFamilies)
{
    TEarthFont font;
    TFontNameProperty editor(host, font, *FindPublishedProperty(TEarthFont::ClassInfoData, "FontName"));
    const QStringList families = editor.GetValues();
    EXPECT_FALSE(families.isEmpty());
    // Compared as whole lists, so the order must also match QFontDatabase::families; the isEmpty
    // check above makes a system with no fonts fail explicitly.
    EXPECT_EQ(families, QFontDatabase::families());
}

// --- Dialogs -----------------------------------------------------------------------------------------

TEST_F(ProgramEditorsTest, APictureReadsNoneUntilABitmapIsLoadedInThePictureWindow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("square.bmp");
    // A 6 by 4 red image saved as BMP, the format QImage::save takes from the file extension.
    QImage square(6, 4, QImage::Format_RGB32);
    square.fill(Qt::red);
    ASSERT_TRUE(square.save(file));
    EXPECT_EQ(Text("Picture"), "(None)");

    // Cancelling the window changes nothing; "Ok" after opening the file stores its picture.
    QString caption;
    // The first pass cancels and the second confirms, using the same file both times.
    for (const bool confirm : {false, true}) {
        // A zero-delay timer runs only once the modal picture window's event loop is running,
        // because ClickDialogButton does not return until that window closes.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TPicEditForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            caption = form->windowTitle();
            // The queued name is what the open-file request inside OpenPicture receives.
            answers << file;
            form->OpenPicture();
            // The picture is loaded in the window in both passes; only accepting the window stores
            // it in the property.
            EXPECT_EQ(form->Image().size(), QSize(6, 4));
            confirm ? form->accept() : form->reject();
        });
        ClickDialogButton(Value("Picture"));
        // The count is cumulative: 0 after the cancelled pass and 1 after the confirmed one.
        EXPECT_EQ(modified.count(), confirm ? 1 : 0);
    }
    EXPECT_EQ(caption, "Picture");
    // Once a picture is set, the row shows the picture's class name in parentheses instead of
    // "(None)".
    EXPECT_EQ(Text("Picture"), "(TBitmap)");
    EXPECT_EQ(thing.Picture.size(), QSize(6, 4));
    EXPECT_EQ(thing.Picture.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(ProgramEditorsTest, ThePictureWindowCopiesPastesClearsAndSavesInTheFormatOfTheExtension)
{
    QTemporaryDir dir;
    QImage square(5, 3, QImage::Format_ARGB32);
    square.fill(Qt::green);
    TPicEditForm form;
    EXPECT_EQ(form.size(), QSize(387, 332));
    form.SetImage(square);
    // Copy, clear and paste in sequence, so the 5 by 3 image can only come back through the
    // clipboard.
    form.CopyPicture();
    form.ClearPicture();
    EXPECT_TRUE(form.Image().isNull());
    form.PastePicture();
    EXPECT_EQ(form.Image().size(), QSize(5, 3));

    answers << dir.filePath("saved.png");
    form.SavePicture();
    // The file's format is read back from its content, which shows the .png extension chose PNG.
    EXPECT_EQ(QImageReader(dir.filePath("saved.png")).format(), "png");
    answers << dir.filePath("missing.bmp");
    form.OpenPicture();  // a file that cannot be read is reported and the picture stays
    // The unreadable file yields one message and leaves the 5 by 3 picture in place.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(form.Image().size(), QSize(5, 3));
}

TEST_F(ProgramEditorsTest, AFileEditorPresetsTheNameAndSetsTheChosenFile)
{
    // Because the field is set directly, RefreshValues is needed before the row and editor show
    // "old.map".
    thing.MapFilename = "old.map";
    inspector.RefreshValues();
    answers << "/maps/chart.map";
    ClickDialogButton(Value("MapFilename"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].FileName, "old.map");
    // The filter string is a list of "|"-separated description and pattern pairs, converted by
    // QtFileFilters for comparison.
    EXPECT_EQ(requests[0].Filters, QtFileFilters("Map files (*.*)|*.*|All files (*.*)|*.*"));
    EXPECT_EQ(thing.MapFilename, "/maps/chart.map");
    EXPECT_EQ(Text("MapFilename"), "/maps/chart.map");
    EXPECT_EQ(modified.count(), 1);

    // No answer is queued, so the dialog is cancelled; the name stays, yet the modified count
    // still rises to 2.
    ClickDialogButton(Value("MapFilename"));  // cancelled: unchanged, yet a redraw
    EXPECT_EQ(thing.MapFilename, "/maps/chart.map");
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(ProgramEditorsTest, FileEditorsOpenInTheirSettingsFolderWithTheirFilter)
{
    QTemporaryDir dir;
    TProgramSettings settings(dir.path(), dir.filePath("TuvoCADSettings.log"));
    // Installed as the global ProgramSettings so the editors can read their folders from it; reset
    // to nullptr at the end because the object is local.
    ProgramSettings = &settings;
    // A made-up FileName property over thing.Name, so every file editor can be tried on the same
    // string.
    const TPublishedProperty property{
        "Name", TPropertyType::FileName,
        [](const TEarthRoot& i) -> TPropertyValue { return static_cast<const TTestThing&>(i).Name; },
        [](TEarthRoot& i, const TPropertyValue& v) { static_cast<TTestThing&>(i).Name = std::get<std::string>(v); }};
    struct TCase {
        std::unique_ptr<TPropertyEditor> Editor;
        QString Folder;
        QString FirstFilter;
        int ModificationsOnCancel;
    };
    // The map and environment editors open with no folder. Every editor except the point presenter
    // image name reports one modification even when cancelled.
    TCase cases[] = {
        {std::make_unique<TEarthSurfaceTextureNameProperty>(host, thing, property), settings.DirForEarhImages,
         QtFileFilters(PictureFilter()).first(), 1},
        {std::make_unique<TBMPFilenameProperty>(host, thing, property), settings.DirForPresenterImages,
         QtFileFilters(PictureFilter()).first(), 1},
        {std::make_unique<TPointPresenterImageNameProperty>(host, thing, property), settings.DirForPresenterImages,
         QtFileFilters(PictureFilter()).first(), 0},
        {std::make_unique<TMAPFilenameProperty>(host, thing, property), "", "Map files (*)", 1},
        {std::make_unique<TEnvFilenameProperty>(host, thing, property), "", "Environment files (*.env *.ENV)", 1},
    };
    for (TCase& c : cases) {
        requests.clear();
        host.Modifications = 0;
        thing.Name = "current";
        // No answer is queued, so the dialog is cancelled.
        c.Editor->Edit();  // cancelled
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].Folder, c.Folder);
        EXPECT_EQ(requests[0].FileName, "current");
        EXPECT_EQ(requests[0].Filters.first(), c.FirstFilter);
        EXPECT_EQ(thing.Name, "current");
        EXPECT_EQ(host.Modifications, c.ModificationsOnCancel);
        // The queued path is taken by the next dialog.
        answers << dir.filePath("chosen.bmp");
        c.Editor->Edit();
        EXPECT_EQ(thing.Name, dir.filePath("chosen.bmp").toStdString());
        // A confirmed choice adds exactly one modification to whatever the cancel produced.
        EXPECT_EQ(host.Modifications, c.ModificationsOnCancel + 1);
    }
    ProgramSettings = nullptr;
}

TEST_F(ProgramEditorsTest, TheFolderEditorAsksForAFolderAndSetsItsPath)
{
    // A String property named DirForLayers, stored in thing.Name.
    const TPublishedProperty property{
        "DirForLayers", TPropertyType::String,
        [](const TEarthRoot& i) -> TPropertyValue { return static_cast<const TTestThing&>(i).Name; },
        [](TEarthRoot& i, const TPropertyValue& v) { static_cast<TTestThing&>(i).Name = std::get<std::string>(v); }};
    thing.Name = "/old/layers/";
    TFolderNameProperty editor(host, thing, property);
    // The paDialog bit gives the row a button that calls Edit.
    EXPECT_TRUE(editor.GetAttributes() & paDialog);
    editor.Edit();  // cancelled
    ASSERT_EQ(folderRequests.size(), 1);
    EXPECT_EQ(folderRequests[0].Caption, "Choose the Folder");
    // The folder dialog starts at the current value.
    EXPECT_EQ(folderRequests[0].Folder, "/old/layers/");
    EXPECT_EQ(thing.Name, "/old/layers/");
    EXPECT_EQ(host.Modifications, 0);
    folderAnswer = "/new/layers";
    editor.Edit();
    // The chosen "/new/layers" is stored with a trailing slash added.
    EXPECT_EQ(thing.Name, "/new/layers/");
    EXPECT_EQ(host.Modifications, 1);
}

}  // namespace
