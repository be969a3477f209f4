#pragma once
// Setting a projection's published properties by name, from text (command line, later the property
// inspector). Names are matched without regard to case; numbers use "." as decimal separator;
// enumerations take their enumerator names; Booleans take T/F or True/False.
#include <string_view>

class TEarthProjection;

// EEarthException "Unknown property NAME" or "Invalid value TEXT for NAME"; nothing changes then.
void SetPropertyByName(TEarthProjection& Projection, std::string_view Name, std::string_view Text);
