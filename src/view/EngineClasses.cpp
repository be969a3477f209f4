// Every persistent class of the engine with its published properties, registered before the first look-up
// by name, so that files and property values can name any class whether or not an instance of it was made yet.
#include "foundation/EarthRoot.h"
#include "model/BitmapObject.h"
#include "model/EarthBrush.h"
#include "model/EarthFileReader.h"
#include "model/EarthFileWriter.h"
#include "model/EarthFont.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "model/ModelProperties.h"
#include "model/PointStore.h"
#include "persistence/EarthLYRReader.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/EarthStream.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PolygonThematicPresenter.h"
#include "presenters/PresenterProperties.h"
#include "presenters/ShapeFigures.h"
#include "projection/AlbersEqualAreaConicPrj.h"
#include "projection/AzimuthalEquidistantPrj.h"
#include "projection/BonnePrj.h"
#include "projection/CylEqualAreaPrj.h"
#include "projection/EarthProjection.h"
#include "projection/EquidistantPrj.h"
#include "projection/MercatorPrj.h"
#include "projection/ProjectionProperties.h"
#include "projection/SinusoidalPrj.h"
#include "projection/SphericalPrj.h"
#include "projection/TestCartesianPrj.h"
#include "raster/ADRGMapObject.h"
#include "raster/DTED1MapObject.h"
#include "raster/GDALMapObject.h"
#include "raster/OrvantaMapObject.h"
#include "raster/RasterProperties.h"
#include "raster/TextureData.h"
#include "readers/EarthMIFReader.h"
#include "readers/EarthOGRReader.h"
#include "readers/EarthOGRWriter.h"
#include "readers/EarthSHPReader.h"
#include "readers/EarthTextReader.h"
#include "readers/ReaderProperties.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"
#include "view/PlatformGraphics.h"
#include "view/ViewProperties.h"

// Runs in two phases in a fixed order: one RegisterEarthClasses call with every class record, then
// six calls that register published property tables area by area. By the time any of those six
// runs, every class listed here is already known by name.
void RegisterEngineClasses()
{
    // Each entry is the address of a class's static ClassInfoData, and the brace list hands the
    // whole set over in a single call; the comment lines inside only group the entries by area.
    // The list also carries TPlatformPen, TPlatformBrush and TPlatformFont, which the scale bar
    // and the pen-and-brush options publish as nested Font, Pen and Brush objects rather than as
    // plain values. It carries TTestCartesianPrj too, so that projection can be named in a file
    // like any other.
    RegisterEarthClasses({
        // projection
        &TEarthProjection::ClassInfoData, &TSphericalPrj::ClassInfoData, &TCartesianPrj::ClassInfoData,
        &TMercatorPrj::ClassInfoData, &TTestCartesianPrj::ClassInfoData, &TAzimuthal2EquidistantPrj::ClassInfoData,
        &TAzimuthalEquidistantPrj::ClassInfoData, &TEquidistantPrj::ClassInfoData, &TCylEqualAreaPrj::ClassInfoData,
        &TBehrmannCylEqualAreaPrj::ClassInfoData, &TPetersPrj::ClassInfoData, &TAlbersEqualAreaConicPrj::ClassInfoData,
        &TBonnePrj::ClassInfoData, &TSinusoidalPrj::ClassInfoData,
        // geometry, objects, stores and layers
        &TPointStore::ClassInfoData, &TGroupsStore::ClassInfoData, &TGeoDataObject::ClassInfoData,
        &TPictureObject::ClassInfoData, &TBitmapObject::ClassInfoData, &TCustomMapObject::ClassInfoData,
        &TADRGMapObject::ClassInfoData, &TADRIMapObject::ClassInfoData, &TDTED1MapObject::ClassInfoData,
        &TOrvantaMapObject::ClassInfoData, &TGDALMapObject::ClassInfoData, &TEarthFileReader::ClassInfoData, &TEarthFileWriter::ClassInfoData,
        &TEarthLayer::ClassInfoData, &TEarthLayerStore::ClassInfoData,
        // drawing attributes and presenters
        &TEarthPen::ClassInfoData, &TEarthBrush::ClassInfoData, &TEarthFont::ClassInfoData,
        &TPointPresenter::ClassInfoData, &TPolygonPresenter::ClassInfoData, &TPolylinePresenter::ClassInfoData,
        &TEarthPresenterStore::ClassInfoData, &TDotPresenter::ClassInfoData, &TCirclePresenter::ClassInfoData,
        &TOvalPresenter::ClassInfoData, &TSquarePresenter::ClassInfoData, &TRectPresenter::ClassInfoData,
        &TRoundSquarePresenter::ClassInfoData, &TRoundRectPresenter::ClassInfoData, &TDiamondPresenter::ClassInfoData,
        &TExagonPresenter::ClassInfoData, &TTriangleUpPresenter::ClassInfoData, &TTriangleDownPresenter::ClassInfoData,
        &TTriangleRightPresenter::ClassInfoData, &TTriangleLeftPresenter::ClassInfoData,
        &TPolygonThematicPresenter::ClassInfoData, &TThematicBreak::ClassInfoData, &TImagePresenter::ClassInfoData,
        // binary streams, layer files and text files
        &TEarthStreamReader::ClassInfoData, &TEarthStreamWriter::ClassInfoData, &TEarthLYRReader::ClassInfoData, &TEarthSHPReader::ClassInfoData,
        &TEarthMIFReader::ClassInfoData, &TEarthOGRReader::ClassInfoData,
        &TEarthLYRWriter::ClassInfoData, &TEarthOGRWriter::ClassInfoData, &TEarthTextReader::ClassInfoData,
        // pictures and the view's decorations
        &TTextureData::ClassInfoData, &TEarthGrid::ClassInfoData, &TEarthScaleShower::ClassInfoData,
        &TEarthTransparent::ClassInfoData, &TSelectedOjectOptions::ClassInfoData, &TPlatformPen::ClassInfoData,
        &TPlatformBrush::ClassInfoData, &TPlatformFont::ClassInfoData,
    });
    // From here on property tables are registered, one area per call. The class registration above
    // has already finished, so any class a table refers to is known by then.
    RegisterProjectionProperties();
    RegisterModelProperties();
    RegisterPresenterProperties();
    RegisterReaderProperties();
    RegisterRasterProperties();
    // The view's tables come last of the six, after projections, model, presenters, readers and
    // rasters.
    RegisterViewProperties();
}
