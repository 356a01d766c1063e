// UObject: the base of every reflected object.
//
// An object is made by the object system (NewObject, never `new`) with a class, an outer, a name unique
// within that outer and flags; it has an index and a serial number in the global object array, which weak
// pointers keep. Its path name joins the outer chain with '.', and with ':' before an object whose outer is
// not a package but sits directly in one ("/Script/Engine.CheatManager:God"); a package's path is its name.
// An object lives until the collect step (CollectGarbage) finds it unreachable or marked as garbage; then
// BeginDestroy and FinishDestroy run exactly once and the memory is released. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"

class FConfigCacheIni;
class FOutputDevice;
class FProperty;
class UFunction;
struct FFrame;
struct FOutParmRec;
class UPackage;
class UWorld;
struct FPropertyChangedEvent;

extern FConfigCacheIni* GConfig;

// Where a call of a function runs: bits of GetFunctionCallspace's result.
namespace FunctionCallspace
{
	enum Type
	{
		Absorbed = 0x0, // nowhere: the call is dropped
		Remote = 0x1,
		Local = 0x2,
	};
}

class COREUOBJECT_API UObject
{
	// The root class is its own Super, as in the engine.
	GENERATED_BODY(UObject, UObject)

public:
	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	UClass* GetClass() const { return ClassPrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	void GetName(FString& OutName) const { OutName = NamePrivate.ToString(); }
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	// "ClassName PathName".
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	UObject* GetOutermostObject() const;
	UObject* GetTypedOuter(const UClass* Target) const;
	template <class T>
	T* GetTypedOuter() const { return static_cast<T*>(GetTypedOuter(T::StaticClass())); }
	// True when SomeOuter is in this object's outer chain (not the object itself).
	bool IsIn(const UObject* SomeOuter) const;
	uint32 GetUniqueID() const { return static_cast<uint32>(InternalIndex); }

	bool IsA(const UClass* SomeBase) const;
	template <class T>
	bool IsA() const { return IsA(T::StaticClass()); }
	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;
	// The object this one was initialised from: its class default object (none for a default object).
	UObject* GetArchetype() const;

	EObjectFlags GetFlags() const { return ObjectFlags; }
	void SetFlags(EObjectFlags NewFlags);
	void ClearFlags(EObjectFlags FlagsToClear);
	bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
	bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;
	EInternalObjectFlags GetInternalFlags() const;

	// The root set keeps an object alive through every collection.
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const { return HasAnyInternalFlags(EInternalObjectFlags::RootSet); }
	// Weak pointers stop resolving at once; the next collection destroys the object (a rooted object
	// cannot be marked: remove it from the root set first).
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsUnreachable() const { return HasAnyInternalFlags(EInternalObjectFlags::Unreachable); }
	// True for a live object of the object array (a cheap sanity test, not a lifetime guarantee).
	bool IsValidLowLevel() const;

	// Called once the constructor has run and the properties were copied from the default object.
	virtual void PostInitProperties() {}
	// Must call Super::BeginDestroy(). Runs exactly once: at ConditionalBeginDestroy, at the collection
	// that destroys the object, or at StaticExit, whichever comes first.
	virtual void BeginDestroy();
	virtual void FinishDestroy();
	// Starts destruction now: BeginDestroy runs and the object is marked as garbage; its memory goes at the
	// next collection. False when destruction had already begun.
	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();
	virtual void PostDuplicate(bool bDuplicateForPIE) {}
	// Gives the object another name and optionally another outer; false when the name is taken there.
	bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, uint32 Flags = 0);

	// The world this object belongs to: its outer's, none for a default object.
	virtual UWorld* GetWorld() const;
	virtual bool Modify(bool bAlwaysMarkDirty = true) { return false; }
	virtual void PreEditChange(FProperty* PropertyAboutToChange) {}
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) {}
	// An edit that names no property: PostEditChangeProperty with an event without one.
	void PostEditChange();
	// After an undo or redo changed this object; the base calls PostEditChange.
	virtual void PostEditUndo();

	// Configuration. A config class (Class.Config(...)) keeps its CPF_Config properties in the section named
	// by its path ("/Script/Module.Class") of the file UClass::GetConfigName gives; its default object loads
	// them when it is made. Each property is one key under its own name, its value in the property's text form
	// (UObject/UnrealType.h); an array is one value per element, in order (in the file "+Key=" lines, one
	// element as "Key="), and an unset optional is the empty value. A key that is absent leaves the property
	// alone; a value that does not import leaves it alone with a warning (an array element that does not
	// import is dropped). Without GConfig, or for a class without a file, these do nothing. Per-object config
	// is not supported.
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* InFilename = nullptr);
	// Writes every property with any of RequiredPropertyFlags into the cache, then flushes the file (which
	// writes nothing while file operations are disabled).
	void SaveConfig(EPropertyFlags RequiredPropertyFlags = CPF_Config, const TCHAR* InFilename = nullptr, FConfigCacheIni* Config = GConfig);
	// The same for one property of this object's class, into the named file.
	void UpdateSinglePropertyInConfigFile(const FProperty* InProperty, const FString& InConfigIniName);

	// The function of that name on this object's class or a super class (the name ignores case).
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	// Runs Function's native body or script body with a parameter block laid out for it
	// (see FStructOnScope); out parameters and the return value are written back into the block.
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	// Remote calls: ProcessEvent hands the call to CallRemoteFunction when the callspace has Remote and runs
	// it here only when it has Local. An object on no network runs everything here.
	virtual int32 GetFunctionCallspace(UFunction* Function, FFrame* Stack) { return FunctionCallspace::Local; }
	virtual bool CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack) { return false; }
	// Runs "FunctionName arg arg ...": the arguments are split into tokens (white space ends a token outside
	// quotes; '"' toggles quoting and is dropped; inside quotes \" and \\ are escapes) and imported into the
	// parameters in order. The first object parameter of the executor's class receives
	// Executor. A missing argument takes the function's "CPP_Default_<Param>" metadata, else the empty text.
	// A last FString parameter followed by more than one token takes the rest of the line as typed.
	// False, with nothing called, when the function is missing, is not Exec (unless forced) or an
	// argument does not import (then Ar gets a line saying which).
	virtual bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false);

	// Makes a sub-object of this object; meant for constructors. Default objects' sub-objects are not
	// shared with instances: each instance keeps the one its own constructor made.
	template <class T>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<T*>(CreateDefaultSubobjectOfClass(T::StaticClass(), SubobjectName, bTransient));
	}
	UObject* CreateDefaultSubobjectOfClass(UClass* Class, FName SubobjectName, bool bTransient = false);

private:
	friend struct QelUObject::FObjectAccess;

	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	UClass* ClassPrivate = nullptr;
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	bool bBeginDestroyBaseCalled = false;
};

// Non-null and not marked as garbage.
inline bool IsValid(const UObject* Test)
{
	return Test && !Test->HasAnyInternalFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable);
}

inline bool IsValidChecked(const UObject* Test)
{
	check(Test);
	return !Test->HasAnyInternalFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable);
}

#include "Templates/Casts.h"
