/*
 * Builds the published property tables for the test classes and registers them, and sets up and
 * tears down the inspector fixture. TTestThing publishes one property of each type; its getters
 * and setters read and write fields through member-pointer templates. The integer and string
 * setters increment Sets, so a test can tell whether a setter ran. The fixture registers all
 * properties and editors before inspecting its thing. It also replaces the message, file and
 * folder dialogs with lambdas that record each request and return scripted answers.
 */
#include "explorers/InspectorFixture.h"

#include "app/AppProperties.h"

EARTH_CLASS_DEFINE(TTestPen, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TTestThing, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TFussyThing, TTestThing, nullptr)

namespace {

// An unchecked static_cast. The tables below are registered only for TTestThing and TFussyThing,
// so their functions receive one of those.
TTestThing& Thing(TEarthRoot& i) { return static_cast<TTestThing&>(i); }
const TTestThing& Thing(const TEarthRoot& i) { return static_cast<const TTestThing&>(i); }

// One getter or setter is instantiated per member pointer; std::get throws if the value holds
// another alternative.
template <int64_t TTestThing::*Field>
TPropertyValue GetInteger(const TEarthRoot& i)
{
    return Thing(i).*Field;
}
template <int64_t TTestThing::*Field>
void SetInteger(TEarthRoot& i, const TPropertyValue& v)
{
    Thing(i).*Field = std::get<int64_t>(v);
    ++Thing(i).Sets;
}
template <std::string TTestThing::*Field>
TPropertyValue GetString(const TEarthRoot& i)
{
    return Thing(i).*Field;
}
template <std::string TTestThing::*Field>
void SetString(TEarthRoot& i, const TPropertyValue& v)
{
    Thing(i).*Field = std::get<std::string>(v);
    ++Thing(i).Sets;
}

// The names follow enumerator order, so index equals value: Style tsDash (1) shows as "tsDash".
// For sets, bit i maps to name i, and Options 1 << toOutline = 2 means toOutline alone.
const char* const STYLE_NAMES[] = {"tsSolid", "tsDash", "tsDot"};
const char* const OPTION_NAMES[] = {"toShadow", "toOutline", "toFill"};

const TPublishedProperty PEN_PROPERTIES[] = {
    {"Width", TPropertyType::Integer,
     [](const TEarthRoot& i) -> TPropertyValue { return static_cast<const TTestPen&>(i).Width; },
     [](TEarthRoot& i, const TPropertyValue& v) { static_cast<TTestPen&>(i).Width = std::get<int64_t>(v); }},
};

// Fixed and Pen have no setter. Pen is an object property described by TTestPen's class
// information. Picture passes its QImage inside std::any. The Ratio and Visible setters leave Sets
// unchanged.
const TPublishedProperty THING_PROPERTIES[] = {
    {"Name", TPropertyType::String, GetString<&TTestThing::Name>, SetString<&TTestThing::Name>},
    {"MapFilename", TPropertyType::MapFileName, GetString<&TTestThing::MapFilename>,
     SetString<&TTestThing::MapFilename>},
    {"Count", TPropertyType::Integer, GetInteger<&TTestThing::Count>, SetInteger<&TTestThing::Count>},
    {"Fixed", TPropertyType::Integer, GetInteger<&TTestThing::Fixed>, nullptr},
    {"Ratio", TPropertyType::Float, [](const TEarthRoot& i) -> TPropertyValue { return Thing(i).Ratio; },
     [](TEarthRoot& i, const TPropertyValue& v) { Thing(i).Ratio = std::get<long double>(v); }},
    {"Visible", TPropertyType::Boolean, [](const TEarthRoot& i) -> TPropertyValue { return Thing(i).Visible; },
     [](TEarthRoot& i, const TPropertyValue& v) { Thing(i).Visible = std::get<bool>(v); }},
    {"Style", TPropertyType::Enumeration, GetInteger<&TTestThing::Style>, SetInteger<&TTestThing::Style>, STYLE_NAMES},
    {"Options", TPropertyType::Set, GetInteger<&TTestThing::Options>, SetInteger<&TTestThing::Options>, OPTION_NAMES},
    {"Color", TPropertyType::Color, GetInteger<&TTestThing::Color>, SetInteger<&TTestThing::Color>},
    {"Pen",
     TPropertyType::Object,
     [](const TEarthRoot& i) -> TPropertyValue { return static_cast<TEarthRoot*>(Thing(i).Pen.get()); },
     nullptr,
     {},
     &TTestPen::ClassInfoData},
    {"Picture", TPropertyType::Picture,
     [](const TEarthRoot& i) -> TPropertyValue { return std::any(Thing(i).Picture); },
     [](TEarthRoot& i, const TPropertyValue& v) { Thing(i).Picture = std::any_cast<QImage>(std::get<std::any>(v)); }},
};

const TPublishedProperty FUSSY_PROPERTIES[] = {
    {"Level", TPropertyType::Integer, GetInteger<&TTestThing::Count>,
     [](TEarthRoot& i, const TPropertyValue& v) {
         // The exception is thrown before anything changes, so a refused value leaves Count and
         // Pen as they were. An accepted value replaces Pen with a new pen of that width.
         if (std::get<int64_t>(v) < 0) throw EEarthException("Level must not be negative");
         Thing(i).Count = std::get<int64_t>(v);
         Thing(i).Pen = std::make_unique<TTestPen>();
         Thing(i).Pen->Width = Thing(i).Count;
     }},
};

}  // namespace

