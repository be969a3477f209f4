// The capture dialog and the about box, driven through the main window's commands.
#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

#include "ProgramFixture.h"
#include "app/DlgCapture.h"
#include "app/TuvoAbout.h"
#include "projection/EarthProjection.h"

namespace {

class CaptureTest : public ProgramFixture {
protected:
    // The Earth view at that size, its picture up to date.
    static void SizeView(int Width, int Height)
    {
        Earth().setFixedSize(Width, Height);
        EarthWin->adjustSize();
        QCoreApplication::processEvents();
        Earth().Paint();
    }
    // What the screen shows of the view: its picture and its scroll bars.
    static QImage Screen() { return Earth().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static QByteArray Content(const QString& File)
    {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CaptureTest, TheSavedBitmapIsThePictureTheScreenShows)
{
    SizeView(544, 521);
    Action("ActionAOpenCuptureDlg").trigger();
    ASSERT_TRUE(DlgCapture->isVisible());
    EXPECT_EQ(DlgCapture->Picture().size(), QSize(544, 521));
    // The scrolled picture is the bitmap's size.
    EXPECT_EQ(DlgCapture->Image1->size(), QSize(544, 521));
    EXPECT_EQ(DlgCapture->Picture(), Screen());

    // A bitmap whatever the name says.
    const QString file = dir.filePath("view.png");
    Answer({file});
    DlgCapture->SaveButton->trigger();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().Kind, TFileDialogRequest::Save);
    EXPECT_EQ(dialogs.back().DefaultSuffix, "bmp");
    EXPECT_TRUE(dialogs.back().ConfirmOverwrite);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "bmp");
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), Screen());

    // A new capture after the view moved shows the view as it is now.
    const QImage before = DlgCapture->Picture();
    Earth().Projection().SetCenterLongitude(Earth().Projection().CenterLongitude() + 40);
    Earth().Paint();
    DlgCapture->CaptureButton->trigger();
    EXPECT_NE(DlgCapture->Picture(), before);
    EXPECT_EQ(DlgCapture->Picture(), Screen());
}

// Keeps the size of files this process writes below Bytes while it lives; a write beyond fails as on a full
// disk, instead of ending the process.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) : FSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FSignal);
    }

private:
    rlimit FOld{};
    void (*FSignal)(int);
};

TEST_F(CaptureTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    SizeView(300, 200);
    Action("ActionAOpenCuptureDlg").trigger();
    const struct {
        const char* Case;
        QString File;
        rlim_t SizeLimit;  // 0: none
        const char* Message;
    } cases[] = {
        {"writing fails half-way", dir.filePath("old.bmp"), 4096, "Error writing file"},
        {"the folder does not exist", dir.filePath("missing/old.bmp"), 0, "Cannot create file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        messages.clear();
        {
            QFile old(dir.filePath("old.bmp"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the picture saved last time");
        }
        bool saved;
        if (c.SizeLimit) {
            const TFileSizeLimit limit(c.SizeLimit);
            saved = DlgCapture->SavePicture(c.File);
        } else {
            saved = DlgCapture->SavePicture(c.File);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].startsWith(QString("%1 \"%2\".").arg(c.Message, c.File))) << messages[0].toStdString();
        EXPECT_EQ(Content(dir.filePath("old.bmp")), "the picture saved last time");
        // No half-written file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
    }
}

TEST_F(CaptureTest, AViewBeyondTheMemoryBudgetIsRefusedAndTheLastPictureStays)
{
    SizeView(300, 200);
    Action("ActionAOpenCuptureDlg").trigger();
    const QImage last = DlgCapture->Picture();
    SizeView(700, 600);
    DlgCapture->MemoryBudget = 3 << 20;  // 700 x 600 needs a picture and a buffer of 1.6 MB each
    DlgCapture->CaptureButton->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The Earth view is too large to capture: 700 x 600 pixels need 3.2 MB, more than the 3.0 MB a "
                           "capture may take. Make the Earth window smaller and capture again.");
    EXPECT_EQ(DlgCapture->Picture(), last);

    DlgCapture->Execute(nullptr);
    EXPECT_EQ(messages.back(), "DlgCupture.Execute->aEarth is Nil");
}

TEST_F(CaptureTest, TheAboutBoxShowsTheVersionAndClosesWithOk)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = TuvoAbout->isVisible();
        TuvoAbout->OkButton->click();
    });
    Action("About1").trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(TuvoAbout->isVisible());
    EXPECT_EQ(TuvoAbout->windowTitle(), "About...");
    EXPECT_EQ(TuvoAbout->size(), QSize(289, 267));
    EXPECT_EQ(TuvoAbout->VersionLabel->text(), "Beta II 0.900");
    EXPECT_EQ(TuvoAbout->Logo->pixmap().size(), QSize(268, 66));
    EXPECT_TRUE(TuvoAbout->AboutText->toPlainText().startsWith("This is a CAD/GIS program"));
}

}  // namespace
