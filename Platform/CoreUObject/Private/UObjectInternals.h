// Internals shared by the object system's sources: the object array, the name hash, object
// construction and destruction, and access to the private state of objects and classes.
#pragma once

#include "CoreUObject.h"

#include <atomic>
#include <unordered_map>
#include <vector>

namespace QelUObject
{
	struct FObjectAccess
	{
		static FName& Name(UObject* Object) { return Object->NamePrivate; }
		static UObject*& Outer(UObject* Object) { return Object->OuterPrivate; }
		static UClass*& Class(UObject* Object) { return Object->ClassPrivate; }
		static EObjectFlags& Flags(UObject* Object) { return Object->ObjectFlags; }
		static int32& Index(UObject* Object) { return Object->InternalIndex; }
		static bool& BeginDestroyBaseCalled(UObject* Object) { return Object->bBeginDestroyBaseCalled; }
		static UObject*& DefaultObject(const UClass* Class) { return Class->ClassDefaultObject; }
		static bool& MakingDefaultObject(const UClass* Class) { return Class->bMakingDefaultObject; }
		static int32& ClassUnique(UClass* Class) { return Class->ClassUnique; }
		static TMap<FName, UFunction*>& FuncMap(UClass* Class) { return Class->FuncMap; }
		static void SetInitializer(FObjectInitializer& Initializer, UObject* Obj, UClass* Class, UObject* Template)
		{
			Initializer.Obj = Obj;
			Initializer.Class = Class;
			Initializer.Template = Template;
		}
	};

	struct FUObjectItem
	{
		std::atomic<UObject*> Object{nullptr};
		std::atomic<int32> SerialNumber{0};
		std::atomic<int32> Flags{0}; // EInternalObjectFlags
	};

	// Slots live in fixed chunks that never move, so that weak pointers may be resolved from any thread.
	class FUObjectArray
	{
	public:
		FUObjectArray() = default;
		FUObjectArray(const FUObjectArray&) = delete;
		FUObjectArray& operator=(const FUObjectArray&) = delete;

		// A slot with a fresh serial number.
		int32 Allocate(UObject* Object);
		void Free(int32 Index);
		FUObjectItem* GetItem(int32 Index) const;
		int32 Num() const { return NumSlots.load(std::memory_order_acquire); }

		void Hash(UObject* Object);
		void Unhash(UObject* Object);
		UObject* FindInOuter(const UObject* Outer, FName Name) const;

	private:
		static constexpr int32 ChunkSize = 16384;
		static constexpr int32 MaxChunks = 8192;

		struct FKey
		{
			const UObject* Outer;
			uint32 Name;
			bool operator==(const FKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
		};
		struct FKeyHash
		{
			size_t operator()(const FKey& Key) const { return std::hash<const void*>()(Key.Outer) ^ (static_cast<size_t>(Key.Name) * 0x9e3779b97f4a7c15ull); }
		};

		std::atomic<FUObjectItem*> Chunks[MaxChunks] = {};
		std::atomic<int32> NumSlots{0};
		std::vector<int32> FreeSlots;
		int32 NextSerial = 0;
		std::unordered_map<FKey, UObject*, FKeyHash> NameHash;
	};

	FUObjectArray& GetObjectArray();

	FUObjectItem* ItemOf(const UObject* Object);
	void SetInternalFlags(const UObject* Object, EInternalObjectFlags Flags);
	void ClearInternalFlags(const UObject* Object, EInternalObjectFlags Flags);

	struct FConstructParams
	{
		UClass* Class = nullptr;
		UObject* Outer = nullptr;
		FName Name;
		EObjectFlags Flags = RF_NoFlags;
		UObject* Template = nullptr;
		bool bIsDefaultObject = false;
		// Type objects made while the object system starts: not hashed until they have a name and outer.
		bool bDetached = false;
		int32 Size = 0;
		UClass::FClassConstructorType Constructor = nullptr;
	};

	// Allocates and constructs an object (its constructor runs with the object already named).
	UObject* ConstructObject(const FConstructParams& Params);
	// Gives a detached object its class, outer and name and enters it into the name hash.
	void AttachObject(UObject* Object, UClass* Class, UObject* Outer, FName Name);
	// Destructor and memory; the object must have been destroyed (BeginDestroy and FinishDestroy).
	void FreeObject(UObject* Object);

	// The pending construction the UObject constructor takes its identity from.
	struct FPendingObject
	{
		void* Memory = nullptr;
		UClass* Class = nullptr;
		UObject* Outer = nullptr;
		FName Name;
		EObjectFlags Flags = RF_NoFlags;
		int32 Index = INDEX_NONE;
		bool bConsumed = false;
		FObjectInitializer Initializer;
	};
	void TakePendingObject(UObject* Object);
	FObjectInitializer* CurrentInitializer();
	void SetInternalFlagsAt(int32 Index, EInternalObjectFlags Flags);

	UPackage* FindOrCreateScriptPackage(const TCHAR* ModuleName);
	// Copies every reflected property of Class from Source to Dest, except those whose value refers to an
	// object inside Source (the source's own sub-objects are not shared).
	void CopyPropertiesForNewObject(UObject* Dest, const UObject* Source, const UClass* Class);
	// Whether Object is Container or inside it.
	bool IsSameOrInside(const UObject* Object, const UObject* Container);
	bool IsTypeObject(const UObject* Object);

	struct FCollectorState
	{
		bool bCollecting = false;
	};
	FCollectorState& GetCollectorState();
}