void RegisterTestThings()
{
    RegisterPublishedProperties(TTestPen::ClassInfoData, PEN_PROPERTIES);
    RegisterPublishedProperties(TTestThing::ClassInfoData, THING_PROPERTIES);
    RegisterPublishedProperties(TFussyThing::ClassInfoData, FUSSY_PROPERTIES);
}

QModelIndex ValueIndex(const QAbstractItemModel& Model, const QString& Name, const QModelIndex& Parent)
{
    // Searches only the direct children of Parent, compares the text in column 0, and returns
    // column 1 of the first match.
    for (int row = 0; row < Model.rowCount(Parent); ++row)
        if (Model.index(row, 0, Parent).data().toString() == Name) return Model.index(row, 1, Parent);
    return {};
}

InspectorTest::InspectorTest()
{
    // Properties and editors are registered before Inspect is called, so the inspector can list
    // the thing with its editors.
    RegisterTestThings();
    RegisterAppProperties();
    RegisterPropertyEditors();
    SetMessageRunner([this](const TMessageRequest& Request) {
        messages << Request.Text;
        return QMessageBox::Ok;
    });
    SetFileDialogRunner([this](const TFileDialogRequest& Request) {
        requests << Request;
        TFileDialogAnswer answer;
        // Each file dialog takes the next scripted file; once the list is empty, it returns no
        // files, which stands for cancel.
        if (!answers.isEmpty()) answer.Files << answers.takeFirst();
        return answer;
    });
    SetFolderDialogRunner([this](const TFolderDialogRequest& Request) {
        folderRequests << Request;
        return folderAnswer;
    });
    inspector.resize(400, 500);
    inspector.Inspect(&thing);
    inspector.show();
    // Waiting until the window is exposed gives the view real geometry, which visualRect and the
    // clicks rely on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&inspector));
}

InspectorTest::~InspectorTest()
{
    // The runners capture this, so they are cleared before the fixture is destroyed.
    SetMessageRunner({});
    SetFileDialogRunner({});
    SetFolderDialogRunner({});
}

TPropertyEditWidget* InspectorTest::OpenEditor(const QModelIndex& Index)
{
    inspector.setCurrentIndex(Index);                          // a click on another row's value opens its editor
    if (!inspector.indexWidget(Index)) inspector.edit(Index);  // a second click on the same one
    auto* editor = qobject_cast<TPropertyEditWidget*>(inspector.indexWidget(Index));
    EXPECT_NE(editor, nullptr) << "no editor for " << Index.siblingAtColumn(0).data().toString().toStdString();
    return editor;
}

void InspectorTest::ClickDialogButton(const QModelIndex& Index)
{
    const QRect cell = inspector.visualRect(Index);
    // Clicks 3 pixels left of the cell's right edge, at its vertical centre, where the "..."
    // button is painted.
    QTest::mouseClick(inspector.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
}
