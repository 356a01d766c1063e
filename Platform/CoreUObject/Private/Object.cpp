/*
 * Implements the core of UObject: its place in the outer chain, its flags, the two-step
 * destruction and renaming. Path, containment, template and world queries all climb the outers.
 * Garbage state is kept twice, as RF_MirroredGarbage on the object and as an internal flag in its
 * object array item, and the methods here change both together. Destruction goes through
 * ConditionalBeginDestroy and ConditionalFinishDestroy, which make each step run at most once.
 * Name and outer are lookup keys, so Rename must take the object out of the hash before changing
 * them.
 */
#include "UObjectInternals.h"

using QelUObject::FObjectAccess;

UObject::UObject()
{
	QelUObject::TakePendingObject(this);
}

UObject::UObject(const FObjectInitializer&)
{
	QelUObject::TakePendingObject(this);
}

UObject::~UObject() = default;

// Builds the path from the outermost object down by recursion. StopOuter and anything above it are
// left out, and asking for the path of StopOuter itself gives an empty string.
FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString();
	}
	FString Result;
	if (OuterPrivate && OuterPrivate != StopOuter)
	{
		Result = OuterPrivate->GetPathName(StopOuter);
		const UObject* OuterOuter = OuterPrivate->GetOuter();
		// A colon follows an object that sits directly in a package; other levels use a dot. With
		// package /Game/P holding A, A holding B and B holding C, the path of C is /Game/P.A:B.C.
		const bool bSubObject = !OuterPrivate->IsA(UPackage::StaticClass()) && OuterOuter && OuterOuter->IsA(UPackage::StaticClass());
		Result.AppendChar(bSubObject ? TEXT(':') : TEXT('.'));
	}
	Result += GetName();
	return Result;
}

FString UObject::GetFullName(const UObject* StopOuter) const
{
	return (ClassPrivate ? ClassPrivate->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName(StopOuter);
}

UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	// The cast gives null when the top of the chain is not a package.
	return const_cast<UPackage*>(Cast<UPackage>(Top));
}

UObject* UObject::GetOutermostObject() const
{
	const UObject* Top = this;
	// Stops just below the package. A package without an outer, or an object without one, returns
	// itself.
	while (Top->GetOuter() && !Top->GetOuter()->IsA(UPackage::StaticClass()))
	{
		Top = Top->GetOuter();
	}
	return const_cast<UObject*>(Top);
}

UObject* UObject::GetTypedOuter(const UClass* Target) const
{
	for (UObject* Outer = OuterPrivate; Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA(Target))
		{
			return Outer;
		}
	}
	return nullptr;
}

