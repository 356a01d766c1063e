/*
 * Reclaims objects by mark and sweep. CollectGarbage starts from rooted objects, objects still
 * being constructed, objects carrying the caller's KeepFlags and whatever the registered FGCObject
 * list reports, then FCollection follows references from those until its worklist is empty. Slots
 * left unmarked go to DestroyObjects, which StaticExit also uses to tear everything down without
 * marking. The shared bCollecting flag turns a nested collection into a no-op. References to
 * doomed objects are nulled while marking, before anything is freed.
 */
#include "UObjectInternals.h"

#include <algorithm>

using QelUObject::FObjectAccess;

namespace
{
	FGCObject*& ReferencerListHead()
	{
		// A function-local static is ready on first use, so an FGCObject that is itself a global
		// can register during static initialisation.
		static FGCObject* Head = nullptr;
		return Head;
	}

	UObject* ObjectAt(const QelUObject::FUObjectArray& Array, int32 Index)
	{
		const QelUObject::FUObjectItem* Item = Array.GetItem(Index);
		// Null covers both a missing item and a slot that holds no object, so callers need one
		// test.
		return Item ? Item->Object.load(std::memory_order_acquire) : nullptr;
	}

	int32 OuterDepth(const UObject* Object)
	{
		// Counts the outers above an object: a package without an outer is 0, an object in it 1, a
		// subobject of that 2.
		int32 Depth = 0;
		for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			++Depth;
		}
		return Depth;
	}

	// The types a property's values are made of: classes, structs and enumerations.
	template <typename TVisitor>
	void VisitPropertyTypes(const FProperty* Property, TVisitor& Visit)
	{
		// Containers recurse into their element properties, so a map whose values are arrays of a
		// struct reaches that struct through ValueProp and then Inner. The visitor must accept
		// null: a byte property without an enumeration passes its null Enum.
		if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			Visit(Object->PropertyClass);
			if (const FClassProperty* Class = CastField<FClassProperty>(Property)) { Visit(Class->MetaClass); }
			if (const FSoftClassProperty* SoftClass = CastField<FSoftClassProperty>(Property)) { Visit(SoftClass->MetaClass); }
		}
		else if (const FStructProperty* Struct = CastField<FStructProperty>(Property)) { Visit(Struct->Struct); }
		else if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property)) { Visit(Enum->GetEnum()); }
		else if (const FByteProperty* Byte = CastField<FByteProperty>(Property)) { Visit(Byte->Enum); }
		else if (const FArrayProperty* Array = CastField<FArrayProperty>(Property)) { VisitPropertyTypes(Array->Inner, Visit); }
		else if (const FOptionalProperty* Optional = CastField<FOptionalProperty>(Property)) { VisitPropertyTypes(Optional->GetValueProperty(), Visit); }
		else if (const FMapProperty* Map = CastField<FMapProperty>(Property))
		{
			VisitPropertyTypes(Map->KeyProp, Visit);
			VisitPropertyTypes(Map->ValueProp, Visit);
		}
		else if (const FSetProperty* Set = CastField<FSetProperty>(Property)) { VisitPropertyTypes(Set->ElementProp, Visit); }
	}

	// Holds the state of one collection, indexed by an object's unique ID. The tables are sized
	// once from the array, so objects created later, at Num or above, are neither marked nor
	// swept. Doom caches the garbage verdict: -1 unknown, 0 keep, 1 doomed.
	class FCollection final : public FReferenceCollector
	{
	public:
		explicit FCollection(const QelUObject::FUObjectArray& InArray) : Array(InArray), Num(InArray.Num())
		{
			Doom.assign(static_cast<size_t>(Num), -1);
			Marked.assign(static_cast<size_t>(Num), 0);
		}

		// Marked as garbage, or inside an object marked as garbage. Types only go when nothing uses them.
		bool IsDoomed(const UObject* Object)
		{
			// Remembers the indices walked, so that one verdict is stored for the whole path and
			// later queries on siblings stop early.
			std::vector<int32> Chain;
			bool bResult = false;
			for (const UObject* Test = Object; Test; Test = Test->GetOuter())
			{
				const int32 Index = static_cast<int32>(Test->GetUniqueID());
				if (Index >= Num)
				{
					break;
				}
				if (Doom[static_cast<size_t>(Index)] >= 0)
				{
					bResult = Doom[static_cast<size_t>(Index)] != 0;
					break;
				}
				// Pushed before the flag test, so that the garbage object itself also receives the
				// verdict.
				Chain.push_back(Index);
				if (Test->HasAnyInternalFlags(EInternalObjectFlags::Garbage) && !QelUObject::IsTypeObject(Test))
				{
					bResult = true;
					break;
				}
			}
			for (const int32 Index : Chain)
			{
				Doom[static_cast<size_t>(Index)] = bResult ? 1 : 0;
			}
			return bResult;
		}

		// Queues an object once. Doomed objects are refused even when they are roots or
		// referenced, which is what lets the sweep take them.
		void Mark(UObject* Object)
		{
			if (!Object)
			{
				return;
			}
			const int32 Index = static_cast<int32>(Object->GetUniqueID());
			if (Index < 0 || Index >= Num || Marked[static_cast<size_t>(Index)] || IsDoomed(Object))
			{
				return;
			}
			// Set when queued rather than when processed, so reference cycles end and no object
			// enters the worklist twice.
			Marked[static_cast<size_t>(Index)] = 1;
			Worklist.push_back(Object);
		}

		void HandleObjectReference(UObject*& InObject, const UObject*, const FProperty*) override
		{
			if (!InObject)
			{
				return;
			}
			// The reference arrives by address, so the holder's own pointer is cleared and cannot
			// dangle after the sweep.
			if (IsDoomed(InObject))
			{
				InObject = nullptr;
				return;
			}
			Mark(InObject);
		}

		// Drains the worklist with an explicit stack instead of recursion, so long reference
		// chains do not deepen the call stack.
		void Propagate()
		{
			auto MarkType = [this](UObject* Type) { Mark(Type); };
			while (!Worklist.empty())
			{
				UObject* Object = Worklist.back();
				Worklist.pop_back();
				// An object keeps its outer and class alive, but an outer does not keep its inner
				// objects: those need a reference of their own.
				Mark(Object->GetOuter());
				Mark(Object->GetClass());
				if (UStruct* Struct = Cast<UStruct>(Object))
				{
					Mark(Struct->GetSuperStruct());
					for (UField* Child = Struct->Children; Child; Child = Child->Next)
					{
						Mark(Child);
					}
					// The types named by a struct's properties must outlive it, even when no
					// instance currently holds a value of them.
					for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
					{
						VisitPropertyTypes(static_cast<FProperty*>(Field), MarkType);
					}
					if (UClass* Class = Cast<UClass>(Object))
					{
						Mark(FObjectAccess::DefaultObject(Class));
					}
				}
				if (UClass* Class = Object->GetClass())
				{
					// The class lists the properties that can hold references; each one calls back
					// into HandleObjectReference.
					for (FProperty* Property : Class->GetReferenceProperties())
					{
						Property->VisitReferences(Property->ContainerPtrToValuePtr<void>(Object), *this, Object);
					}
				}
			}
		}

		bool IsMarked(int32 Index) const { return Marked[static_cast<size_t>(Index)] != 0; }

	private:
		const QelUObject::FUObjectArray& Array;
		int32 Num;
		std::vector<int8> Doom;
		std::vector<uint8> Marked;
		std::vector<UObject*> Worklist;
	};

	// Runs each stage over the whole set before the next begins, so during BeginDestroy and
	// FinishDestroy the other objects in the set are still allocated.
	void DestroyObjects(std::vector<UObject*>& Objects)
	{
		// Inner objects first; instances before the types they are made of.
		std::stable_sort(Objects.begin(), Objects.end(), [](const UObject* A, const UObject* B)
			{
				const bool bTypeA = QelUObject::IsTypeObject(A);
				const bool bTypeB = QelUObject::IsTypeObject(B);
				if (bTypeA != bTypeB)
				{
					return !bTypeA;
				}
				return OuterDepth(A) > OuterDepth(B);
			});
		// Flag the whole set first, so that a destroy callback can already see that its neighbours
		// are going away.
		for (UObject* Object : Objects)
		{
			QelUObject::SetInternalFlags(Object, EInternalObjectFlags::Unreachable | EInternalObjectFlags::Garbage);
			FObjectAccess::Flags(Object) |= RF_MirroredGarbage;
		}
		for (UObject* Object : Objects)
		{
			Object->ConditionalBeginDestroy();
		}
		for (UObject* Object : Objects)
		{
			Object->ConditionalFinishDestroy();
		}
		for (UObject* Object : Objects)
		{
			if (Object->HasAnyFlags(RF_ClassDefaultObject) && Object->GetClass())
			{
				// A class may outlive its default object, so its pointer is cleared before the
				// memory goes. The check for equality leaves a different default object alone.
				UObject*& DefaultObject = FObjectAccess::DefaultObject(Object->GetClass());
				if (DefaultObject == Object)
				{
					DefaultObject = nullptr;
				}
			}
		}
		// The sort put types last, so an object's class is still allocated when the object is
		// freed.
		for (UObject* Object : Objects)
		{
			QelUObject::FreeObject(Object);
		}
	}
}

