/*
 * Compares array, optional, map and set properties and converts them to and from text by passing
 * each element to an inner property that the container owns. Arrays, maps and sets are written as
 * comma-separated lists in parentheses, and an optional as its bare value or nothing.
 * PPF_Delimited is added for inner values so that their text cannot run into the separators. The
 * list importers empty their target first and fill it as they read, so a failure can leave it
 * partly filled; FProperty::TryImportText avoids this by importing into a copy.
 */
#include "PropertyText.h"
#include "UObjectInternals.h"

#include <new>

namespace
{
	// A default-constructed value of a property, for reading keys and elements before they are stored.
	class FScratchValue
	{
	public:
		// Keeps a plain pointer to the property, which must outlive this object because the
		// destructor uses it again.
		explicit FScratchValue(const FProperty* InProperty) : Property(InProperty)
		{
			Memory = ::operator new(static_cast<std::size_t>(Property->GetElementSize() > 0 ? Property->GetElementSize() : 1), std::align_val_t{Alignment()});
			Property->InitializeValue(Memory);
		}
		// Ends the value's lifetime before releasing its memory, so anything the value owns is
		// released first. Being a destructor, it also covers the early returns of the importers.
		~FScratchValue()
		{
			Property->DestroyValue(Memory);
			::operator delete(Memory, std::align_val_t{Alignment()});
		}
		// A copy would share Memory, and both destructors would then free it.
		FScratchValue(const FScratchValue&) = delete;
		FScratchValue& operator=(const FScratchValue&) = delete;
		void* Get() const { return Memory; }

	private:
		// Used for both allocation and release, which must agree on the alignment.
		std::size_t Alignment() const { return static_cast<std::size_t>(Property->GetMinAlignment() > 16 ? Property->GetMinAlignment() : 16); }
		const FProperty* Property;
		void* Memory = nullptr;
	};
}

// Inner is taken from InInner before OwnedInner moves it away. Members are initialised in the
// order of their declaration, so Inner must stay declared ahead of OwnedInner; otherwise it would
// be null and the check would fire.
FArrayProperty::FArrayProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InInner)
	: FProperty(InName, InFlags, InSize, InAlignment), Inner(InInner.Get()), OwnedInner(std::move(InInner))
{
	check(Inner);
	Inner->SetOwner(nullptr, this);
}

FString FArrayProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return QelReflection::TemplateCPPType(TEXT("TArray"), Inner->GetCPPType(), ExtendedTypeText);
}

// Position counts: (1,2) and (2,1) are different arrays.
bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper HelperA(this, A);
	FScriptArrayHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		// No default is passed for an element, so each one is written in full even where it equals
		// the default array's element.
		Inner->ExportTextItem_Direct(ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	FScriptArrayHelper Helper(this, Data);
	Helper.EmptyValues();
	return QelPropertyText::ImportList(Buffer, ErrorText, TEXT("an array"), [&](const TCHAR* Cursor) -> const TCHAR*
		{
			// The element is added first, so that the inner property has an initialised value to
			// import into. Its address is fetched after the add because growing the array may move
			// its elements.
			const int32 Index = Helper.AddValue();
			return Inner->ImportText_Direct(Cursor, Helper.GetRawPtr(Index), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		});
}

void FArrayProperty::VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	FScriptArrayHelper Helper(this, Value);
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		Inner->VisitReferences(Helper.GetRawPtr(Index), Collector, Referencer);
	}
}

// An empty array gives null for any index; otherwise the index must be in range.
uint8* FScriptArrayHelper::GetRawPtr(int32 Index) const
{
	if (Num() == 0)
	{
		return nullptr;
	}
	check(Index >= 0 && Index < Num());
	// Both factors are widened before multiplying, so the offset of a large array does not
	// overflow int32. Index 3 with 8-byte elements lies 24 bytes in.
	return Property->Array_GetData(Array) + static_cast<SIZE_T>(Index) * static_cast<SIZE_T>(Property->Inner->GetElementSize());
}

// Returns the index of the first new element: adding 2 to an array of 3 returns 3, and the new
// elements are 3 and 4.
int32 FScriptArrayHelper::AddValues(int32 Count)
{
	const int32 First = Num();
	Property->Array_Resize(Array, First + Count);
	return First;
}