// Starts at the outer, so an object is not in itself.
bool UObject::IsIn(const UObject* SomeOuter) const
{
	for (const UObject* Outer = OuterPrivate; Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	// Starts at the object itself and climbs, so a subobject of a class default object counts as a
	// template too.
	for (const UObject* Test = this; Test; Test = Test->GetOuter())
	{
		if (Test->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

UObject* UObject::GetArchetype() const
{
	if (HasAnyFlags(RF_ClassDefaultObject) || !ClassPrivate)
	{
		return nullptr;
	}
	// The archetype is the class default object; a default object itself has none.
	return ClassPrivate->GetDefaultObject();
}

void UObject::SetFlags(EObjectFlags NewFlags)
{
	// Goes through MarkAsGarbage so that the internal flag, which the collector reads, is set too
	// and the check for rooted objects applies.
	if (NewFlags & RF_MirroredGarbage)
	{
		MarkAsGarbage();
	}
	ObjectFlags |= NewFlags;
}

void UObject::ClearFlags(EObjectFlags FlagsToClear)
{
	if (FlagsToClear & RF_MirroredGarbage)
	{
		ClearGarbage();
	}
	ObjectFlags &= ~FlagsToClear;
}

bool UObject::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	return (GetInternalFlags() & FlagsToCheck) != EInternalObjectFlags::None;
}

EInternalObjectFlags UObject::GetInternalFlags() const
{
	// Internal flags live in the object array item, not in the object; without an item the answer
	// is None.
	const QelUObject::FUObjectItem* Item = QelUObject::ItemOf(this);
	return Item ? static_cast<EInternalObjectFlags>(Item->Flags.load(std::memory_order_acquire)) : EInternalObjectFlags::None;
}

void UObject::AddToRoot()
{
	QelUObject::SetInternalFlags(this, EInternalObjectFlags::RootSet);
}

void UObject::RemoveFromRoot()
{
	QelUObject::ClearInternalFlags(this, EInternalObjectFlags::RootSet);
}

void UObject::MarkAsGarbage()
{
	checkf(!IsRooted(), TEXT("a rooted object cannot be marked as garbage"));
	ObjectFlags |= RF_MirroredGarbage;
	QelUObject::SetInternalFlags(this, EInternalObjectFlags::Garbage);
}

void UObject::ClearGarbage()
{
	checkf(!HasAnyFlags(RF_BeginDestroyed), TEXT("an object being destroyed stays garbage"));
	ObjectFlags &= ~RF_MirroredGarbage;
	QelUObject::ClearInternalFlags(this, EInternalObjectFlags::Garbage);
}

bool UObject::IsValidLowLevel() const
{
	const QelUObject::FUObjectItem* Item = QelUObject::ItemOf(this);
	// Having an item is not enough: its slot must still point at this object.
	return Item && Item->Object.load(std::memory_order_acquire) == this;
}

void UObject::BeginDestroy()
{
	// Proves to ConditionalBeginDestroy that the chain of overrides reached this base version.
	bBeginDestroyBaseCalled = true;
}

void UObject::FinishDestroy()
{
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// Must come before the garbage flag, because a rooted object may not be garbage.
	RemoveFromRoot();
	// Set before the virtual call, so a nested call from an override returns false instead of
	// starting again.
	ObjectFlags |= RF_BeginDestroyed | RF_MirroredGarbage;
	QelUObject::SetInternalFlags(this, EInternalObjectFlags::Garbage);
	bBeginDestroyBaseCalled = false;
	BeginDestroy();
	checkf(bBeginDestroyBaseCalled, TEXT("BeginDestroy must call Super::BeginDestroy"));
	return true;
}

bool UObject::ConditionalFinishDestroy()
{
	if (HasAnyFlags(RF_FinishDestroyed))
	{
		return false;
	}
	// Does nothing when the first step has already run; otherwise it makes sure that BeginDestroy
	// comes before FinishDestroy.
	ConditionalBeginDestroy();
	ObjectFlags |= RF_FinishDestroyed;
	FinishDestroy();
	return true;
}

// A null NewOuter keeps the current outer, and a null or empty NewName asks for a unique name
// there. All checks come before the first change, so a false return leaves the object untouched.
bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter, uint32 Flags)
{
	UObject* TargetOuter = NewOuter ? NewOuter : OuterPrivate;
	const FName TargetName = (NewName && *NewName) ? FName(NewName) : MakeUniqueObjectName(TargetOuter, ClassPrivate);
	if (TargetName.IsNone())
	{
		return false;
	}
	UObject* Existing = QelUObject::GetObjectArray().FindInOuter(TargetOuter, TargetName);
	// Finding this object itself is no conflict: it already has that name in that outer.
	if (Existing && Existing != this)
	{
		return false;
	}
	for (const UObject* Test = TargetOuter; Test; Test = Test->GetOuter())
	{
		if (Test == this)
		{
			return false; // an object cannot be inside itself
		}
	}
	// A test run ends here, after the same checks as a real rename.
	if (Flags & REN_Test)
	{
		return true;
	}
	QelUObject::FUObjectArray& Array = QelUObject::GetObjectArray();
	// The old name and outer are needed to find the old entry, so unhash first and hash again
	// after both have changed.
	Array.Unhash(this);
	NamePrivate = TargetName;
	OuterPrivate = TargetOuter;
	Array.Hash(this);
	return true;
}

UWorld* UObject::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject) || !OuterPrivate)
	{
		return nullptr;
	}
	// Asks the outer in turn, so a class higher up that overrides this supplies the world;
	// otherwise the chain ends in null.
	return OuterPrivate->GetWorld();
}

UFunction* UObject::FindFunction(FName InName) const
{
	return ClassPrivate ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Function = FindFunction(InName);
	checkf(Function, TEXT("no such function"));
	return Function;
}

UObject* UObject::CreateDefaultSubobjectOfClass(UClass* Class, FName SubobjectName, bool bTransient)
{
	check(Class && !SubobjectName.IsNone());
	EObjectFlags Flags = RF_DefaultSubObject | RF_Public;
	if (bTransient)
	{
		Flags |= RF_Transient;
	}
	// Subobjects of a template are templates themselves, so they carry the archetype flag as well.
	if (HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		Flags |= RF_ArchetypeObject;
	}
	return NewObject<UObject>(this, Class, SubobjectName, Flags);
}

UObject* FObjectInitializer::CreateDefaultSubobjectOfClass(UObject* Outer, UClass* SubobjectClass, FName SubobjectName, bool bTransient) const
{
	check(Outer);
	return Outer->CreateDefaultSubobjectOfClass(SubobjectClass, SubobjectName, bTransient);
}
