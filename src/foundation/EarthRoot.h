#pragma once
// The root of the engine's persistent classes and the registry that finds a class by its name.
#include <initializer_list>
#include <string>

class TEarthRoot;

// Creates an instance for an owner (a projection for its models, a layer for its presenters, ...).
using TEarthClassFactory = TEarthRoot* (*)(TEarthRoot* Owner);

struct TEarthClassInfo {
    const char* Name;
    const TEarthClassInfo* Parent;  // null only for TEarthRoot
    TEarthClassFactory Create;      // null for classes that cannot be created by name
    bool InheritsFrom(const TEarthClassInfo* Base) const;
};

// Gives a class its registry record: declare in the class body, define with EARTH_CLASS_DEFINE.
#define EARTH_CLASS(ClassName)                                             \
public:                                                                    \
    static const TEarthClassInfo ClassInfoData;                            \
    const TEarthClassInfo* ClassInfo() const override { return &ClassInfoData; }

#define EARTH_CLASS_DEFINE(ClassName, ParentName, Factory) \
    const TEarthClassInfo ClassName::ClassInfoData{#ClassName, &ParentName::ClassInfoData, Factory};

class TEarthRoot {
public:
    static const TEarthClassInfo ClassInfoData;
    virtual ~TEarthRoot() = default;
    virtual const TEarthClassInfo* ClassInfo() const { return &ClassInfoData; }
    virtual std::string GetClassNameStr() const { return ClassInfo()->Name; }
    // Copies Source's state into this object; a source this class does not know is handed to its AssignTo.
    virtual void Assign(const TEarthRoot* Source);
    bool InheritsFrom(const TEarthClassInfo* Base) const { return ClassInfo()->InheritsFrom(Base); }

protected:
    // Raises "Cannot assign a %s to a %s" unless a class knows how to copy itself into Dest.
    virtual void AssignTo(TEarthRoot* Dest) const;
};

// Registers every persistent class of the engine; defined at the top of the engine and run once, before the
// first look-up, so the registry is complete whatever has been created so far.
void RegisterEngineClasses();
// Adds the classes and every ancestor not yet known; registering twice is harmless.
void RegisterEarthClasses(std::initializer_list<const TEarthClassInfo*> Classes);
// Case-insensitive look-up; null when the name is unknown.
const TEarthClassInfo* GetEarthClass(const std::string& Name);
// As GetEarthClass, raising EClassNotFound "Class %s not found" for an unknown name.
const TEarthClassInfo* FindEarthClass(const std::string& Name);
