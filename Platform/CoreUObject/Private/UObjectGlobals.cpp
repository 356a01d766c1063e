/*
 * Creates objects from a class, finds them again by name, path, outer or class, and resolves weak
 * pointers from a slot index and serial number. StaticConstructObject_Internal settles the name,
 * lets ConstructObject build the object, and copies reflected values from a template or the class
 * default object before PostInitProperties runs. Name lookups use the object array's hash, while
 * enumerations walk its slots. StaticFindObject, ForEachObjectOfClass and GetDerivedClasses
 * process newly registered types first; StaticFindObjectFast and GetObjectsWithOuter do not.
 */
#include "UObjectInternals.h"

using QelUObject::FObjectAccess;

namespace
{
	bool HasReflectedProperties(const UClass* Class)
	{
		// A fresh iterator converts to true only if it already stands on a property, so nothing
		// needs to be walked.
		return static_cast<bool>(TFieldIterator<FProperty>(Class));
	}

	bool IsLive(const QelUObject::FUObjectItem* Item)
	{
		constexpr int32 DeadFlags = static_cast<int32>(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable);
		// A slot out of range and a freed slot count as dead too, since they give a null item or a
		// null object.
		return Item && Item->Object.load(std::memory_order_acquire) && (Item->Flags.load(std::memory_order_acquire) & DeadFlags) == 0;
	}

	// Flags whether a value refers to an object inside a given container.
	class FInsideReferenceFinder final : public FReferenceCollector
	{
	public:
		explicit FInsideReferenceFinder(const UObject* InContainer) : Container(InContainer) {}
		void HandleObjectReference(UObject*& InObject, const UObject*, const FProperty*) override { Check(InObject); }
		void HandleWeakObjectReference(UObject*& InObject, const UObject*) override { Check(InObject); }
		bool bFound = false;

	private:
		// Accumulates, so one reference into the container settles the result whatever later
		// references point to.
		void Check(const UObject* Object) { bFound |= QelUObject::IsSameOrInside(Object, Container); }
		const UObject* Container;
	};
}

namespace QelUObject
{
	bool IsChildOfClass(const UClass* Class, const UClass* Base)
	{
		return Class && Class->IsChildOf(Base);
	}

	UObject* GetDefaultObjectOf(const UClass* Class)
	{
		check(Class);
		return Class->GetDefaultObject(true);
	}

	bool IsSameOrInside(const UObject* Object, const UObject* Container)
	{
		return Object && Container && (Object == Container || Object->IsIn(Container));
	}

	bool IsTypeObject(const UObject* Object)
	{
		return Object->IsA(UField::StaticClass());
	}

	UPackage* FindOrCreateScriptPackage(const TCHAR* ModuleName)
	{
		const FString PackageName = FString(TEXT("/Script/")) + ModuleName;
		// Must run before the lookup below: a package it creates on the way would otherwise be
		// missed, and NewObject would then fail its duplicate name check.
		UClass* PackageClass = UPackage::StaticClass();
		// Making the package class may have made this package already.
		if (UObject* Existing = GetObjectArray().FindInOuter(nullptr, FName(PackageName)))
		{
			return static_cast<UPackage*>(Existing);
		}
		UPackage* Package = NewObject<UPackage>(nullptr, PackageClass, FName(PackageName), RF_Public);
		Package->AddToRoot();
		return Package;
	}

