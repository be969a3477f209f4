/*
 * Binds the published-property tables of TEarthSHPReader and TEarthMIFReader to their class info.
 */
#include "readers/ReaderProperties.h"

#include "readers/EarthMIFReader.h"
#include "readers/EarthSHPReader.h"

void RegisterReaderProperties()
{
    RegisterPublishedProperties(TEarthSHPReader::ClassInfoData, EarthSHPReaderProperties);
    RegisterPublishedProperties(TEarthMIFReader::ClassInfoData, EarthMIFReaderProperties);
}
