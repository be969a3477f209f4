#include <gtest/gtest.h>

#include "app/Earth5.h"
#include "persistence/EarthStream.h"

namespace {

TEST(LayerStreamVersion, ANewViewReadsRecordsInTheCurrentLayoutAgain)
{
    SetEarthStreamVersion(0x0300);  // left behind by reading an old layer file
    TEarth5 view;
    EXPECT_EQ(EarthStreamVersion(), LYR_VERSION_CURRENT);
}

}  // namespace