	void CopyPropertiesForNewObject(UObject* Dest, const UObject* Source, const UClass* Class)
	{
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			FProperty* Property = *It;
			// The cast is needed because visiting hands out mutable references; the finder only
			// reads them.
			void* SourceValue = Property->ContainerPtrToValuePtr<void>(const_cast<UObject*>(Source));
			if (Property->ContainsObjectReference())
			{
				FInsideReferenceFinder Finder(Source);
				Property->VisitReferences(SourceValue, Finder, Source);
				if (Finder.bFound)
				{
					// Dest keeps what its own constructor put there, such as a pointer to its own
					// sub-object. The property is skipped as a whole, even if only one of several
					// references points inside Source.
					continue;
				}
			}
			Property->CopyCompleteValue(Property->ContainerPtrToValuePtr<void>(Dest), SourceValue);
		}
	}

	int32 GetObjectArrayNum()
	{
		return GetObjectArray().Num();
	}

	UObject* GetLiveObjectAt(int32 Index)
	{
		const FUObjectItem* Item = GetObjectArray().GetItem(Index);
		return IsLive(Item) ? Item->Object.load(std::memory_order_acquire) : nullptr;
	}

	// The serial number tells the original object from a later one in the same slot. A pointer
	// holding index 7 and serial 40 gives null once slot 7 has been reused with serial 41.
	UObject* ResolveWeakObject(int32 ObjectIndex, int32 SerialNumber, bool bEvenIfGarbage)
	{
		if (SerialNumber == 0)
		{
			return nullptr;
		}
		const FUObjectItem* Item = GetObjectArray().GetItem(ObjectIndex);
		if (!Item || Item->SerialNumber.load(std::memory_order_acquire) != SerialNumber)
		{
			return nullptr;
		}
		const int32 Flags = Item->Flags.load(std::memory_order_acquire);
		// Tested apart from the garbage flag because bEvenIfGarbage does not bring back
		// unreachable objects.
		if ((Flags & static_cast<int32>(EInternalObjectFlags::Unreachable)) != 0)
		{
			return nullptr;
		}
		if (!bEvenIfGarbage && (Flags & static_cast<int32>(EInternalObjectFlags::Garbage)) != 0)
		{
			return nullptr;
		}
		return Item->Object.load(std::memory_order_acquire);
	}

	int32 GetObjectSerialNumber(const UObject* Object)
	{
		const FUObjectItem* Item = ItemOf(Object);
		return Item ? Item->SerialNumber.load(std::memory_order_acquire) : 0;
	}

	int32 GetObjectIndex(const UObject* Object)
	{
		return Object ? static_cast<int32>(Object->GetUniqueID()) : INDEX_NONE;
	}
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	// Stores the index and serial number rather than the address, so the pointer can later detect
	// that its object is gone. A null or invalid object resets it.
	if (Object && Object->IsValidLowLevel())
	{
		ObjectIndex = QelUObject::GetObjectIndex(Object);
		ObjectSerialNumber = QelUObject::GetObjectSerialNumber(Object);
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UClass* Class = const_cast<UClass*>(Params.Class);
	checkf(Class && Class->ClassConstructor, TEXT("NewObject needs a class"));
	checkf(!Class->HasAnyClassFlags(CLASS_Abstract), TEXT("NewObject of an abstract class"));
	// Only packages may stand at the top level without an outer.
	checkf(Params.Outer || Class->IsChildOf(UPackage::StaticClass()), TEXT("NewObject needs an outer"));
	checkf(!Params.Template || Params.Template->IsA(Class), TEXT("the template of NewObject must be of its class"));

	const FName Name = Params.Name.IsNone() ? MakeUniqueObjectName(Params.Outer, Class) : Params.Name;
	// Tested before construction, so a clash stops here and not in Hash, when the object would
	// already have a slot and have run its constructor.
	checkf(!QelUObject::GetObjectArray().FindInOuter(Params.Outer, Name), TEXT("an object of that name already exists in that outer"));

	QelUObject::FConstructParams Construct;
	Construct.Class = Class;
	Construct.Outer = Params.Outer;
	Construct.Name = Name;
	// Internal flags never reach the object this way; the root set request is read from the
	// caller's unmasked flags further down.
	Construct.Flags = Params.SetFlags & ~RF_InternalOnlyFlags;
	Construct.Template = Params.Template;
	Construct.Size = Class->GetPropertiesSize();
	Construct.Constructor = Class->ClassConstructor;
	UObject* Object = QelUObject::ConstructObject(Construct);

	const UObject* Source = Params.Template;
	// Without a template the class default object supplies the values, but it is requested only
	// when there is a property to copy.
	if (!Source && HasReflectedProperties(Class))
	{
		Source = Class->GetDefaultObject(true);
	}
	if (Source)
	{
		// Runs after the constructor, so copied values replace those it set, and before
		// PostInitProperties, which therefore sees the final ones.
		QelUObject::CopyPropertiesForNewObject(Object, Source, Class);
	}
	Object->PostInitProperties();
	if (Params.SetFlags & RF_MarkAsRootSet)
	{
		Object->AddToRoot();
	}
	return Object;
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	if (!TransientPackage)
	{
		TransientPackage = CreatePackage(TEXT("/Engine/Transient"));
		TransientPackage->SetFlags(RF_Transient);
		// The static pointer is kept for good, so the package has to be rooted to survive garbage
		// collection.
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UObject* GetTransientPackageAsObject()
{
	return GetTransientPackage();
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	check(PackageName && *PackageName);
	// Asking twice for the same name gives the same package, as long as the first one is still
	// valid.
	if (UPackage* Existing = FindPackage(nullptr, PackageName))
	{
		return Existing;
	}
	return NewObject<UPackage>(nullptr, UPackage::StaticClass(), FName(PackageName), RF_Public);
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	UObject* Found = QelUObject::GetObjectArray().FindInOuter(InOuter, FName(PackageName));
	return IsValid(Found) ? Cast<UPackage>(Found) : nullptr;
}

UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool ExactClass)
{
	// One hash lookup with no path parsing. A null InOuter matches only objects that have no
	// outer; it does not mean any outer.
	UObject* Found = QelUObject::GetObjectArray().FindInOuter(InOuter, InName);
	if (!IsValid(Found))
	{
		return nullptr;
	}
	if (Class && !(ExactClass ? Found->GetClass() == Class : Found->IsA(Class)))
	{
		return nullptr;
	}
	return Found;
}

// Walks the path one name at a time, each looked up inside the object found before. With a null
// InOuter, /Game/A.B:C finds /Game/A at the top level, then B inside it, then C inside B. Dot and
// colon are treated alike.
UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	QelUObject::ProcessNewlyRegisteredTypes();
	if (!Name)
	{
		return nullptr;
	}
	const FString Path = FString(Name).TrimStartAndEnd();
	const int32 Length = Path.Len();
	if (Length == 0)
	{
		return nullptr;
	}
	auto IsDelimiter = [](TCHAR C) { return C == TEXT('.') || C == TEXT(':'); };
	const QelUObject::FUObjectArray& Array = QelUObject::GetObjectArray();

	UObject* Current = InOuter;
	int32 Position = 0;
	bool bFirst = true;
	while (Position < Length)
	{
		// Later names need a delimiter in front. The first may have one only when InOuter is
		// given, so .B and B both find B inside it; with a null InOuter, .B gives an empty name
		// and fails below.
		if (!bFirst || InOuter)
		{
			if (!bFirst && !IsDelimiter(Path[Position]))
			{
				return nullptr;
			}
			if (IsDelimiter(Path[Position]))
			{
				++Position;
			}
		}
		int32 End = Position;
		while (End < Length && !IsDelimiter(Path[End]))
		{
			++End;
		}
		// Catches doubled and trailing delimiters, which leave an empty name, and rejects overlong
		// names before an FName is made from them.
		if (End == Position || End - Position > FName::MaxLength)
		{
			return nullptr;
		}
		Current = Array.FindInOuter(Current, FName(Path.Mid(Position, End - Position)));
		if (!Current)
		{
			return nullptr;
		}
		Position = End;
		bFirst = false;
	}
	// Validity and class are tested on the final object only; the outers passed on the way just
	// have to be in the hash.
	if (!IsValid(Current))
	{
		return nullptr;
	}
	if (Class && !(ExactClass ? Current->GetClass() == Class : Current->IsA(Class)))
	{
		return nullptr;
	}
	return Current;
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	ForEachObjectOfClass(ClassToLookFor, [&Results](UObject* Object) { Results.Add(Object); }, bIncludeDerivedClasses, ExcludeFlags, ExclusionInternalFlags);
}

