#pragma once
// Importing an ArcInfo export file into a new layer of a view, once: arcs become polylines, or polygons
// when the file has a polygon section; text annotations become titled points. Projected files in metres or
// feet are turned back into longitude and latitude (Lambert conformal conic and south polar stereographic).
// Plain and compressed ("EXP  1") files, single- and double-precision sections.
#include <cstdint>
#include <functional>
#include <string>

class TEarthViewOwner;

struct TE00ImportOptions {
    bool Arcs = true;  // arcs, or the polygons made of them
    bool Text = true;  // text annotations
};

// Asked once the layer exists; answers false to cancel, which leaves the new layer empty.
using TE00ImportAsk = std::function<bool(TE00ImportOptions& Options)>;

// Answers the index of the new layer in the view's layer store. Progress goes to the view. An error ends
// the import with what was read so far in the layer, reports "E00 Import Finished" and then travels to the
// caller.
int32_t ImportE00(TEarthViewOwner& View, const std::string& FileName, const TE00ImportAsk& Ask = {});
