#pragma once
// Map files written into a folder of their own and read by map objects of a test view's layer; the
// messages the readers show are recorded.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/MessageService.h"
#include "model/EarthLayer.h"
#include "raster/CustomMapObject.h"
#include "support/ModelTestView.h"
#include "support/RasterFixtures.h"

inline int32_t Deg(double Degrees) { return static_cast<int32_t>(std::lround(Degrees * EU_PER_DEGREE)); }

class MapObjectTest : public ::testing::Test {
protected:
    MapObjectTest() : layer(view.LayerStore()->NewLayer()), store(layer->ObjectStore())
    {
        previousHandler = SetMessageHandler([this](const std::string& Text) { messages.push_back(Text); });
    }
    ~MapObjectTest() override { SetMessageHandler(previousHandler); }

    std::string Write(const std::string& Name, const std::string& Bytes)
    {
        const std::string path = dir.filePath(QString::fromStdString(Name)).toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Bytes;
        return path;
    }
    // A new map object of class T in the layer, reading Bytes from a file named Name.
    template <class T>
    T& Load(const std::string& Bytes, const std::string& Name = "map.img")
    {
        auto* object = new T(&store);
        object->SetMapFilename(Write(Name, Bytes));
        return *object;
    }
    // The colour index at column X of picture row Row counted from the bottom.
    static int Index(const TCustomMapObject& Map, int32_t X, int32_t Row) { return Map.TextureData().ScanLine(Row)[X]; }

    QTemporaryDir dir;
    TModelTestView view;
    TEarthLayer* layer;
    TEarthObjectStore& store;
    std::vector<std::string> messages;
    TMessageHandler previousHandler;
};

// Reads through a buffer that fails every read once the reader has asked for more positions than a sound
// reader of the file could need: a loop that does not move forward ends here instead of hanging.
class TBoundedBuffer : public std::stringbuf {
public:
    TBoundedBuffer(const std::string& Bytes, int Limit) : std::stringbuf(Bytes), FLeft(Limit) {}
    bool Exhausted() const { return FLeft < 0; }

protected:
    pos_type seekpos(pos_type Position, std::ios_base::openmode Mode) override
    {
        if (--FLeft < 0) return pos_type(off_type(-1));
        return std::stringbuf::seekpos(Position, Mode);
    }

private:
    int FLeft;
};
