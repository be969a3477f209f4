/*
 * Registers the writer base class under TEarthRoot with a null creation function.
 */
#include "model/EarthFileWriter.h"

EARTH_CLASS_DEFINE(TEarthFileWriter, TEarthRoot, nullptr)
