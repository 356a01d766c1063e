// QelReflection::MakeProperty<T>: the property that describes a C++ type. Supported: bool, the eight
// integer widths, float, double, FString, FName, FText, registered enumerations, reflected structs
// (USTRUCT with IMPLEMENT_STRUCT), object pointers (UFoo*, TObjectPtr<UFoo>), class references (UClass*,
// TSubclassOf<UFoo>), TWeakObjectPtr, TSoftObjectPtr, TSoftClassPtr, and TArray, TOptional, TMap and TSet
// of those. Anything else fails to compile. TArray<bool> is not supported (its storage is not an array).
#pragma once

#include "Math/Color.h"
#include "Misc/Guid.h"
#include "Templates/SubclassOf.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <concepts>
#include <type_traits>

// The reflected struct of a Core type: specialised for FGuid (text form: its 32 hexadecimal digits, read
// back in any of FGuid::Parse's forms) and FLinearColor (its four floats R, G, B, A, in the struct text form).
template <typename T>
struct TBaseStructure
{
};

// The primary template has no Get(), so CBaseStructure is false for a type without a
// specialisation and MakeProperty ends in its static_assert. Another Core struct becomes a
// property type by getting a specialisation like this one, visible before MakeProperty is
// instantiated for it.
template <>
struct TBaseStructure<FGuid>
{
	COREUOBJECT_API static UScriptStruct* Get();
};

template <>
struct TBaseStructure<FLinearColor>
{
	COREUOBJECT_API static UScriptStruct* Get();
};

namespace QelReflection
{
	// These traits match the exact template, not a class derived from it or a const form of it.
	// The non-matching case still defines Element as void, because std::conditional_t names both
	// of its alternatives: TObjectPropertyImpl<UFoo*> mentions TIsTObjectPtr<UFoo*>::Element
	// although it does not pick it. TIsTMap needs no such filler, since Key and Value are named
	// after its value has been tested.
	template <typename T> struct TIsTArray : std::false_type { using Element = void; };
	template <typename E> struct TIsTArray<TArray<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTOptional : std::false_type { using Element = void; };
	template <typename E> struct TIsTOptional<TOptional<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTMap : std::false_type {};
	template <typename K, typename V> struct TIsTMap<TMap<K, V>> : std::true_type { using Key = K; using Value = V; };
	template <typename T> struct TIsTSet : std::false_type { using Element = void; };
	template <typename E> struct TIsTSet<TSet<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTObjectPtr : std::false_type { using Element = void; };
	template <typename E> struct TIsTObjectPtr<TObjectPtr<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTSubclassOf : std::false_type { using Element = void; };
	template <typename E> struct TIsTSubclassOf<TSubclassOf<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTWeakObjectPtr : std::false_type { using Element = void; };
	template <typename E> struct TIsTWeakObjectPtr<TWeakObjectPtr<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTSoftObjectPtr : std::false_type { using Element = void; };
	template <typename E> struct TIsTSoftObjectPtr<TSoftObjectPtr<E>> : std::true_type { using Element = E; };
	template <typename T> struct TIsTSoftClassPtr : std::false_type { using Element = void; };
	template <typename E> struct TIsTSoftClassPtr<TSoftClassPtr<E>> : std::true_type { using Element = E; };

	// Satisfied by a static StaticStruct() that can be called on T. MakeProperty tests it ahead of
	// CBaseStructure, so a struct with its own StaticStruct() uses that one even if a
	// TBaseStructure specialisation exists as well.
	template <typename T>
	concept CReflectedStruct = requires { { T::StaticStruct() } -> std::convertible_to<UScriptStruct*>; };

	// A struct of Core, which cannot carry GENERATED_BODY, is reflected through TBaseStructure<T>::Get().
	template <typename T>
	concept CBaseStructure = requires { { TBaseStructure<T>::Get() } -> std::convertible_to<UScriptStruct*>; };

	// "UFoo" for a class: its prefix letter and name.
	COREUOBJECT_API FString ClassCPPName(const UClass* Class);
	COREUOBJECT_API FString TemplateCPPType(const TCHAR* Template, const FString& Argument, FString* ExtendedTypeText);
	COREUOBJECT_API UEnum* CheckedStaticEnum(UEnum* Enum, const std::type_info& Type);
	// Hands a strong reference to the collector and stores what it gives back when that differs.
	COREUOBJECT_API void VisitObjectReference(const FObjectPropertyBase& Property, void* Value, FReferenceCollector& Collector, const UObject* Referencer);

