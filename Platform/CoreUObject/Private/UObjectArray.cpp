/*
 * Hands out numbered slots for objects, keeps the hash that finds an object by outer and name, and
 * creates and releases object memory. ConstructObject reserves a slot, pushes a pending record on
 * a per-thread stack and runs the class constructor, during which TakePendingObject copies the
 * record's identity into the object. The object enters the hash only after that, unless it is
 * detached and waits for AttachObject. FreeObject takes the object out of the hash and its slot
 * before destroying it.
 */
#include "UObjectInternals.h"

#include <new>

namespace QelUObject
{
	namespace
	{
		// Every object is allocated with this alignment, so that freeing needs nothing from its class.
		constexpr std::size_t ObjectAlignment = 16;

		// A stack, because a constructor may construct further objects; the top entry belongs to
		// the innermost construction on this thread.
		thread_local std::vector<FPendingObject*> GConstructionStack;
	}

	FUObjectArray& GetObjectArray()
	{
		// Never destroyed: objects may be looked up during static destruction, and the memory it refers
		// to stays reachable for the leak checker until StaticExit releases it.
		static FUObjectArray* Instance = new FUObjectArray();
		return *Instance;
	}

	int32 FUObjectArray::Allocate(UObject* Object)
	{
		int32 Index;
		if (!FreeSlots.empty())
		{
			Index = FreeSlots.back();
			FreeSlots.pop_back();
		}
		else
		{
			Index = NumSlots.load(std::memory_order_relaxed);
			// With 16384 slots to a chunk, index 16384 falls in chunk 1 at position 0, and that
			// chunk is allocated on its first use.
			const int32 Chunk = Index / ChunkSize;
			check(Chunk < MaxChunks);
			if (!Chunks[Chunk].load(std::memory_order_acquire))
			{
				Chunks[Chunk].store(new FUObjectItem[ChunkSize], std::memory_order_release);
			}
			// Raised after the chunk pointer is stored, so a reader that sees the new count also
			// finds the chunk.
			NumSlots.store(Index + 1, std::memory_order_release);
		}
		FUObjectItem* Item = GetItem(Index);
		// Serial 0 marks a free slot and a null weak pointer, so the first serial handed out is 1.
		if (++NextSerial <= 0)
		{
			NextSerial = 1;
		}
		Item->Flags.store(0, std::memory_order_relaxed);
		Item->SerialNumber.store(NextSerial, std::memory_order_release);
		// Stored last, so a reader that sees the object also sees its serial number and the
		// cleared flags.
		Item->Object.store(Object, std::memory_order_release);
		return Index;
	}

	void FUObjectArray::Free(int32 Index)
	{
		FUObjectItem* Item = GetItem(Index);
		check(Item);
		Item->Object.store(nullptr, std::memory_order_release);
		// Weak pointers to the old object stop matching here, and stay dead after reuse because
		// Allocate writes a new serial.
		Item->SerialNumber.store(0, std::memory_order_release);
		Item->Flags.store(0, std::memory_order_release);
		FreeSlots.push_back(Index);
	}

	FUObjectItem* FUObjectArray::GetItem(int32 Index) const
	{
		if (Index < 0 || Index >= Num())
		{
			return nullptr;
		}
		FUObjectItem* Chunk = Chunks[Index / ChunkSize].load(std::memory_order_acquire);
		return Chunk ? &Chunk[Index % ChunkSize] : nullptr;
	}

	void FUObjectArray::Hash(UObject* Object)
	{
		// The key is read from the object, so outer and name must be set before hashing and stay
		// unchanged until Unhash, which rebuilds the same key.
		const FKey Key{Object->GetOuter(), Object->GetFName().GetComparisonIndex()};
		const auto Inserted = NameHash.emplace(Key, Object);
		checkf(Inserted.second || Inserted.first->second == Object, TEXT("An object of that name already exists in that outer"));
	}

	void FUObjectArray::Unhash(UObject* Object)
	{
		const FKey Key{Object->GetOuter(), Object->GetFName().GetComparisonIndex()};
		const auto It = NameHash.find(Key);
		// An object that was never hashed, or whose key belongs to another object, leaves the map
		// unchanged.
		if (It != NameHash.end() && It->second == Object)
		{
			NameHash.erase(It);
		}
	}

	UObject* FUObjectArray::FindInOuter(const UObject* Outer, FName Name) const
	{
		const auto It = NameHash.find(FKey{Outer, Name.GetComparisonIndex()});
		return It == NameHash.end() ? nullptr : It->second;
	}

