// FSubsystemCollectionBase: the subsystems of one owner. Initialize makes one subsystem of every loaded,
// non-abstract class derived from the base class (the base itself only when it is not abstract) whose
// default object's ShouldCreateSubsystem(Owner) allows it, in the order the object system lists classes, and calls
// Initialize on each; Deinitialize calls Deinitialize on each, in the reverse order, and lets them go.
// Each runs once per Initialize; a second Initialize or Deinitialize in a row does nothing. While made, the
// collection keeps its subsystems alive.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

class USubsystem;

class FSubsystemCollectionBase : public FGCObject
{
public:
	explicit FSubsystemCollectionBase(UClass* InBaseType) : BaseType(InBaseType) {}

	void Initialize(UObject* NewOuter);
	void Deinitialize();
	bool IsInitialized() const { return Outer != nullptr; }

	// The subsystem of exactly that class or of the first class derived from it; null when none was made.
	USubsystem* GetSubsystemInternal(UClass* SubsystemClass) const;
	template <class T>
	T* GetSubsystem() const { return static_cast<T*>(GetSubsystemInternal(T::StaticClass())); }
	// Every subsystem that is a T, in creation order.
	template <class T>
	TArray<T*> GetSubsystemArray() const
	{
		TArray<T*> Result;
		for (USubsystem* Subsystem : Subsystems)
		{
			if (T* Typed = Cast<T>(Subsystem))
			{
				Result.Add(Typed);
			}
		}
		return Result;
	}

	// During Initialize, makes and initializes the subsystem of that class first (when it is one to make).
	USubsystem* InitializeDependency(TSubclassOf<USubsystem> SubsystemClass);
	template <class T>
	T* InitializeDependency() { return static_cast<T*>(InitializeDependency(T::StaticClass())); }

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("FSubsystemCollectionBase"); }

private:
	USubsystem* AddAndInitializeSubsystem(UClass* SubsystemClass);

	UClass* BaseType = nullptr;
	UObject* Outer = nullptr;
	TArray<USubsystem*> Subsystems;
	bool bPopulating = false;
};

template <class TBaseType>
class FSubsystemCollection : public FSubsystemCollectionBase
{
public:
	FSubsystemCollection() : FSubsystemCollectionBase(TBaseType::StaticClass()) {}
};
