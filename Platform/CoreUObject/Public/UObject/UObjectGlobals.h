// Making, finding, copying, iterating and collecting objects.
//
// NewObject constructs the nearest native class of the class given and then copies every reflected
// property from the class default object (or the template), so that default-object edits and script
// defaults reach new instances; a reference to one of the default object's own sub-objects is not copied.
// A name left as None becomes "<ClassName>_<N>", unique within the outer.
// CollectGarbage is deterministic and runs only when called: see its comment for what keeps an object alive.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"

class FProperty;
class UClass;
class UFunction;
class UObject;
class UPackage;

namespace QelUObject
{
	struct FObjectAccess;
	bool IsChildOfClass(const UClass* Class, const UClass* Base);
	UObject* GetDefaultObjectOf(const UClass* Class);
}

using ERenameFlags = uint32;
constexpr ERenameFlags REN_None = 0;
constexpr ERenameFlags REN_Test = 1u << 0; // only report whether the rename would succeed
constexpr ERenameFlags REN_DoNotDirty = 1u << 2;
constexpr ERenameFlags REN_DontCreateRedirectors = 1u << 4;
constexpr ERenameFlags REN_NonTransactional = 1u << 5;

#define GARBAGE_COLLECTION_KEEPFLAGS RF_NoFlags

// What the constructor of the object being made can ask about it.
class COREUOBJECT_API FObjectInitializer
{
public:
	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	UObject* GetArchetype() const { return Template; }
	template <class T>
	T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(CreateDefaultSubobjectOfClass(Outer, T::StaticClass(), SubobjectName, bTransient));
	}
	UObject* CreateDefaultSubobjectOfClass(UObject* Outer, UClass* SubobjectClass, FName SubobjectName, bool bTransient) const;

	// The initializer of the innermost object under construction on this thread.
	static FObjectInitializer& Get();

private:
	friend struct QelUObject::FObjectAccess;

	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Template = nullptr;
};

struct FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	// Copied into the new object instead of the class default object.
	UObject* Template = nullptr;
};

COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API UObject* GetTransientPackageAsObject();

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	check(QelUObject::IsChildOfClass(Class, T::StaticClass()));
	FStaticConstructObjectParameters Params;
	Params.Class = Class;
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer = GetTransientPackageAsObject())
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template);
}

// The package of that name, made when missing. Packages made here are not kept alive by anything but
// references (and their objects, which keep their outers alive).
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

// Finds by name within InOuter, or, with no outer, by full path ("/Script/Angelscript.MyClass",
// "/Engine/Transient.Thing_0", "/Script/Engine.CheatManager:God"). Names ignore case. Objects marked as
// garbage are not found. With a class, the object must be of it (exactly, with ExactClass).
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false);

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}

// A copy of SourceObject in DestOuter: same class, every reflected property copied (deep: arrays, maps,
// structs and optionals are copied by value), and every object inside SourceObject (its sub-objects, at any
// depth) duplicated too, with references among them pointing at the copies. Transient properties
// (CPF_Transient, CPF_DuplicateTransient) keep the values NewObject gave them. PostDuplicate runs on each copy.
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, FName DestName = NAME_None);

template <class T>
T* DuplicateObject(const T* SourceObject, UObject* Outer, FName Name = NAME_None)
{
	return SourceObject ? static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name)) : nullptr;
}

// The deterministic collect step. An object survives when it is reachable from a root:
//  - the root set (AddToRoot; native classes, their packages and the transient package are in it),
//  - TStrongObjectPtr and every FGCObject's AddReferencedObjects,
//  - objects carrying any of KeepFlags;
// and from a reachable object along: its outer (an object keeps its outer alive), its class, its reflected
// object references (object and class properties, inside structs, arrays, maps, sets and optionals; weak and
// soft references do not count), and for a class its super class, functions and default object.
// Objects marked as garbage are destroyed even when referenced (and so are the objects inside them); the
// strong references that pointed at them are cleared. Classes, functions, structs and enums are only ever
// destroyed once nothing uses them, even when marked. BeginDestroy runs on every destroyed object (inner
// objects first), then FinishDestroy, then the memory is released.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = GARBAGE_COLLECTION_KEEPFLAGS, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();

// Process teardown, a host step: BeginDestroy and FinishDestroy on every object still alive (each once),
// then all memory is released. Nothing may use the object system afterwards.
COREUOBJECT_API void StaticExit();

// Live objects only: objects marked as garbage or being destroyed are never listed.
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true, EObjectFlags ExcludeFlags = RF_ClassDefaultObject, EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunction<void(UObject*)> Operation, bool bIncludeDerivedClasses = true, EObjectFlags ExcludeFlags = RF_ClassDefaultObject, EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags, EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
// Every class derived from ClassToLookFor (not the class itself), superseded and retired ones included.
COREUOBJECT_API void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive = true);

COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

// The class default object, made on first use.
template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(QelUObject::GetDefaultObjectOf(T::StaticClass()));
}

template <class T>
const T* GetDefault(const UClass* Class)
{
	check(QelUObject::IsChildOfClass(Class, T::StaticClass()));
	return static_cast<const T*>(QelUObject::GetDefaultObjectOf(Class));
}

template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(QelUObject::GetDefaultObjectOf(T::StaticClass()));
}

template <class T>
T* GetMutableDefault(const UClass* Class)
{
	check(QelUObject::IsChildOfClass(Class, T::StaticClass()));
	return static_cast<T*>(QelUObject::GetDefaultObjectOf(Class));
}

// Visits object references. A collection uses one to mark what is reachable and to clear references to
// the objects it destroys; duplication uses one to point copies at copies.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;

	// A strong reference; the collector may replace it (with null, or with an object of the same class).
	virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) = 0;
	// A weak reference; ignored unless the collector rewrites references.
	virtual void HandleWeakObjectReference(UObject*& InObject, const UObject* InReferencingObject) {}

	template <class UObjectType>
	void AddReferencedObject(UObjectType*& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		UObject* Handled = const_cast<UObject*>(static_cast<const UObject*>(Object));
		HandleObjectReference(Handled, ReferencingObject, ReferencingProperty);
		Object = static_cast<UObjectType*>(Handled);
	}
	template <class UObjectType>
	void AddReferencedObject(TObjectPtr<UObjectType>& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		UObjectType* Raw = Object.Get();
		AddReferencedObject(Raw, ReferencingObject, ReferencingProperty);
		Object = Raw;
	}
	template <class UObjectType>
	void AddReferencedObjects(TArray<UObjectType*>& Objects, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType*& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
	template <class UObjectType>
	void AddReferencedObjects(TArray<TObjectPtr<UObjectType>>& Objects, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (TObjectPtr<UObjectType>& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}
};
