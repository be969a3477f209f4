/*
 * Reads a layer file through a memory-mapped stream. The file holds a version word and a
 * rectangle, then groups, each headed by a count and a class name, ending at a zero count.
 * ReadHeader reads the presenter groups into Presenters() at once and stops at the first object
 * group. IndexObject then walks the object groups one record at a time, keeping FGroupClass and
 * FGroupLeft between calls, and LoadObject later seeks to a recorded offset. The index may instead
 * come from a meta-data file, which is checked against the layer's length, group heads and
 * terminator before it is used.
 */
#include "persistence/EarthLYRReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"
#include "persistence/EarthStream.h"
#include "persistence/MemoryReadStream.h"
#include "persistence/SafeFileSave.h"
#include "presenters/EarthPresenterStore.h"
#include "readers/MemoryMapStream.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthLYRReader, TEarthFileReader, CreateStoreForLayer<TEarthLYRReader>)

namespace {

namespace fs = std::filesystem;

// Version word and rectangle.
constexpr int64_t HEADER_SIZE = 2 + 16;
// The smallest presenter record: number, title offset, name, alignment, font.
constexpr int64_t MIN_PRESENTER_RECORD = 4 + 4 + 1 + 1 + 11;
// The smallest object record: flag word and presenter number.
constexpr int64_t MIN_OBJECT_RECORD = 4;
// Class index and offset.
constexpr int64_t INDEX_ENTRY = 1 + 4;
// A class index is one byte.
constexpr size_t MAX_CLASSES = 256;

// The version in upper-case hex for the error text, e.g. 0x1A2 becomes "1A2".
std::string HexVersion(uint16_t Version)
{
    std::ostringstream text;
    text << std::uppercase << std::hex << Version;
    return text.str();
}

// An object group needs a class descended from TEarthObject that has a Create function; classes
// without one are refused.
bool IsObjectClass(const TEarthClassInfo* Info) { return Info->InheritsFrom(&TEarthObject::ClassInfoData) && Info->Create; }

}  // namespace

TEarthLYRReader::TEarthLYRReader(TEarthViewOwner* View) : TEarthFileReader(View) {}

TEarthLYRReader::~TEarthLYRReader()
{
    // Closed here, while this class's part still exists.
    SetActive(false);
}

bool TEarthLYRReader::Open()
{
    return OpenDataFile(
        [this](const std::string& Name) {
            // The mapped stream stays in FReader after opening, since LoadObject seeks back into
            // it for every object.
            FReader = std::make_unique<TEarthStreamReader>(std::make_unique<TMemoryMapStream>(Name), Name);
            LoadOrBuildIndex(FReader->Stream());
        },
        [this] { Release(); });
}

bool TEarthLYRReader::Close()
{
    Release();
    return TEarthFileReader::Close();
}

void TEarthLYRReader::Release()
{
    SetCount(0);
    FIndex.clear();
    // shrink_to_fit also gives back the index's capacity, not only its entries.
    FIndex.shrink_to_fit();
    FClasses.clear();
    Presenters().Clear();
    FReader.reset();
    FIndexFromMetaData = false;
    FEnded = false;
    FGroupLeft = 0;
}

int32_t TEarthLYRReader::ReadGroupHead(const TEarthClassInfo*& Class)
{
    TEarthStreamReader& r = *FReader;
    const int64_t at = r.Position();
    // Fewer than four bytes left counts as the end, the same as a zero count.
    if (r.Remaining() < 4) return 0;  // the data ends without a terminator
    const int32_t count = r.ReadInteger();
    if (count == 0) return 0;
    if (count < 0) r.Fail("bad group count " + std::to_string(count), at);
    Class = FindEarthClass(r.ReadText());
    return count;
}

