// Side-by-side timings against established libraries, run by scripts/bench. Each comparison runs both sides
// alternately and prints one row per measure: "ROW<tab>measure<tab>ours<tab>peer<tab>unit", medians of the
// runs. Commands:
//   read FILE RUNS        open, index and load every shape with its title, against shapelib
//   read-side ours|ours-md|shapelib FILE REPEATS   one side of it, in this process; prints the median ms
//   project FILE RUNS     PointStoreToXY on the globe and on Mercator for every chain, against PROJ
//   render FILE polygons|lines [md]   one first render at 1920 x 1080 on Mercator; prints "open_ms render_ms
//                         anon_kb" (open to picture, the render alone, anonymous resident memory after it)
//   pan DATA_FOLDER RUNS  the bundled world on the globe at 1920 x 1080: a repaint after a pan of 10 pixels
#include <proj.h>
#include <shapefil.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Earth5.h"
#include "app/WorldMap.h"
#include "model/EarthBrush.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObject.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "model/PointStore.h"
#include "presenters/PolyPresenter.h"
#include "projection/EarthProjection.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthDBFReader.h"
#include "readers/EarthSHPReader.h"
#include "../../tests/support/ModelTestView.h"

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsOf(const std::function<void()>& Work)
{
    const auto start = TClock::now();
    Work();
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

void Row(const char* Measure, double Ours, double Peer, const char* Unit)
{
    std::printf("ROW\t%s\t%.3f\t%.3f\t%s\n", Measure, Ours, Peer, Unit);
    std::fflush(stdout);
}

// The anonymous resident memory of this process in kB: what it allocated, not the mapped files' pages.
long AnonymousKB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// A view as the program shows one, never on a screen.
std::unique_ptr<TEarth5> MakeView(int W, int H, const char* ProjectionClass)
{
    auto view = std::make_unique<TEarth5>();
    view->SetScrollBars(ssNone);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(W, H);
    view->show();
    view->Projection().SetProjectionClass(ProjectionClass);
    view->Projection().SetScaleFactor(0);
    return view;
}

TEarthSHPReader& OpenShapes(TEarthViewOwner& View, const std::string& File)
{
    const int32_t index = AddLayerFromFile(View, File, [&](TEarthFileReader& Reader) {
        auto& shapes = dynamic_cast<TEarthSHPReader&>(Reader);
        const std::string table = TEarthSHPReader::TableFileName(File);
        if (!table.empty()) shapes.SetTitleColumn(TEarthDBFReader(table).FieldIndex("NAME"));
    });
    if (index < 0) throw std::runtime_error("cannot open " + File);
    return dynamic_cast<TEarthSHPReader&>(View.LayerStore()->GetLayer(index)->ObjectStore());
}

// One side of the read, Repeats times in this process; prints the median in ms. Both sides run in a
// process with nothing else in it (no application object, a view without a window), the same for each.
// "ours" opens as the first time, scanning the file for its index; "ours-md" as later times, the index
// taken from the .md file beside the data that the first repeat leaves.
int ReadSide(const std::string& Side, const std::string& File, int Repeats)
{
    std::vector<double> times;
    size_t checksum = 0;
    TModelTestView view;
    if (Side == "ours-md") view.MetaDataLocation = smdWithDataFile;
    for (int repeat = 0; repeat < Repeats; ++repeat) {
        times.push_back(MillisecondsOf([&] {
            if (Side != "shapelib") {
                TEarthSHPReader& shapes = OpenShapes(view, File);
                for (int32_t i = 0; i < shapes.Count(); ++i) checksum += shapes.GetObject(i)->Title().size();
                delete view.LayerStore()->GetLayer(0);  // closed, as shapelib's files are
                return;
            }
            SHPHandle shp = SHPOpen(File.c_str(), "rb");
            DBFHandle dbf = DBFOpen(File.c_str(), "rb");
            if (!shp || !dbf) std::exit(2);
            int count = 0, type = 0;
            SHPGetInfo(shp, &count, &type, nullptr, nullptr);
            const int name = DBFGetFieldIndex(dbf, "NAME");
            for (int i = 0; i < count; ++i) {
                SHPObject* shape = SHPReadObject(shp, i);
                checksum += shape ? size_t(shape->nVertices) : 0;
                SHPDestroyObject(shape);
                checksum += std::string(DBFReadStringAttribute(dbf, i, name)).size();
            }
            DBFClose(dbf);
            SHPClose(shp);
        }));
    }
    std::printf("%.3f\n", Median(times));
    return checksum == 0;
}

// Each side runs in a process of its own, the sides alternating: the heap one side leaves behind (what the
// allocator keeps, where it trims) changed the other's time by as much as 80 %.
int Read(const std::string& File, int Runs)
{
    const auto side = [&](const char* Side) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"read-side", Side, QString::fromStdString(File), "5"});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) throw std::runtime_error(std::string("the read's side ") + Side + " failed");
        return child.readAllStandardOutput().trimmed().toDouble();
    };
    std::vector<double> first, later, peer;
    for (int run = 0; run < Runs; ++run) {
        first.push_back(side("ours"));
        later.push_back(side("ours-md"));
        peer.push_back(side("shapelib"));
    }
    Row("read: first open (index scan), load every shape (ms)", Median(first), Median(peer), "ms");
    Row("read: later open (.md index), load every shape (ms)", Median(later), Median(peer), "ms");
    return 0;
}