void FScriptArrayHelper::InsertValues(int32 Index, int32 Count)
{
	// Index may equal Num(), which puts the new elements at the end.
	check(Index >= 0 && Index <= Num());
	Property->Array_Insert(Array, Index, Count);
}

void FScriptArrayHelper::RemoveValues(int32 Index, int32 Count)
{
	check(Index >= 0 && Count >= 0 && Index + Count <= Num());
	Property->Array_Remove(Array, Index, Count);
}

// The value property gets this property as its owner, so FField::GetOwnerStruct can climb from it
// to the struct.
FOptionalProperty::FOptionalProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InValueProperty)
	: FProperty(InName, InFlags, InSize, InAlignment), ValueProperty(std::move(InValueProperty))
{
	check(ValueProperty);
	ValueProperty->SetOwner(nullptr, this);
}

FString FOptionalProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return QelReflection::TemplateCPPType(TEXT("TOptional"), ValueProperty->GetCPPType(), ExtendedTypeText);
}

// Two unset optionals are equal, and a set one never equals an unset one, whatever value it holds.
bool FOptionalProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const void* ValueA = GetValuePointerForReadIfSet(A);
	const void* ValueB = GetValuePointerForReadIfSet(B);
	if (!ValueA || !ValueB)
	{
		return !ValueA && !ValueB;
	}
	return ValueProperty->Identical(ValueA, ValueB, PortFlags);
}

void FOptionalProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Set values are written delimited, so that a set empty string ("") differs from unset (nothing).
	if (const void* Value = GetValuePointerForReadIfSet(PropertyValue))
	{
		ValueProperty->ExportTextItem_Direct(ValueStr, Value, nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
}

// Nothing before a comma, a closing parenthesis or the end of the text means unset, which mirrors
// the export. In the array text "(,5)" the first optional is unset and the second holds 5.
const TCHAR* FOptionalProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = Buffer;
	QelPropertyText::SkipWhitespace(Cursor);
	if (*Cursor == 0 || *Cursor == TEXT(',') || *Cursor == TEXT(')'))
	{
		MarkUnset(Data);
		return Cursor;
	}
	// The optional must be set before the import, because the inner property needs an initialised
	// value to write to. If the import then fails, the optional stays set.
	void* Value = MarkSetAndGetInitializedValuePointerToReplace(Data);
	return ValueProperty->ImportText_Direct(Cursor, Value, OwnerObject, PortFlags | PPF_Delimited, ErrorText);
}

void FOptionalProperty::VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	if (const void* Set = GetValuePointerForReadIfSet(Value))
	{
		// The accessor returns a const pointer while the visitor takes a mutable one. The cast is
		// valid because Value itself came in as mutable.
		ValueProperty->VisitReferences(const_cast<void*>(Set), Collector, Referencer);
	}
}

// Both raw pointers must be read before the owning members take the properties over, so this
// depends on their order of declaration in the class.
FMapProperty::FMapProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InKeyProp, TUniquePtr<FProperty> InValueProp)
	: FProperty(InName, InFlags, InSize, InAlignment), KeyProp(InKeyProp.Get()), ValueProp(InValueProp.Get()), OwnedKey(std::move(InKeyProp)), OwnedValue(std::move(InValueProp))
{
	check(KeyProp && ValueProp);
	KeyProp->SetOwner(nullptr, this);
	ValueProp->SetOwner(nullptr, this);
}

FString FMapProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return QelReflection::TemplateCPPType(TEXT("TMap"), KeyProp->GetCPPType() + TEXT(", ") + ValueProp->GetCPPType(), ExtendedTypeText);
}

// The order of entries does not matter, since each key of A is looked up in B. Keys are unique, so
// equal counts and a match for every key of A leave no extra key in B.
bool FMapProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptMapHelper HelperA(this, A);
	FScriptMapHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		const uint8* ValueB = HelperB.FindValueFromHash(HelperA.GetKeyPtr(Index));
		if (!ValueB || !ValueProp->Identical(HelperA.GetValuePtr(Index), ValueB, PortFlags))
		{
			return false;
		}
	}
	return true;
}