bool TEarthLYRReader::ReadHeader(std::istream&)
{
    TEarthStreamReader& r = *FReader;
    r.Seek(0);
    const uint16_t version = r.ReadWord();
    // Versions below LYR_VERSION_OLDEST are refused; any other version becomes the stream version
    // the records are read with.
    if (version < LYR_VERSION_OLDEST)
        throw EEarthException("Invalid File Version " + HexVersion(version) + " in " + FileName());
    SetEarthStreamVersion(version);
    // Reading the header starts a fresh index, so all of the walk state is reset here.
    FIndex.clear();
    FClasses.clear();
    FGroupLeft = 0;
    FEnded = false;
    r.ClearPastEnd();
    r.ReadRect();
    // The past-end flag was cleared before the rectangle, so a file too short for the header fails
    // here, reported at offset 0.
    if (r.PastEnd()) r.Fail("header cut off by the end of the file", 0);
    for (;;) {
        const int64_t at = r.Position();
        const TEarthClassInfo* info = nullptr;
        // Presenter groups come first. The first object group ends this loop and is rewound to its
        // head, so IndexObject reads that head again.
        const int32_t count = ReadGroupHead(info);
        // A terminator before any object group: the layer holds presenters only, and IndexObject
        // will answer false.
        if (count == 0) {
            FEnded = true;
            break;
        }
        if (IsObjectClass(info)) {
            r.Seek(at);
            break;
        }
        if (!info->InheritsFrom(&TEarthPresenter::ClassInfoData) || !info->Create)
            r.Fail(std::string("class ") + info->Name + " is neither a presenter nor an object class", at);
        r.CheckCount(count, MIN_PRESENTER_RECORD, "presenter count", at);
        for (int32_t i = 0; i < count; ++i) {
            // Each presenter is held by a unique_ptr until Add, so a record that throws while
            // loading frees it.
            std::unique_ptr<TEarthPresenter> presenter(static_cast<TEarthPresenter*>(info->Create(&Presenters())));
            const int64_t recordAt = r.Position();
            presenter->LoadFromStream(r);
            // A record cut short shows only in the past-end flag after loading, and is reported at
            // the record's start.
            if (r.PastEnd()) r.Fail(std::string(info->Name) + " record cut off by the end of the file", recordAt);
            Presenters().Add(std::move(presenter));
        }
    }
    return true;
}

uint8_t TEarthLYRReader::ClassIndex(const TEarthClassInfo* Class)
{
    // A linear search. Each new class gets the next index in order of first appearance, so classes
    // A, B, A give 0, 1, 0.
    for (size_t i = 0; i < FClasses.size(); ++i)
        if (FClasses[i] == Class) return static_cast<uint8_t>(i);
    FClasses.push_back(Class);  // at most the registered object classes, far below MAX_CLASSES
    return static_cast<uint8_t>(FClasses.size() - 1);
}

bool TEarthLYRReader::IndexObject(std::istream&, int32_t Index)
{
    TEarthStreamReader& r = *FReader;
    // After the terminator, every further call answers false.
    if (FEnded) return false;
    // At the start of each group its head is read, and the group's class and count become the
    // state for the records that follow.
    if (FGroupLeft == 0) {
        const int64_t at = r.Position();
        const TEarthClassInfo* info = nullptr;
        const int32_t count = ReadGroupHead(info);
        if (count == 0) {
            FEnded = true;
            return false;
        }
        if (!IsObjectClass(info)) r.Fail(std::string("class ") + info->Name + " is not an object class", at);
        r.CheckCount(count, MIN_OBJECT_RECORD, "object count", at);
        FGroupClass = ClassIndex(info);
        FGroupLeft = count;
    }
    // Indexes must be asked for in order 0, 1, 2 and so on, since each entry is the next record in
    // the file.
    if (static_cast<size_t>(Index) != FIndex.size()) throw EEarthException("TEarthLYRReader: index out of order");
    FIndex.push_back(TIndexEntry{FGroupClass, r.Position()});
    --FGroupLeft;
    return true;
}

