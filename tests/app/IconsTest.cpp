// The program's pictures: every one the menus, tool bars and the presenter catalogue ask for is in the
// resources, and each draws something at the size of a tool button.
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const char* const kPresenterClasses[] = {
    "TPOLYLINEPRESENTER", "TPOLYGONPRESENTER", "TPOLYGONTHEMATICPRESENTER", "TPOINTPRESENTER",
    "TIMAGEPRESENTER", "TDOTPRESENTER", "TCIRCLEPRESENTER", "TOVALPRESENTER", "TSQUAREPRESENTER",
    "TROUNDSQUAREPRESENTER", "TRECTPRESENTER", "TROUNDRECTPRESENTER", "TDIAMONDPRESENTER", "TEXAGONPRESENTER",
    "TTRIANGLEUPPRESENTER", "TTRIANGLEDOWNPRESENTER", "TTRIANGLERIGHTPRESENTER", "TTRIANGLELEFTPRESENTER",
    "TFONTSYMBOLPRESENTER",
};

const char* const kActions[] = {
    // General tool bar
    "ActionAClose", "ActionALoadEnvironment", "ActionASaveEnvironment", "ActionAOpenDataExplorer",
    "ActionAOpenOverView", "ActionAOpenEarthOptionsExplorer", "ActionAOpenProgramOptionsExplorer",
    "ActionAOpenCuptureDlg", "ActionAPrintEarth",
    // Layers tool bar
    "ActionLayersOpen", "ActionLayerSelSave", "ActionLayerSelDelete", "ActionLayerNew", "ActionLayerSelMoveUp",
    "ActionLayerSelMoveDown", "ActionLayerSelExplore", "ActionLayerSelExplorePresenters",
    "ActionLayerSelExplorePresentersOfObjects", "ActionLayerSelExplorerObjects", "ActionLayersClearAll",
    "ActionLayersExplore",
    // Objects tool bar
    "ActionObjectDelete", "ActionObjectMoveUp", "ActionObjectMoveDown", "ActionObjectExplore",
    "ActionObjectViewPresenter", "ActionObjectViewGroups", "ActionObjectViewPoints",
    // Navigation tool bar
    "MoveLeft", "MoveRight", "MoveDown", "MoveUp", "ZoomIn", "ZoomOut", "ZoomToScreen", "ActionEarthGotoPoint",
    // Menus only
    "ActionFileOpenLYR", "ActionFileOpenSHP", "ActionFileOpenMIF", "ActionFileOpenE00", "ActionFileOpenDAT",
    "ActionEarthFindObjectbyTitle", "ActionEarthSetSurfaceTexture", "ActionAViewToolsbars", "PrinterSetup",
    // Capture dialog (its other buttons share the main window's pictures)
    "CopyImage",
};

// The tools window's own; its zoom and insert buttons share the pictures above.
const char* const kModes[] = {
    "ButtonModeNormal", "ButtonModeInsertBmp", "ButtonModeInsertMap", "ButtonMoveObject", "ButtonModeObjInsert",
    "ButtonModeSunrise", "ButtonModeDistance",
};

QSet<QString> expectedPaths()
{
    QSet<QString> paths{":/icons/tuvocad.svg"};
    for (const char* name : kPresenterClasses)
        paths.insert(QStringLiteral(":/icons/presenters/%1.svg").arg(QLatin1String(name)));
    for (const char* name : kActions)
        paths.insert(QStringLiteral(":/icons/actions/%1.svg").arg(QLatin1String(name)));
    for (const char* name : kModes)
        paths.insert(QStringLiteral(":/icons/modes/%1.svg").arg(QLatin1String(name)));
    return paths;
}

QSet<QString> bundledPaths()
{
    QSet<QString> paths;
    QDirIterator it(":/icons", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.insert(it.next());
    return paths;
}

} // namespace

TEST(Icons, EveryNameTheProgramAsksForIsBundledAndNothingElse)
{
    const QSet<QString> expected = expectedPaths();
    ASSERT_EQ(expected.size(), qsizetype(1 + std::size(kPresenterClasses) + std::size(kActions) + std::size(kModes))) << "a name is listed twice";
    const QSet<QString> bundled = bundledPaths();
    for (const QString& path : expected)
        EXPECT_TRUE(bundled.contains(path)) << "missing " << path.toStdString();
    for (const QString& path : bundled)
        EXPECT_TRUE(expected.contains(path)) << "not asked for (misspelt?) " << path.toStdString();
}

// A 16-pixel grid drawing: well-formed SVG whose view box is that grid.
TEST(Icons, EveryFileIsSvgOnTheSixteenPixelGrid)
{
    for (const QString& path : bundledPaths()) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QLatin1String("svg"));
        EXPECT_EQ(xml.attributes().value("viewBox"), QLatin1String("0 0 16 16"));
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
}

// Drawn through QIcon as a tool button draws it: something opaque, and a transparent background around it.
// A machine without the SVG icon engine draws nothing here.
TEST(Icons, EveryFileDrawsAtSixteenPixels)
{
    const QSet<QString> paths = bundledPaths();
    ASSERT_FALSE(paths.isEmpty());
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QIcon icon(path);
        ASSERT_FALSE(icon.isNull());
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            icon.paint(&painter, image.rect());
        }
        int opaque = 0, transparent = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                opaque += alpha == 255;
                transparent += alpha == 0;
            }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(transparent, 0);
    }
}