// Each entry has its own parentheses inside the outer pair: a map from 1 to 2 and 3 to 4 is
// written as ((1,2),(3,4)), and an empty map as ().
void FMapProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptMapHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		ValueStr += Index > 0 ? TEXT(",(") : TEXT("(");
		KeyProp->ExportTextItem_Direct(ValueStr, Helper.GetKeyPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
		ValueStr += TEXT(",");
		ValueProp->ExportTextItem_Direct(ValueStr, Helper.GetValuePtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
		ValueStr += TEXT(")");
	}
	ValueStr += TEXT(")");
}

const TCHAR* FMapProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	// The text replaces the map's contents, so earlier entries go even if the read then fails.
	Map_Empty(Data);
	return QelPropertyText::ImportList(Buffer, ErrorText, TEXT("a map"), [&](const TCHAR* Cursor) -> const TCHAR*
		{
			// The key is read into scratch memory because a map places an entry by its key, which
			// must be complete before it is stored.
			FScratchValue Key(KeyProp);
			FScratchValue Value(ValueProp);
			if (!QelPropertyText::Expect(Cursor, TEXT('(')))
			{
				QelPropertyText::ReportError(ErrorText, TEXT("Expected '(' to start a map entry"));
				return nullptr;
			}
			// Skipped here because an importer need not do so itself; the one for FGuid does not.
			QelPropertyText::SkipWhitespace(Cursor);
			Cursor = KeyProp->ImportText_Direct(Cursor, Key.Get(), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
			if (!Cursor)
			{
				return nullptr;
			}
			if (!QelPropertyText::Expect(Cursor, TEXT(',')))
			{
				QelPropertyText::ReportError(ErrorText, TEXT("Expected ',' after a map key"));
				return nullptr;
			}
			QelPropertyText::SkipWhitespace(Cursor);
			Cursor = ValueProp->ImportText_Direct(Cursor, Value.Get(), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
			if (!Cursor)
			{
				return nullptr;
			}
			if (!QelPropertyText::Expect(Cursor, TEXT(')')))
			{
				QelPropertyText::ReportError(ErrorText, TEXT("Expected ')' to end a map entry"));
				return nullptr;
			}
			// Reached only after the closing parenthesis, so a broken entry adds nothing, while
			// the entries before it remain.
			Map_Add(Data, Key.Get(), Value.Get());
			return Cursor;
		});
}

uint8* FScriptMapHelper::GetKeyPtr(int32 Index) const
{
	void* Key = nullptr;
	void* Value = nullptr;
	Property->Map_GetPair(Map, Index, Key, Value);
	return static_cast<uint8*>(Key);
}

uint8* FScriptMapHelper::GetValuePtr(int32 Index) const
{
	void* Key = nullptr;
	void* Value = nullptr;
	Property->Map_GetPair(Map, Index, Key, Value);
	return static_cast<uint8*>(Value);
}

FSetProperty::FSetProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InElementProp)
	: FProperty(InName, InFlags, InSize, InAlignment), ElementProp(InElementProp.Get()), OwnedElement(std::move(InElementProp))
{
	check(ElementProp);
	ElementProp->SetOwner(nullptr, this);
}

FString FSetProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return QelReflection::TemplateCPPType(TEXT("TSet"), ElementProp->GetCPPType(), ExtendedTypeText);
}

// Order is ignored. Elements are unique, so equal counts and every element of A found in B mean
// the sets match. Set_Contains decides equality here, so PortFlags has no effect.
bool FSetProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int32 Num = Set_Num(A);
	if (Num != Set_Num(B))
	{
		return false;
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (!Set_Contains(B, Set_GetElement(A, Index)))
		{
			return false;
		}
	}
	return true;
}

void FSetProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += TEXT("(");
	const int32 Num = Set_Num(PropertyValue);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		ElementProp->ExportTextItem_Direct(ValueStr, Set_GetElement(PropertyValue, Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

// Replaces the set's contents. Each element is completed in scratch memory before it is added,
// because changing an element already in a set could put it out of step with its lookup.
const TCHAR* FSetProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	Set_Empty(Data);
	return QelPropertyText::ImportList(Buffer, ErrorText, TEXT("a set"), [&](const TCHAR* Cursor) -> const TCHAR*
		{
			FScratchValue Element(ElementProp);
			Cursor = ElementProp->ImportText_Direct(Cursor, Element.Get(), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
			if (Cursor)
			{
				Set_Add(Data, Element.Get());
			}
			// A null from the element's importer is passed on, which tells ImportList that the
			// element failed.
			return Cursor;
		});
}