	// Declared ahead of its definition because the two depend on each other: the enum and
	// container properties below call it for their inner types, and its body creates those same
	// property classes.
	template <typename T>
	TUniquePtr<FProperty> MakeProperty(FName Name, EPropertyFlags Flags);

	// An object pointer field (UFoo* or TObjectPtr<UFoo>).
	template <typename TStorage>
	class TObjectPropertyImpl final : public TProperty<FObjectProperty, TStorage>
	{
		using Base = TProperty<FObjectProperty, TStorage>;
		using Pointee = std::conditional_t<TIsTObjectPtr<TStorage>::value, typename TIsTObjectPtr<TStorage>::Element, std::remove_pointer_t<TStorage>>;
		using MutablePointee = std::remove_const_t<Pointee>;

	public:
		// The flag records how the field is stored: UFoo* keeps InFlags as they are,
		// TObjectPtr<UFoo> adds CPF_TObjectPtrWrapper. Const is stripped from the pointee first,
		// so const UFoo* and UFoo* name the same class.
		TObjectPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags | (TIsTObjectPtr<TStorage>::value ? CPF_TObjectPtrWrapper : CPF_None), MutablePointee::StaticClass()) {}

		FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
		{
			if constexpr (TIsTObjectPtr<TStorage>::value) { return TemplateCPPType(TEXT("TObjectPtr"), ClassCPPName(this->PropertyClass), ExtendedTypeText); }
			else { return ClassCPPName(this->PropertyClass) + TEXT("*"); }
		}
		UObject* GetObjectPropertyValue(const void* Address) const override
		{
			return const_cast<MutablePointee*>(static_cast<const MutablePointee*>(ToRawPtr(Base::GetPropertyValue(Address))));
		}
		void SetObjectPropertyValue(void* Address, UObject* Value) const override
		{
			*Base::GetPropertyValuePtr(Address) = this->AllowObject(Value) ? static_cast<MutablePointee*>(Value) : nullptr;
		}
		bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetObjectPropertyValue(A) == GetObjectPropertyValue(B); }
		void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override
		{
			VisitObjectReference(*this, Value, Collector, Referencer);
		}
	};

	// A class reference field (UClass*, TObjectPtr<UClass>, TSubclassOf<UFoo>).
	template <typename TStorage>
	class TClassPropertyImpl final : public TProperty<FClassProperty, TStorage>
	{
		using Base = TProperty<FClassProperty, TStorage>;

		// The class that a stored value must derive from. TSubclassOf<UFoo> gives UFoo, while
		// UClass* and TObjectPtr<UClass> name no bound and get UObject, the root of all classes.
		static UClass* MetaClassOf()
		{
			if constexpr (TIsTSubclassOf<TStorage>::value) { return TIsTSubclassOf<TStorage>::Element::StaticClass(); }
			else { return UObject::StaticClass(); }
		}
		// Static, like MetaClassOf, because both are called while the base class is still being
		// constructed. The wrapper flags differ by storage: TSubclassOf gets CPF_UObjectWrapper,
		// TObjectPtr gets CPF_TObjectPtrWrapper and a plain UClass* gets neither.
		static EPropertyFlags ExtraFlags()
		{
			if constexpr (TIsTSubclassOf<TStorage>::value) { return CPF_UObjectWrapper; }
			else if constexpr (TIsTObjectPtr<TStorage>::value) { return CPF_TObjectPtrWrapper; }
			else { return CPF_None; }
		}

	public:
		TClassPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags | ExtraFlags(), MetaClassOf()) {}

		FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
		{
			if constexpr (TIsTSubclassOf<TStorage>::value) { return TemplateCPPType(TEXT("TSubclassOf"), ClassCPPName(this->MetaClass), ExtendedTypeText); }
			else if constexpr (TIsTObjectPtr<TStorage>::value) { return TemplateCPPType(TEXT("TObjectPtr"), TEXT("UClass"), ExtendedTypeText); }
			else { return TEXT("UClass*"); }
		}
		UObject* GetObjectPropertyValue(const void* Address) const override
		{
			const TStorage& Value = Base::GetPropertyValue(Address);
			if constexpr (TIsTSubclassOf<TStorage>::value) { return Value.GetRaw(); }
			else { return const_cast<UClass*>(static_cast<const UClass*>(ToRawPtr(Value))); }
		}
		void SetObjectPropertyValue(void* Address, UObject* Value) const override
		{
			*Base::GetPropertyValuePtr(Address) = this->AllowObject(Value) ? static_cast<UClass*>(Value) : nullptr;
		}
		bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetObjectPropertyValue(A) == GetObjectPropertyValue(B); }
		void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override
		{
			VisitObjectReference(*this, Value, Collector, Referencer);
		}
	};

	template <typename TElement>
	class TWeakObjectPropertyImpl final : public TProperty<FWeakObjectProperty, TWeakObjectPtr<TElement>>
	{
		using Base = TProperty<FWeakObjectProperty, TWeakObjectPtr<TElement>>;
		using MutableElement = std::remove_const_t<TElement>;

	public:
		// The template argument is the element type, not the storage type, so TWeakObjectPtr<const
		// UFoo> is stored as declared while the property's class comes from UFoo.
		TWeakObjectPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags | CPF_UObjectWrapper, MutableElement::StaticClass()) {}

		FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
		{
			return TemplateCPPType(TEXT("TWeakObjectPtr"), ClassCPPName(this->PropertyClass), ExtendedTypeText);
		}
		// Resolves the weak pointer at the time of the call, so the result is null once the object
		// is gone even though the field itself was not written. Test the result after each read
		// instead of keeping it.
		UObject* GetObjectPropertyValue(const void* Address) const override
		{
			return const_cast<MutableElement*>(static_cast<const MutableElement*>(Base::GetPropertyValue(Address).Get()));
		}
		void SetObjectPropertyValue(void* Address, UObject* Value) const override
		{
			*Base::GetPropertyValuePtr(Address) = this->AllowObject(Value) ? static_cast<MutableElement*>(Value) : nullptr;
		}
		// Compares the weak pointers themselves, not the objects they resolve to, so
		// TWeakObjectPtr's own operator decides how stale pointers compare.
		bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return Base::GetPropertyValue(A) == Base::GetPropertyValue(B); }
		void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override
		{
			// Unlike the strong properties this reads with Get(true), not through
			// GetObjectPropertyValue, and reports through HandleWeakObjectReference. The separate
			// call lets a collector tell a weak reference, which does not keep its object alive,
			// from one that does.
			UObject* Before = Base::GetPropertyValue(Value).Get(true);
			UObject* After = Before;
			Collector.HandleWeakObjectReference(After, Referencer);
			if (After != Before)
			{
				SetObjectPropertyValue(Value, After);
			}
		}
	};

	// One template serves both soft pointers, with the base class picked by bIsClass. It does not
	// override VisitReferences as the object, class and weak properties do, because the field
	// holds a path and not a pointer that owns its target.
	template <typename TStorage>
	class TSoftObjectPropertyImpl final : public TProperty<std::conditional_t<TIsTSoftClassPtr<TStorage>::value, FSoftClassProperty, FSoftObjectProperty>, TStorage>
	{
		static constexpr bool bIsClass = TIsTSoftClassPtr<TStorage>::value;
		using Element = std::conditional_t<bIsClass, typename TIsTSoftClassPtr<TStorage>::Element, typename TIsTSoftObjectPtr<TStorage>::Element>;
		using Base = TProperty<std::conditional_t<bIsClass, FSoftClassProperty, FSoftObjectProperty>, TStorage>;

	public:
		// The class argument is PropertyClass for an object path and MetaClass for a class path.
		TSoftObjectPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags | CPF_UObjectWrapper, Element::StaticClass()) {}

		FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
		{
			return TemplateCPPType(bIsClass ? TEXT("TSoftClassPtr") : TEXT("TSoftObjectPtr"), ClassCPPName(Element::StaticClass()), ExtendedTypeText);
		}
		// Null does not mean that the field is empty: a path whose object is not loaded also
		// resolves to null. Use GetSoftObjectPathValue to tell the two apart.
		UObject* GetObjectPropertyValue(const void* Address) const override { return Base::GetPropertyValue(Address).Get(); }
		// The object is turned into its path and the pointer itself is not kept. An object that
		// AllowObject rejects resets the field to an empty path.
		void SetObjectPropertyValue(void* Address, UObject* Value) const override
		{
			*Base::GetPropertyValuePtr(Address) = TStorage(this->AllowObject(Value) ? FSoftObjectPath(Value) : FSoftObjectPath());
		}
		FSoftObjectPath GetSoftObjectPathValue(const void* Address) const override { return Base::GetPropertyValue(Address).ToSoftObjectPath(); }
		// The path is stored without the AllowObject test, which needs an object to look at: a
		// path may name something that is not loaded yet.
		void SetSoftObjectPathValue(void* Address, const FSoftObjectPath& Path) const override { *Base::GetPropertyValuePtr(Address) = TStorage(Path); }
		// Compares what is stored and not what Get() returns, so two different paths to unloaded
		// objects are not taken as equal for both resolving to null.
		bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return Base::GetPropertyValue(A) == Base::GetPropertyValue(B); }
	};

	template <typename TEnum>
	class TEnumPropertyImpl final : public TProperty<FEnumProperty, TEnum>
	{
		using Base = TProperty<FEnumProperty, TEnum>;
		using Underlying = std::underlying_type_t<TEnum>;

		// MakeProperty returns the general FProperty, but the base class wants a numeric one, so
		// ownership is released and wrapped again under the derived type. The cast is unchecked
		// and relies on Underlying being an integer type: an enum over uint8 gets an
		// FByteProperty, one over int32 an FIntProperty.
		static TUniquePtr<FNumericProperty> MakeUnderlying(FName InName)
		{
			TUniquePtr<FProperty> Made = MakeProperty<Underlying>(InName, CPF_None);
			return TUniquePtr<FNumericProperty>(static_cast<FNumericProperty*>(Made.Release()));
		}

	public:
		TEnumPropertyImpl(FName InName, EPropertyFlags InFlags)
			: Base(InName, InFlags, CheckedStaticEnum(StaticEnum<TEnum>(), typeid(TEnum)), MakeUnderlying(InName)) {}

		bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return Base::GetPropertyValue(A) == Base::GetPropertyValue(B); }
	};

	template <typename TElement>
	class TArrayPropertyImpl final : public TProperty<FArrayProperty, TArray<TElement>>
	{
		// The reason is Array_GetData, which hands out element addresses. bool is refused just as
		// an array element; MakeProperty<bool> itself works, and so does TOptional<bool>.
		static_assert(!std::is_same_v<TElement, bool>, "TArray<bool> cannot be reflected: its elements are not addressable");
		using Base = TProperty<FArrayProperty, TArray<TElement>>;

	public:
		// The element property takes the array's name but none of its flags, so CPF_Edit and the
		// like stay on the outer property. The call recurses: TArray<TArray<int32>> gives an array
		// property holding an array property holding an FIntProperty.
		TArrayPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags, MakeProperty<TElement>(InName, CPF_None)) {}

	protected:
		int32 Array_Num(const void* ArrayPtr) const override { return Base::GetPropertyValue(ArrayPtr).Num(); }
		// The address is that of the first element in the live storage. Array_Resize, Array_Insert
		// and Array_Remove may move or destroy elements, so fetch it again after any of them.
		uint8* Array_GetData(void* ArrayPtr) const override { return reinterpret_cast<uint8*>(Base::GetPropertyValuePtr(ArrayPtr)->GetData()); }
		void Array_Resize(void* ArrayPtr, int32 NewNum) const override { Base::GetPropertyValuePtr(ArrayPtr)->SetNum(NewNum); }
		void Array_Insert(void* ArrayPtr, int32 Index, int32 Count) const override
		{
			// Inserts Count copies of a default element before Index: with [a, b], Index 1 and
			// Count 2 the result is [a, default, default, b]. Index must lie between 0 and the
			// current length, where the length itself appends; nothing here clamps it.
			auto& Storage = Base::GetPropertyValuePtr(ArrayPtr)->GetStorage();
			Storage.insert(Storage.begin() + Index, static_cast<size_t>(Count), TElement());
		}
		void Array_Remove(void* ArrayPtr, int32 Index, int32 Count) const override { Base::GetPropertyValuePtr(ArrayPtr)->RemoveAt(Index, Count); }
	};

	template <typename TElement>
	class TOptionalPropertyImpl final : public TProperty<FOptionalProperty, TOptional<TElement>>
	{
		using Base = TProperty<FOptionalProperty, TOptional<TElement>>;

	public:
		TOptionalPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags, MakeProperty<TElement>(InName, CPF_None)) {}

		bool IsSet(const void* Data) const override { return Base::GetPropertyValue(Data).IsSet(); }
		// Emplace builds a fresh default value even if the optional was already set, so the
		// earlier value is lost. The caller is expected to overwrite what the returned pointer
		// addresses.
		void* MarkSetAndGetInitializedValuePointerToReplace(void* Data) const override { return &Base::GetPropertyValuePtr(Data)->Emplace(); }
		void MarkUnset(void* Data) const override { Base::GetPropertyValuePtr(Data)->Reset(); }
		// Returns null for an unset optional, so a reader can test and fetch in one call.
		const void* GetValuePointerForReadIfSet(const void* Data) const override { return Base::GetPropertyValue(Data).GetPtrOrNull(); }
	};

	template <typename TKey, typename TValue>
	class TMapPropertyImpl final : public TProperty<FMapProperty, TMap<TKey, TValue>>
	{
		using Base = TProperty<FMapProperty, TMap<TKey, TValue>>;
		using MapType = TMap<TKey, TValue>;

	public:
		// The two inner properties must differ in name: a map called Scores gets a key property
		// Scores_Key and a value property Scores. As with arrays, the map's own flags are not
		// passed down.
		TMapPropertyImpl(FName InName, EPropertyFlags InFlags)
			: Base(InName, InFlags, MakeProperty<TKey>(FName(InName.ToString() + TEXT("_Key")), CPF_None), MakeProperty<TValue>(InName, CPF_None)) {}

		// Values are visited where they are, since changing one does not disturb the hashing. Keys
		// are visited as copies, and a first pass just finds out whether any of them would change,
		// so that the usual case costs no rebuild.
		void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override
		{
			MapType& Map = *Base::GetPropertyValuePtr(Value);
			bool bKeyChanged = false;
			for (auto& Pair : Map)
			{
				if (this->ValueProp->ContainsObjectReference())
				{
					this->ValueProp->VisitReferences(&Pair.Value, Collector, Referencer);
				}
				if (this->KeyProp->ContainsObjectReference())
				{
					TKey Key = Pair.Key;
					this->KeyProp->VisitReferences(&Key, Collector, Referencer);
					// Written as a negated == so that a key type needs no operator beyond the
					// equality that hashing asks for anyway.
					bKeyChanged |= !(Key == Pair.Key);
				}
			}
			if (bKeyChanged)
			{
				// Keys are hashed where they are stored, so changed keys go into a rebuilt map.
				MapType Rebuilt;
				for (auto& Pair : Map)
				{
					// The changed keys of the first pass were thrown away, so each key goes to the
					// collector a second time. The collector must therefore give the same
					// replacement for the same key on both visits.
					TKey Key = Pair.Key;
					this->KeyProp->VisitReferences(&Key, Collector, Referencer);
					// Two keys that were replaced by the same object, or both by null, collapse
					// into one entry here. The values have been moved out of Map, so it must not
					// be read again before the assignment below replaces it.
					Rebuilt.Add(std::move(Key), std::move(Pair.Value));
				}
				Map = std::move(Rebuilt);
			}
		}

	protected:
		int32 Map_Num(const void* MapPtr) const override { return Base::GetPropertyValue(MapPtr).Num(); }
		// Index is a position in iteration order, found by counting from the start, and not a
		// stable slot: adding or removing a pair may shift it. Walking a whole map this way is
		// quadratic, 500500 steps for 1000 pairs. An index outside the map, negative included,
		// sets both outputs to null.
		void Map_GetPair(void* MapPtr, int32 Index, void*& OutKey, void*& OutValue) const override
		{
			int32 Position = 0;
			for (auto& Pair : *Base::GetPropertyValuePtr(MapPtr))
			{
				if (Position++ == Index)
				{
					OutKey = &Pair.Key;
					OutValue = &Pair.Value;
					return;
				}
			}
			OutKey = nullptr;
			OutValue = nullptr;
		}
		void* Map_Find(void* MapPtr, const void* Key) const override { return Base::GetPropertyValuePtr(MapPtr)->Find(*static_cast<const TKey*>(Key)); }
		// Key and Value are read as TKey and TValue without a check, so they must point to
		// constructed objects of just those types. Both are copied; the result addresses the
		// stored value and holds until the map is next changed.
		void* Map_Add(void* MapPtr, const void* Key, const void* Value) const override
		{
			return &Base::GetPropertyValuePtr(MapPtr)->Add(*static_cast<const TKey*>(Key), *static_cast<const TValue*>(Value));
		}
		void Map_Remove(void* MapPtr, const void* Key) const override { Base::GetPropertyValuePtr(MapPtr)->Remove(*static_cast<const TKey*>(Key)); }
		void Map_Empty(void* MapPtr) const override { Base::GetPropertyValuePtr(MapPtr)->Empty(); }
	};

	template <typename TElement>
	class TSetPropertyImpl final : public TProperty<FSetProperty, TSet<TElement>>
	{
		using Base = TProperty<FSetProperty, TSet<TElement>>;
		using SetType = TSet<TElement>;

	public:
		TSetPropertyImpl(FName InName, EPropertyFlags InFlags) : Base(InName, InFlags, MakeProperty<TElement>(InName, CPF_None)) {}

		// The new set is filled in the same pass that looks for changes, so each element is
		// visited once, unlike the keys of a map. If nothing changed the copy is dropped and the
		// original stays untouched.
		void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override
		{
			SetType& Set = *Base::GetPropertyValuePtr(Value);
			SetType Rebuilt;
			bool bChanged = false;
			for (const TElement& Element : Set)
			{
				// Elements are hashed where they are stored, so the collector may alter just a
				// copy. Elements that receive the same replacement merge: two objects both
				// replaced by null leave a single null in Rebuilt.
				TElement Copy = Element;
				this->ElementProp->VisitReferences(&Copy, Collector, Referencer);
				bChanged |= !(Copy == Element);
				Rebuilt.Add(Copy);
			}
			if (bChanged)
			{
				Set = std::move(Rebuilt);
			}
		}

	protected:
		int32 Set_Num(const void* SetPtr) const override { return Base::GetPropertyValue(SetPtr).Num(); }
		// Counts from the start like Map_GetPair and returns null for an index out of range. The
		// pointer is const because writing through it would leave the element under its old hash.
		const void* Set_GetElement(const void* SetPtr, int32 Index) const override
		{
			int32 Position = 0;
			for (const TElement& Element : Base::GetPropertyValue(SetPtr))
			{
				if (Position++ == Index)
				{
					return &Element;
				}
			}
			return nullptr;
		}
		bool Set_Contains(const void* SetPtr, const void* Element) const override { return Base::GetPropertyValue(SetPtr).Contains(*static_cast<const TElement*>(Element)); }
		void Set_Add(void* SetPtr, const void* Element) const override { Base::GetPropertyValuePtr(SetPtr)->Add(*static_cast<const TElement*>(Element)); }
		void Set_Remove(void* SetPtr, const void* Element) const override { Base::GetPropertyValuePtr(SetPtr)->Remove(*static_cast<const TElement*>(Element)); }
		void Set_Empty(void* SetPtr) const override { Base::GetPropertyValuePtr(SetPtr)->Empty(); }
	};

	template <typename T>
	TUniquePtr<FProperty> MakeProperty(FName Name, EPropertyFlags Flags)
	{
		// A const or reference type would match none of the exact comparisons below. Callers strip
		// these first, as TParamTraits does for parameters by passing its Storage type.
		static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "MakeProperty takes the stored type");
		if constexpr (std::is_same_v<T, bool>) { return MakeUnique<FBoolProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, int8>) { return MakeUnique<FInt8Property>(Name, Flags); }
		else if constexpr (std::is_same_v<T, int16>) { return MakeUnique<FInt16Property>(Name, Flags); }
		else if constexpr (std::is_same_v<T, int32>) { return MakeUnique<FIntProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, int64>) { return MakeUnique<FInt64Property>(Name, Flags); }
		else if constexpr (std::is_same_v<T, uint8>) { return MakeUnique<FByteProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, uint16>) { return MakeUnique<FUInt16Property>(Name, Flags); }
		else if constexpr (std::is_same_v<T, uint32>) { return MakeUnique<FUInt32Property>(Name, Flags); }
		else if constexpr (std::is_same_v<T, uint64>) { return MakeUnique<FUInt64Property>(Name, Flags); }
		else if constexpr (std::is_same_v<T, float>) { return MakeUnique<FFloatProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, double>) { return MakeUnique<FDoubleProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, FString>) { return MakeUnique<FStrProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, FName>) { return MakeUnique<FNameProperty>(Name, Flags); }
		else if constexpr (std::is_same_v<T, FText>) { return MakeUnique<FTextProperty>(Name, Flags); }
		else if constexpr (std::is_enum_v<T>) { return MakeUnique<TEnumPropertyImpl<T>>(Name, Flags); }
		else if constexpr (std::is_pointer_v<T>)
		{
			using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
			// is_base_of needs the complete class, so the .cpp that registers a UFoo* field must
			// include UFoo's header; a forward declaration is not enough.
			static_assert(std::is_base_of_v<UObject, Pointee>, "only object pointers can be reflected");
			// Chosen by exact type: UClass* and const UClass* become class properties, while a
			// pointer to a class derived from UClass stays an object property.
			if constexpr (std::is_same_v<Pointee, UClass>) { return MakeUnique<TClassPropertyImpl<T>>(Name, Flags); }
			else { return MakeUnique<TObjectPropertyImpl<T>>(Name, Flags); }
		}
		else if constexpr (TIsTObjectPtr<T>::value)
		{
			using Pointee = std::remove_cv_t<typename TIsTObjectPtr<T>::Element>;
			if constexpr (std::is_same_v<Pointee, UClass>) { return MakeUnique<TClassPropertyImpl<T>>(Name, Flags); }
			else { return MakeUnique<TObjectPropertyImpl<T>>(Name, Flags); }
		}
		else if constexpr (TIsTSubclassOf<T>::value) { return MakeUnique<TClassPropertyImpl<T>>(Name, Flags); }
		else if constexpr (TIsTWeakObjectPtr<T>::value) { return MakeUnique<TWeakObjectPropertyImpl<typename TIsTWeakObjectPtr<T>::Element>>(Name, Flags); }
		else if constexpr (TIsTSoftObjectPtr<T>::value || TIsTSoftClassPtr<T>::value) { return MakeUnique<TSoftObjectPropertyImpl<T>>(Name, Flags); }
		else if constexpr (TIsTArray<T>::value) { return MakeUnique<TArrayPropertyImpl<typename TIsTArray<T>::Element>>(Name, Flags); }
		else if constexpr (TIsTOptional<T>::value) { return MakeUnique<TOptionalPropertyImpl<typename TIsTOptional<T>::Element>>(Name, Flags); }
		else if constexpr (TIsTMap<T>::value) { return MakeUnique<TMapPropertyImpl<typename TIsTMap<T>::Key, typename TIsTMap<T>::Value>>(Name, Flags); }
		else if constexpr (TIsTSet<T>::value) { return MakeUnique<TSetPropertyImpl<typename TIsTSet<T>::Element>>(Name, Flags); }
		else if constexpr (CReflectedStruct<T>) { return MakeUnique<FStructProperty>(Name, Flags, T::StaticStruct()); }
		else if constexpr (CBaseStructure<T>) { return MakeUnique<FStructProperty>(Name, Flags, TBaseStructure<T>::Get()); }
		else
		{
			// The condition depends on T, so it fails when this branch is really instantiated and
			// not as soon as the template is parsed.
			static_assert(sizeof(T) == 0, "this C++ type cannot be reflected");
			return nullptr;
		}
	}
}