int Project(const std::string& File, int Runs)
{
    auto view = MakeView(1920, 1080, "TSphericalPrj");
    TEarthSHPReader& shapes = OpenShapes(*view, File);
    std::vector<std::unique_ptr<TPointStore>> chains;
    std::vector<double> lambda, phi;
    for (int32_t i = 0; i < shapes.Count(); ++i) {
        auto* object = dynamic_cast<TGeoDataObject*>(shapes.GetObject(i));
        if (!object) continue;
        TGroupsStore& groups = object->PointsGroups();
        for (int32_t g = 0; g < groups.Count(); ++g)
            if (const TPointStore* chain = groups.PeekGroup(g)) {
                chains.emplace_back(chain->Clone());
                for (int32_t k = 0; k < chain->Count(); ++k) {
                    const TPointLL p = chain->GetPoint(k);
                    lambda.push_back(p.Long * (M_PI / EU_180_DEGREES));
                    phi.push_back(p.Lat * (M_PI / EU_180_DEGREES));
                }
            }
    }
    const double points = double(lambda.size());
    std::fprintf(stderr, "project: %zu chains, %.0f points\n", chains.size(), points);
    TEarthProjection& projection = view->Projection();
    const auto projectAll = [&](bool Cold) {
        int64_t written = 0;
        for (auto& chain : chains) {
            if (Cold) chain->Drop3DCache();
            written += projection.Model().PointStoreToXY(*chain, 0, true);
        }
        return written;
    };
    PJ_CONTEXT* context = proj_context_create();
    std::vector<double> x(lambda.size()), y(lambda.size());
    const auto projTime = [&](PJ* Operation) {
        std::copy(lambda.begin(), lambda.end(), x.begin());
        std::copy(phi.begin(), phi.end(), y.begin());
        return MillisecondsOf([&] {
            proj_trans_generic(Operation, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                               nullptr, 0, 0, nullptr, 0, 0);
        });
    };
    struct TCase {
        const char* Measure;
        const char* Class;
        bool Cold;
        const char* Peer;
    };
    const TCase cases[] = {
        {"project: globe, first render (Mpoints/s)", "TSphericalPrj", true, "+proj=ortho +R=6371000 +lat_0=20 +lon_0=10"},
        {"project: globe, repaint (Mpoints/s)", "TSphericalPrj", false, "+proj=ortho +R=6371000 +lat_0=20 +lon_0=10"},
        {"project: Mercator, first render (Mpoints/s)", "TMercatorPrj", true, "+proj=merc +R=6371000"},
        {"project: Mercator, repaint (Mpoints/s)", "TMercatorPrj", false, "+proj=merc +R=6371000"},
    };
    int64_t checksum = 0;
    for (const TCase& c : cases) {
        projection.SetProjectionClass(c.Class);
        projection.SetScaleFactor(0);
        projection.SetXRotation(20);
        projection.SetYRotation(-10);
        PJ* operation = proj_create(context, c.Peer);
        if (!operation) return 2;
        checksum += projectAll(false);  // the cache warm for the repaint case
        std::vector<double> ours, peer;
        for (int run = 0; run < Runs; ++run) {
            ours.push_back(points / 1000 / MillisecondsOf([&] { checksum += projectAll(c.Cold); }));
            peer.push_back(points / 1000 / projTime(operation));
        }
        proj_destroy(operation);
        Row(c.Measure, Median(ours), Median(peer), "Mpoints/s");
    }
    proj_context_destroy(context);
    return checksum == 0;
}