namespace QelUObject
{
	FCollectorState& GetCollectorState()
	{
		static FCollectorState State;
		return State;
	}
}

FGCObject::FGCObject()
{
	Register();
}

// The links are not copied: a copy enters the list as a node of its own.
FGCObject::FGCObject(const FGCObject&)
{
	Register();
}

FGCObject::~FGCObject()
{
	Unregister();
}

// Pushes this at the head of an intrusive doubly linked list, so registering needs no allocation.
void FGCObject::Register()
{
	FGCObject*& Head = ReferencerListHead();
	NextReferencer = Head;
	if (Head)
	{
		Head->PrevReferencer = this;
	}
	Head = this;
}

void FGCObject::Unregister()
{
	// Without a predecessor this node is taken to be the head, so the head moves on to the next
	// node.
	if (PrevReferencer)
	{
		PrevReferencer->NextReferencer = NextReferencer;
	}
	else
	{
		ReferencerListHead() = NextReferencer;
	}
	if (NextReferencer)
	{
		NextReferencer->PrevReferencer = PrevReferencer;
	}
	PrevReferencer = nullptr;
	NextReferencer = nullptr;
}

void FGCObject::ForEachReferencer(TFunction<void(FGCObject&)> Visitor)
{
	for (FGCObject* Referencer = ReferencerListHead(); Referencer;)
	{
		// Read before the visit, so that the visitor may unregister the node it is given.
		FGCObject* Next = Referencer->NextReferencer;
		Visitor(*Referencer);
		Referencer = Next;
	}
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	QelUObject::FCollectorState& State = QelUObject::GetCollectorState();
	if (State.bCollecting)
	{
		return;
	}
	State.bCollecting = true;
	// Done before the array is measured, so that objects this creates are within the range scanned
	// below.
	QelUObject::ProcessNewlyRegisteredTypes();

	const QelUObject::FUObjectArray& Array = QelUObject::GetObjectArray();
	FCollection Collection(Array);
	const int32 Num = Array.Num();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UObject* Object = ObjectAt(Array, Index);
		if (!Object)
		{
			continue;
		}
		// An object still being constructed cannot be destroyed under its constructor.
		const bool bRoot = Object->HasAnyInternalFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::PendingConstruction)
			|| (KeepFlags != RF_NoFlags && Object->HasAnyFlags(KeepFlags));
		if (bRoot)
		{
			Collection.Mark(Object);
		}
	}
	FGCObject::ForEachReferencer([&Collection](FGCObject& Referencer) { Referencer.AddReferencedObjects(Collection); });
	Collection.Propagate();

	std::vector<UObject*> Unreachable;
	// Uses the same Num as the mark tables; reading the array's size again could index past their
	// end.
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UObject* Object = ObjectAt(Array, Index);
		if (Object && !Collection.IsMarked(Index))
		{
			Unreachable.push_back(Object);
		}
	}
	DestroyObjects(Unreachable);
	State.bCollecting = false;
}

bool IsGarbageCollecting()
{
	return QelUObject::GetCollectorState().bCollecting;
}

void StaticExit()
{
	QelUObject::FCollectorState& State = QelUObject::GetCollectorState();
	// Tearing down from inside a collection would destroy objects that the outer pass still holds.
	check(!State.bCollecting);
	State.bCollecting = true;
	const QelUObject::FUObjectArray& Array = QelUObject::GetObjectArray();
	std::vector<UObject*> Everything;
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		if (UObject* Object = ObjectAt(Array, Index))
		{
			Everything.push_back(Object);
		}
	}
	DestroyObjects(Everything);
	State.bCollecting = false;
}
