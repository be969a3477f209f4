// The inspector's rows and editing through its delegate, on small classes of every property kind.
#include "explorers/InspectorFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

TEST_F(InspectorTest, ListsEveryPropertyWithItsValueAndGreysTheReadOnlyOnes)
{
    const std::pair<const char*, const char*> rows[] = {
        {"Name", "Roads"},   {"MapFilename", ""},   {"Count", "7"},        {"Fixed", "3"},
        {"Ratio", "0.5"},    {"Visible", "True"},   {"Style", "tsDash"},   {"Options", "[toOutline]"},
        {"Color", "clBlue"}, {"Pen", "(TTestPen)"}, {"Picture", "(None)"},
    };
    // The count must equal the eleven expected rows, so no property may be missing or extra.
    ASSERT_EQ(inspector.model()->rowCount(), int(std::size(rows)));
    for (const auto& [name, text] : rows)
        EXPECT_EQ(Text(name), text) << name;
    EXPECT_EQ(inspector.Inspected(), &thing);

    // The read-only Fixed row is not editable and is drawn in a different foreground from the
    // editable Count row.
    EXPECT_FALSE(Value("Fixed").flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(Value("Count").flags() & Qt::ItemIsEditable);
    EXPECT_NE(Value("Fixed").data(Qt::ForegroundRole), Value("Count").data(Qt::ForegroundRole));
    // A request to edit the read-only cell opens no editor widget.
    inspector.edit(Value("Fixed"));
    EXPECT_EQ(inspector.indexWidget(Value("Fixed")), nullptr);

    // Inspecting nothing empties the model.
    inspector.Inspect(nullptr);
    EXPECT_EQ(inspector.model()->rowCount(), 0);
    EXPECT_EQ(inspector.Inspected(), nullptr);
}

TEST_F(InspectorTest, NestedObjectsAndSetsExpandToTheirMembers)
{
    // Child rows hang under the name-column cell of their parent row, hence siblingAtColumn(0).
    const QModelIndex pen = Value("Pen").siblingAtColumn(0);
    ASSERT_EQ(inspector.model()->rowCount(pen), 1);
    EXPECT_EQ(Text("Width", pen), "1");

    const QModelIndex options = Value("Options").siblingAtColumn(0);
    // One row for each of the set's three members, each shown as True or False.
    ASSERT_EQ(inspector.model()->rowCount(options), 3);
    EXPECT_EQ(Text("toShadow", options), "False");
    EXPECT_EQ(Text("toOutline", options), "True");

    // Members are edited like the values they are, and the set's own row follows.
    OpenEditor(Value("Width", pen))->LineEdit()->setText("4");
    // Return on the editor's focus proxy commits the text.
    Press(inspector.indexWidget(Value("Width", pen))->focusProxy(), Qt::Key_Return);
    EXPECT_EQ(thing.Pen->Width, 4);
    OpenEditor(Value("toFill", options))->ComboBox()->setCurrentText("True");
    Press(inspector.indexWidget(Value("toFill", options))->focusProxy(), Qt::Key_Return);
    // The enum values are bit positions: toFill is added to the toOutline bit that was already
    // set.
    EXPECT_EQ(thing.Options, (1 << toOutline) | (1 << toFill));
    EXPECT_EQ(Text("Options"), "[toOutline,toFill]");
    // One modification for each committed edit: the width and the set member.
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(InspectorTest, EditingThroughTheDelegateSetsTheValueAndTellsOfTheChange)
{
    struct TCase {
        const char* Property;
        const char* Entered;
        std::function<bool()> Took;
    };
    // Each case enters text and checks the field. " -5 " is trimmed to -5, and "$00123456" is read
    // as the hexadecimal colour 0x123456.
    const TCase cases[] = {
        {"Count", "42", [&] { return thing.Count == 42; }},
        {"Count", " -5 ", [&] { return thing.Count == -5; }},
        {"Ratio", "2.25", [&] { return thing.Ratio == 2.25L; }},
        {"Name", "Rivers", [&] { return thing.Name == "Rivers"; }},
        {"Style", "tsDot", [&] { return thing.Style == tsDot; }},
        {"Visible", "False", [&] { return !thing.Visible; }},
        {"Color", "clRed", [&] { return thing.Color == clRed; }},
        {"Color", "$00123456", [&] { return thing.Color == 0x123456; }},
    };
    for (const TCase& c : cases) {
        const int before = modified.count();
        TPropertyEditWidget* editor = OpenEditor(Value(c.Property));
        ASSERT_NE(editor, nullptr);
        // An editable combo, such as the colour one, takes typed text; a fixed combo can only
        // select one of its items.
        if (editor->ComboBox()) {
            if (editor->ComboBox()->isEditable())
                editor->ComboBox()->setEditText(c.Entered);
            else
                editor->ComboBox()->setCurrentText(c.Entered);
        } else {
            editor->LineEdit()->setText(c.Entered);
        }
        Press(editor->focusProxy(), Qt::Key_Return);
        EXPECT_TRUE(c.Took()) << c.Property << " " << c.Entered;
        EXPECT_EQ(modified.count(), before + 1) << c.Property;
        // Afterwards the row shows the entered text without its surrounding spaces.
        EXPECT_EQ(Text(c.Property), QString(c.Entered).trimmed()) << c.Property;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(InspectorTest, ChoosingFromTheDropDownSetsTheValueAtOnce)
{
    TPropertyEditWidget* editor = OpenEditor(Value("Style"));
    ASSERT_TRUE(editor && editor->ComboBox());
    // The enum's three values, offered in a list that cannot be typed in.
    EXPECT_EQ(editor->ComboBox()->count(), 3);
    EXPECT_FALSE(editor->ComboBox()->isEditable());
    EXPECT_EQ(editor->ComboBox()->currentText(), "tsDash");
    editor->ComboBox()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so it is emitted here; the value must be set at
    // once, without pressing Return.
    emit editor->ComboBox()->activated(0);
    EXPECT_EQ(thing.Style, tsSolid);
    EXPECT_EQ(modified.count(), 1);

    TPropertyEditWidget* color = OpenEditor(Value("Color"));
    ASSERT_TRUE(color && color->ComboBox());
    // The colour combo is editable, so colour names and $ values can both be typed.
    EXPECT_TRUE(color->ComboBox()->isEditable());
    EXPECT_EQ(color->ComboBox()->itemText(0), "clBlack");
    EXPECT_NE(color->findChild<QAbstractButton*>(), nullptr);  // "..." for the colour dialog
}

TEST_F(InspectorTest, EscapeWhileEditingKeepsTheOldValue)
{
    for (const char* property : {"Count", "Color", "Name"}) {
        TPropertyEditWidget* editor = OpenEditor(Value(property));
        ASSERT_NE(editor, nullptr);
        QWidget* field = editor->focusProxy();
        field->setFocus();
        // For combos, the keys go to the combo's line edit, where Escape must also be pressed.
        QTest::keyClicks(editor->ComboBox() ? static_cast<QWidget*>(editor->ComboBox()->lineEdit()) : field, "999");
        Press(editor->ComboBox() ? static_cast<QWidget*>(editor->ComboBox()->lineEdit()) : field, Qt::Key_Escape);
        EXPECT_EQ(inspector.indexWidget(Value(property)), nullptr) << property << ": still editing";
    }
    EXPECT_EQ(thing.Count, 7);
    EXPECT_EQ(thing.Color, clBlue);
    EXPECT_EQ(thing.Name, "Roads");
    // Sets counts setter calls, so 0 shows that no property was written.
    EXPECT_EQ(thing.Sets, 0);
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(InspectorTest, RejectedTextIsReportedAndTheOldValueStays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Count", "12abc"}, {"Count", ""}, {"Ratio", "half"}, {"Color", "clNoSuchColour"}};
    for (const auto& [property, text] : cases) {
        TPropertyEditWidget* editor = OpenEditor(Value(property));
        ASSERT_NE(editor, nullptr);
        if (editor->ComboBox())
            editor->ComboBox()->setEditText(text);
        else
            editor->LineEdit()->setText(text);
        Press(editor->focusProxy(), Qt::Key_Return);
    }
    // One message for each rejected entry; only the first text is compared.
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0], "'12abc' is not a valid integer value");
    EXPECT_EQ(thing.Count, 7);
    EXPECT_EQ(thing.Ratio, 0.5L);
    EXPECT_EQ(thing.Color, clBlue);
    EXPECT_EQ(Text("Count"), "7");
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(InspectorTest, ASetterThatRefusesIsReportedAndOneThatReplacesAnObjectRebuildsItsRows)
{
    TFussyThing fussy;
    inspector.Inspect(&fussy);
    const QModelIndex level = Value("Level");
    ASSERT_TRUE(level.isValid());
    // setData returns true although the setter refused; the refusal arrives only as a message.
    ASSERT_TRUE(inspector.model()->setData(level, "-1"));
    EXPECT_EQ(messages, QStringList{"Level must not be negative"});
    // The refused -1 leaves Count at 7 and counts as no modification.
    EXPECT_EQ(fussy.Count, 7);
    EXPECT_EQ(modified.count(), 0);

    TTestPen* oldPen = fussy.Pen.get();
    // Expanded first, so the Pen's child rows exist when the setter replaces the pen object.
    inspector.expandAll();
    ASSERT_TRUE(inspector.model()->setData(Value("Level"), "9"));
    EXPECT_NE(fussy.Pen.get(), oldPen);
    EXPECT_EQ(Text("Count"), "9");  // another property the setter changed
    // After the rebuild, the row under Pen shows the new pen's width of 9.
    EXPECT_EQ(Text("Width", Value("Pen").siblingAtColumn(0)), "9");
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(InspectorTest, RefreshValuesReadsChangesMadeElsewhere)
{
    // Direct changes are not shown until RefreshValues reads the values again.
    thing.Count = 11;
    thing.Pen->Width = 6;
    EXPECT_EQ(Text("Count"), "7");
    inspector.RefreshValues();
    EXPECT_EQ(Text("Count"), "11");
    EXPECT_EQ(Text("Width", Value("Pen").siblingAtColumn(0)), "6");
    // Refreshing the values does not count as a modification.
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(InspectorTest, UnchangedTextSetsNothing)
{
    TPropertyEditWidget* editor = OpenEditor(Value("Count"));
    ASSERT_NE(editor, nullptr);
    // Return with the text unchanged calls no setter and reports nothing.
    Press(editor->focusProxy(), Qt::Key_Return);
    EXPECT_EQ(thing.Sets, 0);
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(InspectorTest, TheDividerIsTheNameColumnsWidth)
{
    // The divider is the width of the name column, in pixels.
    inspector.SetDivider(113);
    EXPECT_EQ(inspector.columnWidth(0), 113);
}

}  // namespace
