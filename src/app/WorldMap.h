#pragma once
// The bundled world map: countries filled and titled, the coastline, and the places from about a continent on.
#include <QString>
#include <memory>

class TEarth5;
class TEarthLayer;
class TEarthPresenter;

// The folder of the bundled map: "data" beside the program or one level up (the source tree of a build);
// empty when there is none.
QString BundledDataFolder();

// Opens one shapefile of the map titled by its NAME column and draws all its objects with Presenter; null
// when the file is missing.
TEarthLayer* AddMapLayer(TEarth5& View, const QString& File, std::unique_ptr<TEarthPresenter> Presenter);

// The countries, the coastline and the places of Folder (which ends in a slash) as layers of View.
void AddWorldMap(TEarth5& View, const QString& Folder);
