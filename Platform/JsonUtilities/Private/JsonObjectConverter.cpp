/*
 * Conversion runs as two mirrored recursions over property reflection: StructToObject and
 * PropertyToValue build a JSON tree from struct memory, while ObjectToStruct and ValueToProperty
 * write such a tree back into memory. In each pair one function walks a struct's properties and
 * the other handles a single value, calling back for nested structs and itself for array elements.
 * Both directions share the flag filter, the enumeration rules and the choice of which structs are
 * text, so a change to one of these shifts writing and reading together. A failure anywhere
 * travels up as a null pointer or false and ends the whole conversion.
 */
#include "JsonObjectConverter.h"

#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/UnrealType.h"

#include <cfloat>
#include <cmath>

namespace
{
	using FJsonValues = TArray<TSharedPtr<FJsonValue>>;

	// Only the first letter changes, so "MaxCount" gives "maxCount" and "URL" gives "uRL". Reading
	// does not use this form; it looks fields up by the property's unchanged name.
	FString FieldName(const FProperty& Property)
	{
		FString Name = Property.GetName();
		// Guards the write to Name[0], which an empty name does not have.
		if (!Name.IsEmpty())
		{
			Name[0] = FChar::ToLower(Name[0]);
		}
		return Name;
	}

	// A property having both a wanted and a skipped flag stays out. The same masks go down into
	// nested structs, so with CheckFlags set an inner field needs one of the flags too, not just
	// the struct property around it. The inner property of an array is not tested.
	bool TakesPart(const FProperty& Property, int64 CheckFlags, int64 SkipFlags)
	{
		const EPropertyFlags Check = static_cast<EPropertyFlags>(CheckFlags);
		const EPropertyFlags Skip = static_cast<EPropertyFlags>(SkipFlags);
		return (CheckFlags == 0 || Property.HasAnyPropertyFlags(Check)) && !Property.HasAnyPropertyFlags(Skip);
	}