	FUObjectItem* ItemOf(const UObject* Object)
	{
		return Object ? GetObjectArray().GetItem(static_cast<int32>(Object->GetUniqueID())) : nullptr;
	}

	void SetInternalFlags(const UObject* Object, EInternalObjectFlags Flags)
	{
		if (FUObjectItem* Item = ItemOf(Object))
		{
			Item->Flags.fetch_or(static_cast<int32>(Flags), std::memory_order_acq_rel);
		}
	}

	void ClearInternalFlags(const UObject* Object, EInternalObjectFlags Flags)
	{
		if (FUObjectItem* Item = ItemOf(Object))
		{
			Item->Flags.fetch_and(~static_cast<int32>(Flags), std::memory_order_acq_rel);
		}
	}

	UObject* ConstructObject(const FConstructParams& Params)
	{
		check(Params.Constructor && Params.Size > 0);
		void* Memory = ::operator new(static_cast<std::size_t>(Params.Size), std::align_val_t{ObjectAlignment});
		UObject* Object = static_cast<UObject*>(Memory);

		FPendingObject Pending;
		Pending.Memory = Memory;
		Pending.Class = Params.Class;
		Pending.Outer = Params.Outer;
		Pending.Name = Params.Name;
		Pending.Flags = Params.Flags;
		Pending.Index = GetObjectArray().Allocate(Object);
		FObjectAccess::SetInitializer(Pending.Initializer, Object, Params.Class, Params.Template);
		// Goes by index because the object's own index is not filled in until TakePendingObject
		// runs.
		SetInternalFlagsAt(Pending.Index, EInternalObjectFlags::PendingConstruction);

		// The stack holds a pointer to this local record, so it must be popped before the function
		// returns.
		GConstructionStack.push_back(&Pending);
		Params.Constructor(Memory, Pending.Initializer);
		GConstructionStack.pop_back();
		checkf(Pending.bConsumed, TEXT("the constructor did not reach UObject"));

		if (!Params.bDetached)
		{
			GetObjectArray().Hash(Object);
		}
		ClearInternalFlags(Object, EInternalObjectFlags::PendingConstruction);
		return Object;
	}

	void SetInternalFlagsAt(int32 Index, EInternalObjectFlags Flags)
	{
		if (FUObjectItem* Item = GetObjectArray().GetItem(Index))
		{
			Item->Flags.fetch_or(static_cast<int32>(Flags), std::memory_order_acq_rel);
		}
	}

	void TakePendingObject(UObject* Object)
	{
		// Fails for an object whose address is not the memory ConstructObject allocated, such as
		// one on the stack, and for a record already used.
		checkf(!GConstructionStack.empty() && !GConstructionStack.back()->bConsumed && GConstructionStack.back()->Memory == static_cast<void*>(Object),
			TEXT("objects are made with NewObject"));
		FPendingObject& Pending = *GConstructionStack.back();
		Pending.bConsumed = true;
		FObjectAccess::Name(Object) = Pending.Name;
		FObjectAccess::Outer(Object) = Pending.Outer;
		FObjectAccess::Class(Object) = Pending.Class;
		FObjectAccess::Flags(Object) = Pending.Flags;
		FObjectAccess::Index(Object) = Pending.Index;
	}

	FObjectInitializer* CurrentInitializer()
	{
		return GConstructionStack.empty() ? nullptr : &GConstructionStack.back()->Initializer;
	}

	void AttachObject(UObject* Object, UClass* Class, UObject* Outer, FName Name)
	{
		FObjectAccess::Class(Object) = Class;
		FObjectAccess::Outer(Object) = Outer;
		FObjectAccess::Name(Object) = Name;
		GetObjectArray().Hash(Object);
	}

	void FreeObject(UObject* Object)
	{
		FUObjectArray& Array = GetObjectArray();
		// Unhash and Free read the outer, name and index from the object, so both must come before
		// the destructor.
		Array.Unhash(Object);
		Array.Free(static_cast<int32>(Object->GetUniqueID()));
		Object->~UObject();
		::operator delete(static_cast<void*>(Object), std::align_val_t{ObjectAlignment});
	}
}

FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* Current = QelUObject::CurrentInitializer();
	checkf(Current, TEXT("FObjectInitializer::Get outside a constructor"));
	return *Current;
}
