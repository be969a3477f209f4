/*
 * Writes a layer to a layer file and, through SaveLayerAsLYR, can switch the layer over to reading
 * its objects back from that file. WriteLayerFile first clones every presenter the layer's objects
 * refer to, each presenter ID once, and lists the objects by index. It then writes the whole file
 * in one SaveFileSafely call. The file holds the version, the layer's MER, presenter groups,
 * object groups and a closing zero count. Both kinds of group are written by GroupByClass, so
 * records of one class sit together whatever the store's order.
 */
#include "persistence/EarthLYRWriter.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "model/EarthLayer.h"
#include "model/EarthObjectStore.h"
#include "persistence/EarthLYRReader.h"
#include "persistence/EarthStream.h"
#include "persistence/SafeFileSave.h"
#include "presenters/EarthPresenter.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthLYRWriter, TEarthFileWriter, nullptr)

namespace {

// Items grouped by class, classes in the order of their first item, items in their own order.
template <class Item>
std::vector<std::pair<const TEarthClassInfo*, std::vector<Item>>> GroupByClass(
    const std::vector<std::pair<const TEarthClassInfo*, Item>>& Items)
{
    // Groups are found by a linear search over those made so far. For example, (A,1),(B,2),(A,3)
    // gives A:[1,3] then B:[2].
    std::vector<std::pair<const TEarthClassInfo*, std::vector<Item>>> groups;
    for (const auto& item : Items) {
        const TEarthClassInfo* info = item.first;
        auto group = std::find_if(groups.begin(), groups.end(), [info](const auto& g) { return g.first == info; });
        if (group == groups.end()) group = groups.insert(groups.end(), {info, {}});
        group->second.push_back(item.second);
    }
    return groups;
}

}  // namespace

bool TEarthLYRWriter::WriteLayerFile(const std::string& FileName)
{
    TEarthLayer& layer = *Layer();
    TEarthObjectStore& store = layer.ObjectStore();
    TEarthViewOwner& view = layer.View();
    const int32_t count = store.Count();

    // Clones, so that what is written cannot change or go while objects load.
    std::vector<std::unique_ptr<TEarthPresenter>> presenters;
    std::vector<std::pair<const TEarthClassInfo*, TEarthPresenter*>> presenterItems;
    std::vector<std::pair<const TEarthClassInfo*, int32_t>> objectItems;
    // Objects often share a presenter ID; an ID already in the set skips the lookup, so each
    // presenter is cloned and written once.
    std::set<int32_t> looked;
    for (int32_t i = 0; i < count; ++i) {
        objectItems.emplace_back(store.GetObject(i)->ClassInfo(), i);
        const int32_t id = store.GetObjectPresenterID(i);
        if (!looked.insert(id).second) continue;
        // An ID the layer cannot resolve is left out of the file; its objects are still written.
        if (const TEarthPresenter* found = layer.FindPresenter(id)) {
            presenters.push_back(found->Clone(&view));
            presenterItems.emplace_back(found->ClassInfo(), presenters.back().get());
        }
    }

    SaveFileSafely(FileName, [&](std::ostream& Stream) {
        TEarthStreamWriter writer(Stream);
        writer.OnWarning = OnWarning ? OnWarning : [&view](const std::string& Warning) { view.Progress(pmMessage, Warning); };
        // The layout is a 16-bit version, the layer's rectangle, the presenter groups, then the
        // object groups. Each group is a count, a class name and that many records.
        writer.WriteSmallInt(static_cast<int16_t>(LYR_VERSION_CURRENT));
        writer.WriteRect(layer.GetMER());
        for (const auto& [info, group] : GroupByClass(presenterItems)) {
            writer.WriteInteger(static_cast<int32_t>(group.size()));
            writer.WriteShortString(info->Name);
            for (const TEarthPresenter* p : group) p->SaveToStream(writer);
        }
        // Objects leave store order here: object i lands inside its class's group, at the place of
        // its class's first object.
        for (const auto& [info, group] : GroupByClass(objectItems)) {
            writer.WriteInteger(static_cast<int32_t>(group.size()));
            writer.WriteShortString(info->Name);
            for (int32_t i : group) {
                TEarthObject* object = store.GetObject(i);
                TEarthObjectHold hold(object);
                object->SaveToStream(writer);
            }
        }
        // A group count of 0 marks the end of the groups.
        writer.WriteInteger(0);
    });
    return true;
}

bool SaveLayerAsLYR(TEarthLayer& Layer, const std::string& FileName)
{
    TEarthLYRWriter writer(&Layer);
    // The result is not looked at because WriteLayerFile answers true or raises. On a raise,
    // neither the store swap nor MarkUnchanged happens.
    writer.WriteLayerFile(FileName);
    // A layer whose store already reads a layer file keeps that store; any other store is replaced
    // by a reader of the file just written.
    if (!dynamic_cast<TEarthLYRReader*>(&Layer.ObjectStore())) {
        auto* store = new TEarthLYRReader(&Layer.View());
        Layer.SetObjectStore(store);
        store->SetFileName(FileName);
        store->Activate();
    }
    Layer.MarkUnchanged();
    return true;
}