	// The enumeration a property carries: an enum property's, or a byte property's.
	UEnum* EnumOf(const FProperty& Property, const FNumericProperty*& OutUnderlying)
	{
		// On success OutUnderlying is the numeric property through which the enumeration's integer
		// is read and stored; the value pointer is the same for both.
		if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(&Property))
		{
			OutUnderlying = EnumProperty->GetUnderlyingProperty();
			return EnumProperty->GetEnum();
		}
		// A byte property without an enumeration fails this test and is later handled as a plain
		// number.
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property); Numeric && Numeric->IsEnum())
		{
			OutUnderlying = Numeric;
			return Numeric->GetIntPropertyEnum();
		}
		return nullptr;
	}

	// The last entry of every enumeration is its MAX (implicit or declared): no value a field may hold.
	bool IsValueEntry(const UEnum& Enum, int32 Index)
	{
		// With entries A, B and MAX, NumEnums() is 3: indices 0 and 1 pass and 2 is refused.
		// INDEX_NONE needs its own test, since being negative it would pass the upper bound.
		return Index != INDEX_NONE && Index < Enum.NumEnums() - 1;
	}

	// Writer and reader both ask this about structs, so one written as a string is also expected
	// as a string. A struct property whose Struct is null gives false here and is then refused by
	// the null checks of the struct functions.
	bool UsesTextForm(const FProperty& Property)
	{
		if (const FStructProperty* StructProperty = CastField<FStructProperty>(&Property))
		{
			const ICppStructOps* Ops = StructProperty->Struct ? StructProperty->Struct->GetCppStructOps() : nullptr;
			return Ops && Ops->HasExportTextItem();
		}
		return !(CastField<FBoolProperty>(&Property) || CastField<FNumericProperty>(&Property) || CastField<FEnumProperty>(&Property)
			|| CastField<FStrProperty>(&Property) || CastField<FNameProperty>(&Property) || CastField<FTextProperty>(&Property)
			|| CastField<FArrayProperty>(&Property));
	}

	TSharedPtr<FJsonObject> StructToObject(const UStruct* Struct, const void* Data, int64 CheckFlags, int64 SkipFlags, const FJsonObjectConverter::CustomExportCallback* ExportCb);

	// Null means failure, never a JSON null. The order of the tests matters: a byte property
	// carrying an enumeration is also numeric, so enumerations must come before numbers or their
	// names would be lost.
	TSharedPtr<FJsonValue> PropertyToValue(FProperty* Property, const void* Value, int64 CheckFlags, int64 SkipFlags, const FJsonObjectConverter::CustomExportCallback* ExportCb)
	{
		// Because this function calls itself for elements, the callback is also asked about each
		// array element, with the array's inner property, and about fields of nested structs.
		if (ExportCb && ExportCb->IsBound())
		{
			if (TSharedPtr<FJsonValue> Custom = ExportCb->Execute(Property, Value); Custom.IsValid())
			{
				return Custom;
			}
		}

		const FNumericProperty* Underlying = nullptr;
		if (const UEnum* Enum = EnumOf(*Property, Underlying))
		{
			const int64 Number = Underlying->GetSignedIntPropertyValue(Value);
			// The closing entry fails this test as well, so for A = 0, B = 1, MAX = 2 the value 1
			// is written as "B" but 2 as the number 2.
			if (IsValueEntry(*Enum, Enum->GetIndexByValue(Number)))
			{
				return MakeShared<FJsonValueString>(Enum->GetNameStringByValue(Number));
			}
			return MakeShared<FJsonValueNumber>(static_cast<double>(Number));
		}
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			return MakeShared<FJsonValueBoolean>(Bool->GetPropertyValue(Value));
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			if (Numeric->IsFloatingPoint())
			{
				return MakeShared<FJsonValueNumber>(Numeric->GetFloatingPointPropertyValue(Value));
			}
			// A uint64 of 2^63 or more would come out negative through the signed getter. The
			// other integer types fit an int64, so the signed read keeps their value.
			const bool bUnsigned = CastField<FUInt64Property>(Property) != nullptr;
			return MakeShared<FJsonValueNumber>(bUnsigned ? static_cast<double>(Numeric->GetUnsignedIntPropertyValue(Value))
														  : static_cast<double>(Numeric->GetSignedIntPropertyValue(Value)));
		}
		if (const FStrProperty* String = CastField<FStrProperty>(Property))
		{
			return MakeShared<FJsonValueString>(String->GetPropertyValue(Value));
		}
		if (const FNameProperty* Name = CastField<FNameProperty>(Property))
		{
			return MakeShared<FJsonValueString>(Name->GetPropertyValue(Value).ToString());
		}
		if (const FTextProperty* Text = CastField<FTextProperty>(Property))
		{
			return MakeShared<FJsonValueString>(Text->GetPropertyValue(Value).ToString());
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(Array, Value);
			FJsonValues Elements;
			Elements.Reserve(Helper.Num());
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				TSharedPtr<FJsonValue> Element = PropertyToValue(Array->Inner, Helper.GetRawPtr(Index), CheckFlags, SkipFlags, ExportCb);
				if (!Element.IsValid())
				{
					return nullptr;
				}
				Elements.Add(std::move(Element));
			}
			return MakeShared<FJsonValueArray>(std::move(Elements));
		}
		if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property); StructProperty && !UsesTextForm(*Property))
		{
			TSharedPtr<FJsonObject> Object = StructToObject(StructProperty->Struct, Value, CheckFlags, SkipFlags, ExportCb);
			if (!Object.IsValid())
			{
				return nullptr;
			}
			return MakeShared<FJsonValueObject>(std::move(Object));
		}
		FString Text;
		Property->ExportTextItem_Direct(Text, Value, nullptr, nullptr, 0);
		return MakeShared<FJsonValueString>(Text);
	}

	TSharedPtr<FJsonObject> StructToObject(const UStruct* Struct, const void* Data, int64 CheckFlags, int64 SkipFlags, const FJsonObjectConverter::CustomExportCallback* ExportCb)
	{
		if (!Struct || !Data)
		{
			return nullptr;
		}
		// A struct with no matching properties gives an empty object, which keeps null free to
		// mean failure.
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			FProperty* Property = *It;
			if (!TakesPart(*Property, CheckFlags, SkipFlags))
			{
				continue;
			}
			TSharedPtr<FJsonValue> Value = PropertyToValue(Property, Property->ContainerPtrToValuePtr<void>(Data), CheckFlags, SkipFlags, ExportCb);
			if (!Value.IsValid())
			{
				return nullptr;
			}
			Object->SetField(FieldName(*Property), Value);
		}
		return Object;
	}

	// A JSON number as an integer of the property's type: whole and within range, else false.
	bool SetInteger(const FNumericProperty& Numeric, void* Value, double Number)
	{
		// 2^63 is exact as a double, whereas the largest int64 is not and would round up to it;
		// hence the bounds below exclude their upper end.
		constexpr double TwoTo63 = 9223372036854775808.0;
		// Checked before any cast, because converting an out-of-range double to an integer is
		// undefined in C++. 3.5 fails since trunc gives 3, and infinity needs isfinite because it
		// equals its own trunc.
		if (!std::isfinite(Number) || std::trunc(Number) != Number || Number < -TwoTo63 || Number >= 2.0 * TwoTo63)
		{
			return false;
		}
		if (Number >= TwoTo63)
		{
			// Only a uint64 holds it; every other type would wrap.
			if (!CastField<FUInt64Property>(&Numeric))
			{
				return false;
			}
			Numeric.SetIntPropertyValue(Value, static_cast<uint64>(Number));
			return true;
		}
		const int64 Whole = static_cast<int64>(Number);
		// Stored first and judged by reading back: 300 put in a uint8 becomes 44, which differs,
		// so the result is false with 44 left in place. For a uint64, -1 reads back as -1 through
		// the signed getter, so negatives need the extra test.
		Numeric.SetIntPropertyValue(Value, Whole);
		// A type too narrow for the number keeps a wrapped value that reads back differently.
		return Numeric.GetSignedIntPropertyValue(Value) == Whole && (Whole >= 0 || !CastField<FUInt64Property>(&Numeric));
	}

	bool ObjectToStruct(const FJsonObject& Object, const UStruct* Struct, void* Data, int64 CheckFlags, int64 SkipFlags);

	bool ValueToProperty(const FJsonValue& Json, FProperty* Property, void* Value, int64 CheckFlags, int64 SkipFlags)
	{
		const FNumericProperty* Underlying = nullptr;
		if (const UEnum* Enum = EnumOf(*Property, Underlying))
		{
			// Stays INDEX_NONE for a value of another kind, a fraction such as 1.5, or a number of
			// size 2^53 or more, where doubles no longer hold every integer. The one check after
			// the lookups then refuses all of these along with unknown names.
			int32 Index = INDEX_NONE;
			FString Name;
			double Number = 0.0;
			if (Json.TryGetString(Name))
			{
				Index = Enum->GetIndexByNameString(Name);
			}
			else if (Json.TryGetNumber(Number) && std::isfinite(Number) && std::trunc(Number) == Number
				&& std::fabs(Number) < 9007199254740992.0)
			{
				Index = Enum->GetIndexByValue(static_cast<int64>(Number));
			}
			if (!IsValueEntry(*Enum, Index))
			{
				return false;
			}
			Underlying->SetIntPropertyValue(Value, Enum->GetValueByIndex(Index));
			return true;
		}
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			bool bValue = false;
			if (!Json.TryGetBool(bValue))
			{
				return false;
			}
			Bool->SetPropertyValue(Value, bValue);
			return true;
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			double Number = 0.0;
			if (!Json.TryGetNumber(Number) || !std::isfinite(Number))
			{
				return false;
			}
			if (!Numeric->IsFloatingPoint())
			{
				return SetInteger(*Numeric, Value, Number);
			}
			// A finite double such as 1e39 does not fit a float, so it is refused before the
			// narrowing store.
			if (CastField<FFloatProperty>(Property) && std::fabs(Number) > FLT_MAX)
			{
				return false;
			}
			Numeric->SetFloatingPointPropertyValue(Value, Number);
			return true;
		}
		if (CastField<FArrayProperty>(Property))
		{
			const FArrayProperty* Array = CastField<FArrayProperty>(Property);
			const FJsonValues* Elements = nullptr;
			if (!Json.TryGetArray(Elements))
			{
				return false;
			}
			FScriptArrayHelper Helper(Array, Value);
			// The array is replaced, not merged: old elements go and the new ones start
			// default-constructed. This happens before any element is converted, so a bad element
			// leaves the array already resized and partly filled.
			Helper.EmptyAndAddValues(Elements->Num());
			for (int32 Index = 0; Index < Elements->Num(); ++Index)
			{
				const TSharedPtr<FJsonValue>& Element = (*Elements)[Index];
				// A null element stays default-constructed, as a missing field stays as it was.
				if (Element.IsValid() && !Element->IsNull() && !ValueToProperty(*Element, Array->Inner, Helper.GetRawPtr(Index), CheckFlags, SkipFlags))
				{
					return false;
				}
			}
			return true;
		}

		// Read once for all the kinds below; when the value is no string, bString is false and the
		// string, name, text and text-form cases fail without touching the property.
		FString Text;
		const bool bString = Json.TryGetString(Text);
		if (const FStrProperty* String = CastField<FStrProperty>(Property))
		{
			if (bString)
			{
				String->SetPropertyValue(Value, std::move(Text));
			}
			return bString;
		}
		if (const FNameProperty* Name = CastField<FNameProperty>(Property))
		{
			if (bString)
			{
				Name->SetPropertyValue(Value, FName(*Text));
			}
			return bString;
		}
		if (const FTextProperty* TextProperty = CastField<FTextProperty>(Property))
		{
			if (bString)
			{
				TextProperty->SetPropertyValue(Value, FText::FromString(std::move(Text)));
			}
			return bString;
		}
		if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property); StructProperty && !UsesTextForm(*Property))
		{
			// TryGetObject must succeed before the double dereference, first to the shared pointer
			// and then to the object. The nested struct is filled in place, so {"a":{"b":1}}
			// changes only b and keeps a's other fields, unlike an array.
			const TSharedPtr<FJsonObject>* Object = nullptr;
			return Json.TryGetObject(Object) && ObjectToStruct(**Object, StructProperty->Struct, Value, CheckFlags, SkipFlags);
		}
		return bString && Property->TryImportText(Text, Value);
	}

	bool ObjectToStruct(const FJsonObject& Object, const UStruct* Struct, void* Data, int64 CheckFlags, int64 SkipFlags)
	{
		if (!Struct || !Data)
		{
			return false;
		}
		// The walk goes over properties rather than JSON fields, which is why unknown fields go
		// unnoticed. It stops at the first bad value, and properties before it keep what they were
		// given.
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			FProperty* Property = *It;
			if (!TakesPart(*Property, CheckFlags, SkipFlags))
			{
				continue;
			}
			// Keys match ignoring case, so the lower-cased first letter of written files finds the property.
			const TSharedPtr<FJsonValue> Json = Object.TryGetField(Property->GetName());
			if (!Json.IsValid() || Json->IsNull())
			{
				continue;
			}
			if (!ValueToProperty(*Json, Property, Property->ContainerPtrToValuePtr<void>(Data), CheckFlags, SkipFlags))
			{
				return false;
			}
		}
		return true;
	}
}

