#pragma once
// GDAL is loaded the first time a file needs it, never at start: linked, its hundred or so libraries
// would cost every run of the program memory and time, also when nothing it reads is opened. Its
// headers only declare what is looked up here; every call goes through GDAL().
#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <gdalwarper.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

// Every GDAL function the engine calls. (wkbFlatten and CPLFree are macros for OGR_GT_Flatten and VSIFree.)
#define TUVO_GDAL_FUNCTIONS(X) \
    X(CPLErrorReset) \
    X(CPLGetLastErrorMsg) \
    X(CPLGetLastErrorType) \
    X(CPLPopErrorHandler) \
    X(CPLPushErrorHandler) \
    X(CPLQuietErrorHandler) \
    X(CSLDestroy) \
    X(CSLTokenizeString2) \
    X(VSIFree) \
    X(GDALAllRegister) \
    X(GDALAutoCreateWarpedVRTEx) \
    X(GDALClose) \
    X(GDALComputeRasterMinMax) \
    X(GDALCreate) \
    X(GDALCreateWarpOptions) \
    X(GDALDatasetCreateLayer) \
    X(GDALDatasetExecuteSQL) \
    X(GDALDatasetGetLayer) \
    X(GDALDatasetGetLayerByName) \
    X(GDALDatasetGetLayerCount) \
    X(GDALDatasetReleaseResultSet) \
    X(GDALDestroyWarpOptions) \
    X(GDALGetCacheMax64) \
    X(GDALGetColorEntryAsRGB) \
    X(GDALGetColorEntryCount) \
    X(GDALGetDriver) \
    X(GDALGetDriverByName) \
    X(GDALGetDriverCount) \
    X(GDALGetGCPCount) \
    X(GDALGetGCPProjection) \
    X(GDALGetGeoTransform) \
    X(GDALGetMaskBand) \
    X(GDALGetMaskFlags) \
    X(GDALGetMetadataItem) \
    X(GDALGetProjectionRef) \
    X(GDALGetRasterBand) \
    X(GDALGetRasterColorInterpretation) \
    X(GDALGetRasterColorTable) \
    X(GDALGetRasterCount) \
    X(GDALGetRasterDataType) \
    X(GDALGetRasterXSize) \
    X(GDALGetRasterYSize) \
    X(GDALIdentifyDriverEx) \
    X(GDALOpenEx) \
    X(GDALRasterIOEx) \
    X(GDALSetCacheMax64) \
    X(OCTDestroyCoordinateTransformation) \
    X(OCTNewCoordinateTransformation) \
    X(OCTTransformEx) \
    X(OGR_FD_GetFieldCount) \
    X(OGR_FD_GetFieldDefn) \
    X(OGR_FD_GetFieldIndex) \
    X(OGR_FD_GetGeomFieldCount) \
    X(OGR_F_Create) \
    X(OGR_F_Destroy) \
    X(OGR_F_GetFID) \
    X(OGR_F_GetFieldAsString) \
    X(OGR_F_GetGeometryRef) \
    X(OGR_F_IsFieldSetAndNotNull) \
    X(OGR_F_SetFieldString) \
    X(OGR_F_SetGeometryDirectly) \
    X(OGR_Fld_Create) \
    X(OGR_Fld_Destroy) \
    X(OGR_Fld_GetNameRef) \
    X(OGR_Fld_GetType) \
    X(OGR_GT_Flatten) \
    X(OGR_G_AddGeometryDirectly) \
    X(OGR_G_CreateGeometry) \
    X(OGR_G_DestroyGeometry) \
    X(OGR_G_GetGeometryCount) \
    X(OGR_G_GetGeometryRef) \
    X(OGR_G_GetGeometryType) \
    X(OGR_G_GetLinearGeometry) \
    X(OGR_G_GetPointCount) \
    X(OGR_G_GetPoints) \
    X(OGR_G_GetX) \
    X(OGR_G_GetY) \
    X(OGR_G_GetZ) \
    X(OGR_G_HasCurveGeometry) \
    X(OGR_G_Is3D) \
    X(OGR_G_IsEmpty) \
    X(OGR_G_Set3D) \
    X(OGR_G_SetPoint) \
    X(OGR_G_SetPointCount) \
    X(OGR_G_SetPoint_2D) \
    X(OGR_L_CommitTransaction) \
    X(OGR_L_CreateFeature) \
    X(OGR_L_CreateField) \
    X(OGR_L_GetFeature) \
    X(OGR_L_GetFeatureCount) \
    X(OGR_L_GetLayerDefn) \
    X(OGR_L_GetName) \
    X(OGR_L_GetNextFeature) \
    X(OGR_L_GetSpatialRef) \
    X(OGR_L_ResetReading) \
    X(OGR_L_SetIgnoredFields) \
    X(OGR_L_StartTransaction) \
    X(OGR_L_TestCapability) \
    X(OSRClone) \
    X(OSRDestroySpatialReference) \
    X(OSRExportToWkt) \
    X(OSRGetAuthorityCode) \
    X(OSRGetAuthorityName) \
    X(OSRGetProjParm) \
    X(OSRImportFromEPSG) \
    X(OSRImportFromESRI) \
    X(OSRImportFromMICoordSys) \
    X(OSRIsGeographic) \
    X(OSRIsProjected) \
    X(OSRIsSameEx) \
    X(OSRIsSameGeogCS) \
    X(OSRNewSpatialReference) \
    X(OSRRelease) \
    X(OSRSetAxisMappingStrategy) \
    X(OSRSetWellKnownGeogCS)

struct TGDALApi {
#define TUVO_GDAL_POINTER(Name) decltype(&::Name) Name;
    TUVO_GDAL_FUNCTIONS(TUVO_GDAL_POINTER)
#undef TUVO_GDAL_POINTER
};

// The library's file name as the loader finds it.
extern const char* const GDAL_LIBRARY;

// The library's functions, loaded on the first call (by one thread, the others waiting). An EEarthException
// naming the library and the loader's reason when it or one of them cannot be loaded; the next call tries again.
const TGDALApi& GDAL();