void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunction<void(UObject*)> Operation, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	QelUObject::ProcessNewlyRegisteredTypes();
	// The count is read once, so objects that Operation adds in new slots are not visited, though
	// one placed in a reused slot further on still is. Each slot is read afresh, so an object that
	// Operation marks as garbage is skipped if its turn has not come.
	const int32 Num = QelUObject::GetObjectArrayNum();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UObject* Object = QelUObject::GetLiveObjectAt(Index);
		if (!Object || Object->HasAnyFlags(ExcludeFlags) || Object->HasAnyInternalFlags(ExclusionInternalFlags))
		{
			continue;
		}
		if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor)
		{
			Operation(Object);
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	// A null outer yields nothing, not the list of top-level objects.
	if (!Outer)
	{
		return;
	}
	const int32 Num = QelUObject::GetObjectArrayNum();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UObject* Object = QelUObject::GetLiveObjectAt(Index);
		if (!Object || Object->HasAnyFlags(ExclusionFlags) || Object->HasAnyInternalFlags(ExclusionInternalFlags))
		{
			continue;
		}
		// Nested search accepts any depth below Outer; otherwise Outer must be the immediate
		// outer.
		if (bIncludeNestedObjects ? Object->IsIn(Outer) : Object->GetOuter() == Outer)
		{
			Results.Add(Object);
		}
	}
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	QelUObject::ProcessNewlyRegisteredTypes();
	const QelUObject::FUObjectArray& Array = QelUObject::GetObjectArray();
	UClass* ClassClass = UClass::StaticClass();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		const QelUObject::FUObjectItem* Item = Array.GetItem(Index);
		// Reads the slot directly instead of through GetLiveObjectAt, so classes marked as garbage
		// are still reported and only unreachable ones are dropped.
		UObject* Object = Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
		if (!Object || !Object->IsA(ClassClass) || Object->IsUnreachable())
		{
			continue;
		}
		UClass* Candidate = static_cast<UClass*>(Object);
		// IsChildOf also holds for the class itself, which must not be listed as its own
		// descendant.
		if (Candidate == ClassToLookFor)
		{
			continue;
		}
		if (bRecursive ? Candidate->IsChildOf(ClassToLookFor) : Candidate->GetSuperClass() == ClassToLookFor)
		{
			Results.Add(Candidate);
		}
	}
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	check(Class);
	const FString Base = BaseName.IsNone() ? Class->GetName() : BaseName.ToString();
	UClass* MutableClass = const_cast<UClass*>(Class);
	const QelUObject::FUObjectArray& Array = QelUObject::GetObjectArray();
	while (true)
	{
		// The counter belongs to the class and is shared by all outers and base names. If it
		// stands at 3 and Base is Foo, Foo_3 is tried first; if Outer already holds that name,
		// Foo_4 follows and the counter ends at 5. The name is not reserved, so the caller has to
		// create the object before another one takes it.
		const FName Candidate(FString::Printf(TEXT("%s_%d"), *Base, FObjectAccess::ClassUnique(MutableClass)++));
		if (!Array.FindInOuter(Outer, Candidate))
		{
			return Candidate;
		}
	}
}