bool FJsonObjectConverter::UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString,
	int64 CheckFlags, int64 SkipFlags, int32 Indent, const CustomExportCallback* ExportCb, bool bPrettyPrint)
{
	const TSharedPtr<FJsonObject> Object = StructToObject(StructDefinition, Struct, CheckFlags, SkipFlags, ExportCb);
	if (!Object.IsValid())
	{
		return false;
	}
	// Written aside first, so that a failure leaves the caller's text as it was.
	FString Text;
	// Indent does not shift the opening brace, as tabs follow line breaks only: with Indent 2 the
	// fields get three tabs and the closing brace two. The condensed policy writes no tabs, so
	// Indent has no effect there. Serialize fails if the tree is nested too deeply.
	const bool bWritten = bPrettyPrint
		? FJsonSerializer::Serialize(Object.ToSharedRef(), TJsonWriterFactory<>::Create(&Text, Indent))
		: FJsonSerializer::Serialize(Object.ToSharedRef(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text, Indent));
	if (!bWritten)
	{
		return false;
	}
	OutJsonString += Text;
	return true;
}

bool FJsonObjectConverter::JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct,
	int64 CheckFlags, int64 SkipFlags)
{
	return ObjectToStruct(*JsonObject, StructDefinition, OutStruct, CheckFlags, SkipFlags);
}

// Null covers both malformed text and a valid document of another kind, such as "[1]". The reader
// is a temporary, so its error message is gone on return and callers learn only that parsing
// failed.
TSharedPtr<FJsonObject> FJsonObjectConverter::ParseObject(const FString& JsonString)
{
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(JsonString), Object) || !Object.IsValid())
	{
		return nullptr;
	}
	return Object;
}
