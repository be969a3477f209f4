// The dialog of the E00 import: its controls as the user meets them, and the import it drives, with one
// kind of record left out or cancelled.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include "app/E00ImportDialog.h"
#include "app/Earth5.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"

namespace {

TEST(E00ImportDialogTest, TheDialogShowsBothKindsChecked)
{
    TfrmE00Import dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import ArcInfo E00 File");
    EXPECT_EQ(dialog.cbxArcs->text(), "Import Arc Records");
    EXPECT_EQ(dialog.cbxText->text(), "Import Text Records");
    EXPECT_TRUE(dialog.cbxArcs->isChecked());
    EXPECT_TRUE(dialog.cbxText->isChecked());
    EXPECT_EQ(dialog.btnImport->text(), "Import Data");
    EXPECT_TRUE(dialog.btnImport->isDefault());
    EXPECT_EQ(dialog.btnCancel->text(), "Cancel");
}

// Answers the dialog once it shows: Text unchecked when asked, then Import Data or Cancel.
void AnswerDialog(bool Import, bool Text)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = dynamic_cast<TfrmE00Import*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->cbxText->setChecked(Text);
        (Import ? dialog->btnImport : dialog->btnCancel)->click();
    });
}

TEST(E00ImportDialogTest, TheDialogChoosesWhatIsImported)
{
    TEarth5 view;
    const std::string file = std::string(TUVO_TEST_DATA) + "/e00/degrees.e00";
    struct Case {
        bool Import, Text;
        int32_t Objects;
    };
    // The file holds two polygons and two texts.
    const Case cases[] = {{true, true, 4}, {true, false, 2}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Import) + std::to_string(c.Text));
        AnswerDialog(c.Import, c.Text);
        const int32_t index = ImportE00WithDialog(view, file);
        EXPECT_EQ(view.LayerStore()->GetLayer(index)->ObjectStore().Count(), c.Objects);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone again
    }
}

}  // namespace