int Render(const std::string& File, const std::string& Mode, bool WithMetaData)
{
    std::unique_ptr<TEarth5> view;
    double renderMs = 0;
    QImage picture(1920, 1080, QImage::Format_RGB32);
    const double openMs = MillisecondsOf([&] {
        view = MakeView(1920, 1080, "TMercatorPrj");
        view->SetSaveMetaDataLocation(WithMetaData ? smdWithDataFile : smdDiscard);
        std::unique_ptr<TEarthPresenter> presenter;
        if (Mode == "lines") {
            auto lines = std::make_unique<TPolylinePresenter>(view.get(), 1);
            lines->PolyPen().SetPen(RGBColor(40, 90, 160), psSolid, TEarthUnitTypes::Pixel, 1);
            presenter = std::move(lines);
        } else {
            auto polygons = std::make_unique<TPolygonPresenter>(view.get(), 1);
            polygons->PolyBrush().SetBrush(RGBColor(236, 226, 198), bsSolid);
            polygons->PolyPen().SetPen(RGBColor(120, 110, 90), psSolid, TEarthUnitTypes::Pixel, 1);
            presenter = std::move(polygons);
        }
        TEarthLayer* layer = AddMapLayer(*view, QString::fromStdString(File), std::move(presenter));
        if (!layer) std::exit(2);
        layer->SetShowTitles(false);
        renderMs = MillisecondsOf([&] { view->RenderToCanvas(&picture, TRect{0, 0, 1920, 1080}, true); });
    });
    std::printf("%.3f %.3f %ld\n", openMs, renderMs, AnonymousKB());
    if (const char* keep = std::getenv("TUVO_BENCH_PICTURE")) picture.save(keep);
    return 0;
}

int Pan(const std::string& Folder, int Runs)
{
    auto view = MakeView(1920, 1080, "TSphericalPrj");
    AddWorldMap(*view, QString::fromStdString(Folder));
    QImage picture(1920, 1080, QImage::Format_RGB32);
    view->RenderToCanvas(&picture, TRect{0, 0, 1920, 1080}, true);  // every object loaded
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const TPoint origin = view->Projection().GetXYOrigin();
        view->Projection().SetXYOrigin(TPoint{origin.x + (run % 2 ? -10 : 10), origin.y});
        times.push_back(MillisecondsOf([&] { view->RenderToCanvas(&picture, TRect{0, 0, 1920, 1080}, true); }));
    }
    Row("pan: repaint after 10 px, bundled world, globe (ms; peer = goal)", Median(times), 16, "ms");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The read's sides run before any application object exists.
        if (args.size() == 4 && args[0] == "read-side") return ReadSide(args[1], args[2], std::stoi(args[3]));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        if (args.size() == 3 && args[0] == "read") return Read(args[1], std::stoi(args[2]));
        if (args.size() == 3 && args[0] == "project") return Project(args[1], std::stoi(args[2]));
        if (args.size() >= 3 && args[0] == "render") return Render(args[1], args[2], args.size() > 3 && args[3] == "md");
        if (args.size() == 3 && args[0] == "pan") return Pan(args[1], std::stoi(args[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compare_peers: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: compare_peers read|project FILE RUNS | read-side ours|ours-md|shapelib FILE REPEATS | "
                         "render FILE polygons|lines [md] | pan FOLDER RUNS\n");
    return 2;
}
