#pragma once
// One point chain in a layer file: a count, then the points in full, on whole minutes, or as differences
// to the point before, as the chain's flags (ORF_CHAIN_BITS) say.
#include <cstdint>

class TEarthStreamReader;
class TEarthStreamWriter;
class TPointStore;

// The flags the chain is best written with. Drops every point from index 2 on that equals the point
// after it, and records the coding in the chain's own flags. Heights that are not whole minutes keep the
// chain off the minute grid, so that they survive.
uint16_t ChainRecordFlags(TPointStore& Chain);
void WriteChainRecord(TEarthStreamWriter& Writer, const TPointStore& Chain, uint16_t Flags);
// Refuses a count that the bytes left cannot hold.
void ReadChainRecord(TEarthStreamReader& Reader, TPointStore& Chain, uint16_t Flags);