std::unique_ptr<TEarthObject> TEarthLYRReader::LoadObject(int32_t i, bool)
{
    // Valid only once the index holds the entry; e.g. i equal to the index size throws.
    if (!FReader || i < 0 || static_cast<size_t>(i) >= FIndex.size())
        throw EEarthException("TEarthLYRReader.LoadObject: Invalid Index " + std::to_string(i));
    const TIndexEntry& entry = FIndex[static_cast<size_t>(i)];
    // Seeking and clearing the flag make each load independent of whatever was read before.
    FReader->Seek(entry.Offset);
    FReader->ClearPastEnd();
    std::unique_ptr<TEarthObject> object(static_cast<TEarthObject*>(FClasses[entry.ClassIndex]->Create(this)));
    object->LoadFromStream(*FReader);
    if (FReader->PastEnd())
        FReader->Fail(std::string(FClasses[entry.ClassIndex]->Name) + " record cut off by the end of the file", entry.Offset);
    return object;
}

// ---------------------------------------------------------------------------------------------
// The meta-data file

void TEarthLYRReader::SaveMetaData()
{
    const std::string name = MetaDataFileName(FileName());
    // With no meta-data name or no open file, nothing is saved.
    if (name.empty() || !FReader) return;
    // Offsets are 32 bits in the meta-data file.
    if (!FIndex.empty() && FIndex.back().Offset > INT32_MAX) return;
    try {
        // The layout is the version word, the block from WriteMetaDataBlock, the class names, then
        // one class byte and one 32-bit offset per entry, the order ReadMetaDataFile reads back.
        SaveFileSafely(name, [&](std::ostream& Stream) {
            TEarthStreamWriter writer(Stream);
            writer.WriteWord(META_DATA_VERSION);
            WriteMetaDataBlock(writer);
            writer.WriteInteger(static_cast<int32_t>(FClasses.size()));
            for (const TEarthClassInfo* info : FClasses) writer.WriteShortString(info->Name);
            writer.WriteInteger(static_cast<int32_t>(FIndex.size()));
            for (const TIndexEntry& entry : FIndex) {
                writer.WriteByte(entry.ClassIndex);
                writer.WriteInteger(static_cast<int32_t>(entry.Offset));
            }
        });
    } catch (const std::exception& e) {
        // Only a cache: the layer opens without it.
        View().Progress(pmMessage, e.what());
    }
}

void TEarthLYRReader::LoadMetaData()
{
    // Cleared first, so a missing or refused file leaves the index to be built by scanning.
    FIndexFromMetaData = false;
    const std::string name = MetaDataFileName(FileName());
    std::error_code error;
    if (name.empty() || !fs::is_regular_file(name, error)) return;
    const fs::file_time_type dataTime = fs::last_write_time(FileName(), error);
    bool taken = false;
    // The file is used only when it is at least as new as the layer file and both times could be
    // read; any exception while reading counts as a refusal.
    if (!error && fs::last_write_time(name, error) >= dataTime && !error) {
        try {
            taken = ReadMetaDataFile(name);
        } catch (const std::exception&) {
            taken = false;
        }
    }
    // A complete index: FEnded keeps IndexObject from scanning any further.
    if (taken) {
        FIndexFromMetaData = true;
        FEnded = true;
        return;
    }
    // Stale, damaged or another file's: built again from the layer file.
    SetCount(0);
    FIndex.clear();
    FClasses.clear();
    Presenters().Clear();
    // The refused file is removed; an error from removing it stays in error and is ignored.
    fs::remove(name, error);
}

