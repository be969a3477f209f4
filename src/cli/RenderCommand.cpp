/*
 * Implements tuvo render. The arguments are split between the shared view options, the layer file
 * options and the command's own options, and every named file is checked to open before any view
 * exists. An application object and a full view are then created and drawn into a picture, which
 * is saved as PNG. The view is either fitted with the projection options or loaded from an
 * environment file, then given a texture and its layers in argument order. The first error the
 * view reports while rendering, or any earlier failure, becomes one line on Err with exit status
 * 2.
 */
#include "cli/RenderCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "app/Earth5.h"
#include "cli/LayerFileOptions.h"
#include "cli/ProjectionOptions.h"
#include "cli/ThematicMap.h"
#include "foundation/DatabaseSource.h"
#include "model/EarthLayer.h"
#include "presenters/EarthPresenterStore.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"

namespace {

const char* const Usage =
    "usage: tuvo render [--size WxH] [--projection CLASS] [--scale SF] [--xrot DEG] [--yrot DEG] [--zrot DEG]\n"
    "                   [--center LON,LAT] [--set NAME=VALUE]... [--env FILE] [--md discard|data-dir|with-file]\n"
    "                   [--title-column N|NAME] [--divisor X,Y] [--shift X,Y] [--no-arcs] [--no-text] [--table NAME]\n"
    "                   [--thematic COLUMN:BREAKS] [--texture PICTURE] [--timing] -o OUT.png [FILE...]\n"
    "Draws the Earth with its grid and scale bar, as the program's view shows it, into a picture of W x H pixels\n"
    "(800x600 unless --size says otherwise) and saves it as PNG. The projection options are those of tuvo project.\n"
    "--env FILE loads an environment file (.ENV) and draws the view as it was saved: projection, scale, origins\n"
    "and rotations as the file holds them, not refitted; projection options then change it as a user would.\n"
    "Layer files (FILE...: .lyr, .dat, .shp) are drawn as layers, in the order given, above those of an\n"
    "environment; a map file (.img ADRG or ADRI chart, .dt1 or .dte DTED, .map own map, any raster GDAL reads)\n"
    "is a layer of one map object. --texture puts a picture (any format the image reader knows) on the Earth's surface.\n"
    "--thematic COLUMN:BREAKS draws the first of them, a shapefile, as a thematic map: each\n"
    "object's value comes from that column of its table (by number or name; a field that is not a number is no\n"
    "data) and BREAKS, a comma-separated list of inclusive upper bounds, classes it in colours from light yellow\n"
    "to dark red, grey for no data (and above every bound); the legend, one line per class with its colour and\n"
    "its number of objects, goes to standard output. --timing reports the time of the render alone on standard\n"
    "error as \"render: N ms\".\n";

// Holds what the callback gathers from the arguments that the projection options do not know.
struct TRenderArguments {
    std::string Output;
    std::string Environment;
    std::vector<std::string> Files;  // the layer files
    std::string Texture;
    TLayerFileOptions Layers;
    std::optional<TThematicOption> Thematic;
    bool Timing = false;
    bool Help = false;
};

// A view keeps its plane addressable in 32 bits, which bounds how far it zooms out: a picture far taller
// than wide (or wider than tall) cannot show the whole Earth across its short side at full length. The view
// then takes the longest middle part of the picture that can; the rest shows the background.
QSize WholeEarthViewSize(const TEarthProjection& Projection, int32_t W, int32_t H)
{
    const TRect e = Projection.Model().GetExtents();
    const Extended ew = std::fabs(Extended(e.Right) - e.Left), eh = std::fabs(Extended(e.Bottom) - e.Top);
    constexpr Extended reach = 2147483647.0L;
    // The relatively short side sets the scale, and the other side may span only reach units at
    // that scale. For example, with ew and eh both equal to reach / 2, an 800 x 5000 picture gives
    // 800 x floor(2 × 800) = 800 x 1600.
    if (W / ew <= H / eh) return QSize(W, int(std::min<Extended>(H, std::floor(reach * W / ew))));
    return QSize(int(std::min<Extended>(W, std::floor(reach * H / eh))), H);
}

// The render itself: W x H pixels through a view of that size.
void Render(const TProjectionOptions& Options, const TRenderArguments& Arguments, std::ostream& Out, std::ostream& Err)
{
    // The PNG writer takes no side longer than a million pixels.
    constexpr int32_t MAX_SIDE = 1000000;
    QImage picture;
    // The size is checked before QImage is built, and a null image also covers an allocation that
    // failed.
    if (Options.Width <= MAX_SIDE && Options.Height <= MAX_SIDE)
        picture = QImage(Options.Width, Options.Height, QImage::Format_RGB32);
    if (picture.isNull())
        throw TUsageError("invalid --size " + std::to_string(Options.Width) + "x" + std::to_string(Options.Height) +
                          ": too large for a picture");
    picture.fill(Qt::black);

    TEarth5 view;
    std::optional<std::string> error;
    // Only the first error is kept; it is examined after the render, where it becomes the
    // command's error.
    view.OnProgress = [&](TEarth5*, TProgressMessage Kind, const std::string& Text, bool&) {
        if (Kind == pmError && !error) error = Text;
    };
    view.SetScrollBars(ssNone);
    // Shown, though never on a screen, so that the view takes its size now.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(Options.Width, Options.Height);
    view.show();
    // This is set before the environment and the layer files are opened below, so all of them get
    // the chosen location.
    view.SetSaveMetaDataLocation(Arguments.Layers.MetaData);
    QRect area(0, 0, Options.Width, Options.Height);
    // Without an environment the options decide everything, and area stays the whole picture
    // unless the fit below shrinks it.
    if (Arguments.Environment.empty()) {
        ApplyProjectionOptions(Options, view.Projection());
        if (!Options.SetsScale()) {
            // This applies only when no setting fixes the scale. The fit is first made for the
            // whole picture. If the model cannot fit across the short side, the view shrinks to
            // the centred area and the options are applied again, so the fit matches the smaller
            // view.
            const QSize fitted = WholeEarthViewSize(view.Projection(), Options.Width, Options.Height);
            if (fitted != area.size()) {
                area = QRect(QPoint((Options.Width - fitted.width()) / 2, (Options.Height - fitted.height()) / 2), fitted);
                view.resize(fitted);
                ApplyProjectionOptions(Options, view.Projection());
                // The margins outside the area get the view's own background colour instead of
                // black.
                picture.fill(ToQColor(view.Color()));
            }
        }
    } else {
        // After the view has its size, and drawn in all of the picture: nothing refits what the file holds.
        view.SetEnvironmentFile(Arguments.Environment);
        ApplyProjectionChanges(Options, view.Projection());
    }
    if (!Arguments.Texture.empty()) {
        try {
            view.SetSurfaceTextureName(Arguments.Texture);
        } catch (const std::exception& e) {
            throw TUsageError(NamingFile(Arguments.Texture, e.what()));
        }
        // A load that throws is reported with the file's name; a load that returns with no name
        // set means the file held no picture.
        if (view.SurfaceTextureName().empty()) throw TUsageError(Arguments.Texture + ": no picture in it");
    }
    for (const std::string& file : Arguments.Files) {
        const std::vector<TEarthLayer*> layers = OpenLayerFile(view, file, Arguments.Layers);
        // The address test picks the first element itself, so the same file named again later is
        // not made thematic twice. The thematic map uses the first layer that file opened and
        // writes its legend to Out.
        if (Arguments.Thematic && &file == &Arguments.Files.front()) MakeThematicLayer(*layers.front(), file, *Arguments.Thematic, Out);
    }

    QElapsedTimer timer;
    timer.start();
    // QRect's right() and bottom() are inclusive while the TRect's edges are exclusive, so a full
    // 800 x 600 area becomes {0, 0, 800, 600}.
    view.RenderToCanvas(&picture, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1}, true);
    // Only RenderToCanvas is timed; opening the files and saving the picture are not.
    const qint64 elapsed = timer.elapsed();
    if (error) throw TUsageError("render failed: " + *error);
    if (Arguments.Timing) Err << "render: " << elapsed << " ms\n";
    if (!picture.save(QString::fromStdString(Arguments.Output), "PNG"))
        throw TUsageError("cannot write " + Arguments.Output);
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& Args, std::istream&, std::ostream& Out, std::ostream& Err)
{
    try {
        TRenderArguments arguments;
        // The arguments the shared parser does not know come here. A value is taken only by
        // calling Value, and any leftover argument that does not start with '-' is a layer file,
        // kept in order.
        const TProjectionOptions options = ParseProjectionOptions(Args, [&](const std::string& Argument, const TArgumentValue& Value) {
            if (Argument == "-o")
                arguments.Output = Value();
            else if (Argument == "--env")
                arguments.Environment = Value();
            else if (Argument == "--texture")
                arguments.Texture = Value();
            else if (arguments.Layers.Parse(Argument, Value)) {
            } else if (Argument == "--thematic")
                arguments.Thematic = ParseThematicOption(Value());
            else if (Argument == "--timing")
                arguments.Timing = true;
            else if (Argument == "--help")
                arguments.Help = true;
            else if (!Argument.empty() && Argument[0] != '-')
                arguments.Files.push_back(Argument);
            else
                return false;
            return true;
        });
        if (arguments.Help) {
            // Help also prints the layer file option lines.
            Out << Usage << LayerFileOptionsUsage;
            return 0;
        }
        std::vector<std::string> files = arguments.Files;
        if (!arguments.Environment.empty()) files.insert(files.begin(), arguments.Environment);
        if (!arguments.Texture.empty()) files.push_back(arguments.Texture);
        // Each file is opened and closed before any view exists, so a missing file fails early
        // with the system's reason.
        for (const std::string& file : files)
            if (IsDatabaseSource(file))
                continue;  // reached when it opens
            else if (std::FILE* f = std::fopen(file.c_str(), "rb"))
                std::fclose(f);
            else
                throw TUsageError("cannot open " + file + ": " + std::strerror(errno));
        // This is checked after the files, so a missing file is reported before a missing -o.
        if (arguments.Output.empty()) throw TUsageError("missing -o OUT.png");
        if (arguments.Thematic && arguments.Files.empty()) throw TUsageError("--thematic needs a shapefile to draw");

        // Offscreen unless told otherwise, so that a picture does not depend on a display or its resolution.
        TCommandApplication application;
        // The application must outlive Render because the view it creates needs it; both end with
        // this scope.
        Render(options, arguments, Out, Err);
        return 0;
    } catch (const std::exception& e) {
        Err << "tuvo render: " << e.what() << '\n';
        return 2;
    }
}
