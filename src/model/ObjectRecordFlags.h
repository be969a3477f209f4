#pragma once
// The bits of an object's layer-file flag word. The four chain bits also make up the flag word that
// precedes every further chain of an object.
#include <cstdint>

constexpr uint16_t ORF_TITLE = 0x0001;
constexpr uint16_t ORF_ID = 0x0002;
constexpr uint16_t ORF_HEIGHTS = 0x0004;     // the chain has heights
constexpr uint16_t ORF_COMPACT = 0x0008;     // the chain is on whole minutes
constexpr uint16_t ORF_DELTA = 0x0010;       // the chain is delta-coded
constexpr uint16_t ORF_LOCATION = 0x0020;    // no chains: a single location point follows
constexpr uint16_t ORF_LONG_COUNT = 0x0040;  // the chain's count is 32 bits
constexpr uint16_t ORF_ZOOM = 0x0080;
constexpr uint16_t ORF_CLOSED = 0x0100;
constexpr uint16_t ORF_CHAINS = 0x0400;  // a chain count follows
constexpr uint16_t ORF_GUID = 0x0800;

constexpr uint16_t ORF_CHAIN_BITS = ORF_HEIGHTS | ORF_COMPACT | ORF_DELTA | ORF_LONG_COUNT;