bool TEarthLYRReader::ReadMetaDataFile(const std::string& Name)
{
    // The whole file is read into memory and parsed by a separate reader, leaving the layer's own
    // reader untouched.
    std::ifstream in(Name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    TEarthStreamReader r(std::make_unique<TEarthBytesStream>(bytes.str()), Name);
    // A different version word refuses the file without an error.
    if (r.ReadWord() != META_DATA_VERSION) return false;
    ReadMetaDataBlock(r);
    return ReadIndex(r);
}

bool TEarthLYRReader::ReadIndex(TEarthStreamReader& Reader)
{
    const int32_t classCount = Reader.ReadInteger();
    // A class index is one byte, so more than 256 classes cannot be valid.
    if (classCount < 0 || static_cast<size_t>(classCount) > MAX_CLASSES) return false;
    for (int32_t i = 0; i < classCount; ++i) {
        const TEarthClassInfo* info = GetEarthClass(Reader.ReadText());
        // Every class must still be registered and be an object class, or the index is refused.
        if (!info || !IsObjectClass(info)) return false;
        FClasses.push_back(info);
    }
    const int32_t count = Reader.ReadInteger();
    // The entry count must equal Count() and fill exactly the bytes left at 5 each; 100 entries
    // need 500 bytes.
    if (count != Count() || int64_t(count) * INDEX_ENTRY != Reader.Remaining()) return false;
    // The layer's stream is read as a memory stream, so group heads are checked straight in its
    // bytes without seeking.
    const char* memory = static_cast<TEarthMemoryReadStream&>(FReader->Stream()).Memory();
    const int64_t size = FReader->Size();
    FIndex.reserve(static_cast<size_t>(count));
    // Offsets must rise strictly, start no earlier than HEADER_SIZE, and leave room for a minimal
    // record before the file ends.
    int64_t previous = HEADER_SIZE - 1;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t classIndex = Reader.ReadByte();
        const int64_t offset = Reader.ReadInteger();
        if (classIndex >= FClasses.size() || offset <= previous || offset + MIN_OBJECT_RECORD > size) return false;
        // Where the class changes a group begins: its count and class name stand right before the record.
        if (i == 0 || classIndex != FIndex.back().ClassIndex) {
            const std::string_view className = FClasses[classIndex]->Name;
            const int64_t nameAt = offset - static_cast<int64_t>(className.size());
            // For a 10-character name at offset 100, the name starts at 90, the length byte at 89
            // must hold 10, and the count at 85 must lie past the header.
            if (nameAt - 1 - 4 < HEADER_SIZE || static_cast<uint8_t>(memory[nameAt - 1]) != className.size() ||
                !SameText(std::string_view(memory + nameAt, className.size()), className))
                return false;
        }
        FIndex.push_back(TIndexEntry{classIndex, offset});
        previous = offset;
    }
    // Last, each group's count, and where the reader stands after its last object, are checked
    // against the file.
    return GroupsMatch();
}

bool TEarthLYRReader::GroupsMatch()
{
    // Per run of entries of one class: the group's count before its first record, and its last record
    // ending where the next group (or the terminator) begins. Checking every record would be the scan
    // the meta-data file is there to spare; the records in between are held to order and range above.
    TEarthStreamReader& r = *FReader;
    // The head of the group whose first record is Entry: back over the name, its length byte and
    // the 4-byte count.
    const auto groupHead = [&](size_t Entry) {
        return FIndex[Entry].Offset - 1 - static_cast<int64_t>(std::strlen(FClasses[FIndex[Entry].ClassIndex]->Name)) - 4;
    };
    for (size_t first = 0; first < FIndex.size();) {
        size_t end = first + 1;
        while (end < FIndex.size() && FIndex[end].ClassIndex == FIndex[first].ClassIndex) ++end;
        r.Seek(groupHead(first));
        if (r.ReadInteger() != static_cast<int32_t>(end - first)) return false;
        // The group's last object is fetched; the check below compares where the reader then
        // stands with the next group's head.
        GetObject(static_cast<int32_t>(end - 1));
        if (end < FIndex.size()) {
            // A last record that ends anywhere else means the offsets do not fit this file.
            if (r.Position() != groupHead(end)) return false;
        } else if (r.Remaining() < 4 || r.ReadInteger() != 0) {
            return false;
        }
        first = end;
    }
    return true;
}
