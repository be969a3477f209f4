#pragma once
// tuvo render --thematic COLUMN:BREAKS: a choropleth of a shapefile layer by a numeric column of its table.
#include <ostream>
#include <string>
#include <vector>

class TEarthLayer;

struct TThematicOption {
    std::string Column;          // a column number or name
    std::vector<double> Breaks;  // inclusive upper bounds, in the order given
};

// COLUMN:BREAKS with BREAKS a comma-separated list of numbers; TUsageError otherwise.
TThematicOption ParseThematicOption(const std::string& Text);

// Sets every object's value from the column (a field that is not a number gives no value) and draws the
// layer's objects through a thematic presenter whose breaks take a ramp of colours from light yellow to dark
// red. Writes the legend to Legend: one line per break and one for no data, each with its colour and its count of objects.
// TUsageError when the layer is not a shapefile with a table or the column does not exist.
void MakeThematicLayer(TEarthLayer& Layer, const std::string& FileName, const TThematicOption& Option,
                       std::ostream& Legend);
