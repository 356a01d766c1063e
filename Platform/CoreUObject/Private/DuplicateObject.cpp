/*
 * Copies an object and the objects nested in it to a new outer and name. Separate passes over one
 * source list create the copies, copy property values, redirect references and notify the copies,
 * with a source-to-copy map linking them. Redirecting has to follow the copying, because copied
 * values still point at the sources. References to objects outside the duplicated set stay as they
 * are.
 */
#include "UObjectInternals.h"

#include <algorithm>

namespace
{
	// Points references to duplicated objects at their copies.
	class FDuplicateRemapper final : public FReferenceCollector
	{
	public:
		explicit FDuplicateRemapper(const std::unordered_map<const UObject*, UObject*>& InCopies) : Copies(InCopies) {}
		void HandleObjectReference(UObject*& InObject, const UObject*, const FProperty*) override { Remap(InObject); }
		void HandleWeakObjectReference(UObject*& InObject, const UObject*) override { Remap(InObject); }

	private:
		void Remap(UObject*& Object) const
		{
			const auto It = Object ? Copies.find(Object) : Copies.end();
			if (It != Copies.end())
			{
				Object = It->second;
			}
		}
		// Held by reference, so the map must outlive the remapper.
		const std::unordered_map<const UObject*, UObject*>& Copies;
	};

	int32 Depth(const UObject* Object)
	{
		int32 Result = 0;
		for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			++Result;
		}
		return Result;
	}
}

UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, FName DestName)
{
	check(SourceObject && DestOuter);
	checkf(!QelUObject::IsTypeObject(SourceObject), TEXT("classes, functions, structs and enums are not duplicated"));

	TArray<UObject*> Sources;
	// The root goes first and the sort below starts after it, so its copy exists before any nested
	// object needs it.
	Sources.Add(const_cast<UObject*>(SourceObject));
	GetObjectsWithOuter(SourceObject, Sources, true);
	// Outers are made before what they hold.
	std::stable_sort(Sources.begin() + 1, Sources.end(), [](const UObject* A, const UObject* B) { return Depth(A) < Depth(B); });

	// Without the archetype flag, a copy of a template becomes an ordinary object.
	constexpr EObjectFlags NotCopied = RF_InternalOnlyFlags | RF_ArchetypeObject;
	std::unordered_map<const UObject*, UObject*> Copies;
	for (UObject* Source : Sources)
	{
		const bool bIsRoot = Source == SourceObject;
		// The lookup succeeds for nested objects because their outer has a smaller depth and was
		// handled earlier.
		UObject* Outer = bIsRoot ? DestOuter : Copies.at(Source->GetOuter());
		const FName Name = bIsRoot ? DestName : Source->GetFName();
		// The copy's own constructor may already have made this sub-object.
		UObject* Copy = bIsRoot ? nullptr : StaticFindObjectFast(Source->GetClass(), Outer, Name, true);
		if (!Copy)
		{
			FStaticConstructObjectParameters Params;
			Params.Class = Source->GetClass();
			Params.Outer = Outer;
			Params.Name = Name;
			Params.SetFlags = Source->GetFlags() & ~NotCopied;
			Copy = StaticConstructObject_Internal(Params);
		}
		Copies.emplace(Source, Copy);
	}

	for (UObject* Source : Sources)
	{
		UObject* Copy = Copies.at(Source);
		for (TFieldIterator<FProperty> It(Source->GetClass()); It; ++It)
		{
			// Skipped properties keep the values that the copy got when it was constructed.
			if (!It->HasAnyPropertyFlags(CPF_Transient | CPF_DuplicateTransient))
			{
				It->CopyCompleteValue_InContainer(Copy, Source);
			}
		}
	}

	FDuplicateRemapper Remapper(Copies);
	for (UObject* Source : Sources)
	{
		UObject* Copy = Copies.at(Source);
		for (FProperty* Property : Copy->GetClass()->GetReferenceProperties())
		{
			Property->VisitReferences(Property->ContainerPtrToValuePtr<void>(Copy), Remapper, Copy);
		}
	}
	for (UObject* Source : Sources)
	{
		// Runs in a pass of its own, so each object is notified only after all copies have their
		// values and references.
		Copies.at(Source)->PostDuplicate(false);
	}
	return Copies.at(SourceObject);
}
