/*
 * Creates one subsystem for each concrete class under a collection's base type and ends them
 * together. Initialize gathers the classes and adds them one by one; a subsystem may pull another
 * forward through InitializeDependency while that runs. Outer marks the collection as live: a
 * second Initialize is ignored until Deinitialize has cleared it.
 */
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/Subsystem.h"
#include "Subsystems/SubsystemCollection.h"

#include "Engine/LocalPlayer.h"

IMPLEMENT_CLASS(USubsystem)
{
	Class.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_CLASS(ULocalPlayerSubsystem)
{
	Class.ClassFlags(CLASS_Abstract);
}

ULocalPlayerSubsystem::ULocalPlayerSubsystem() = default;

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(GetOuter());
}

void FSubsystemCollectionBase::Initialize(UObject* NewOuter)
{
	if (Outer || !NewOuter)
	{
		return;
	}
	Outer = NewOuter;
	bPopulating = true;
	// Classes are gathered before any subsystem is made, so objects created by the subsystems do
	// not disturb the object iterator.
	TArray<UClass*> Classes;
	for (TObjectIterator<UClass> It; It; ++It)
	{
		UClass* Class = *It;
		if (Class->IsChildOf(BaseType) && !Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists))
		{
			Classes.Add(Class);
		}
	}
	for (UClass* Class : Classes)
	{
		AddAndInitializeSubsystem(Class);
	}
	bPopulating = false;
}

void FSubsystemCollectionBase::Deinitialize()
{
	if (!Outer)
	{
		return;
	}
	// Cleared first, so that a subsystem that looks up another while deinitializing finds none and a
	// collection torn down from inside Deinitialize does not run twice.
	TArray<USubsystem*> Leaving = std::move(Subsystems);
	Subsystems.Empty();
	Outer = nullptr;
	// Runs backwards through the order of listing, so subsystems added last are the first to be
	// deinitialized.
	for (int32 Index = Leaving.Num() - 1; Index >= 0; --Index)
	{
		if (IsValid(Leaving[Index]))
		{
			Leaving[Index]->Deinitialize();
		}
	}
}

USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(UClass* SubsystemClass) const
{
	if (!SubsystemClass)
	{
		return nullptr;
	}
	// An exact class match is preferred; only when there is none does the second loop accept the
	// first subsystem of a derived class.
	for (USubsystem* Subsystem : Subsystems)
	{
		if (IsValid(Subsystem) && Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
	}
	for (USubsystem* Subsystem : Subsystems)
	{
		if (IsValid(Subsystem) && Subsystem->IsA(SubsystemClass))
		{
			return Subsystem;
		}
	}
	return nullptr;
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(TSubclassOf<USubsystem> SubsystemClass)
{
	UClass* Class = SubsystemClass.Get();
	// Dependencies can be pulled in only while Initialize is populating the collection; at other
	// times the answer is null.
	if (!bPopulating || !Class || !Class->IsChildOf(BaseType) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	return AddAndInitializeSubsystem(Class);
}

USubsystem* FSubsystemCollectionBase::AddAndInitializeSubsystem(UClass* SubsystemClass)
{
	// A class already pulled in as a dependency is met again by the loop in Initialize, and this
	// returns the existing object. It also ends circular dependencies, as a subsystem is listed
	// before it is initialized.
	for (USubsystem* Existing : Subsystems)
	{
		if (Existing && Existing->GetClass() == SubsystemClass)
		{
			return Existing;
		}
	}
	// The class's default object decides, so a subsystem that declines is never instantiated.
	const USubsystem* Default = GetDefault<USubsystem>(SubsystemClass);
	if (!Default->ShouldCreateSubsystem(Outer))
	{
		return nullptr;
	}
	USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
	// Listed before Initialize, so that a dependency that asks for it finds it.
	Subsystems.Add(Subsystem);
	Subsystem->Initialize(*this);
	return Subsystem;
}

void FSubsystemCollectionBase::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObjects(Subsystems);
}
