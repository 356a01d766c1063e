/*
 * Typed access to the fields of a JSON object, stored by name in Values. Setters wrap the given
 * value in the matching FJsonValue class and pass it to SetField. Getters find the field and leave
 * any conversion to the value itself. The TryGet forms report a missing or unconvertible field by
 * returning false, whereas the plain Get forms give a default for a missing one, so only the
 * former can tell absence from a real zero or empty value.
 */
#include "Dom/JsonObject.h"

namespace
{
	// Fallbacks for the getters that return a reference; they live at namespace scope because a
	// reference to a local would dangle once the getter returned.
	const TArray<TSharedPtr<FJsonValue>> EmptyArray;
	const TSharedPtr<FJsonObject> NullObject;
}

// Gives a null pointer both for a missing field and for one stored as a null pointer, so callers
// need a single IsValid check.
TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(FieldName);
	return Found ? *Found : TSharedPtr<FJsonValue>();
}

void FJsonObject::SetStringField(const FString& FieldName, const FString& Value)
{
	SetField(FieldName, MakeShared<FJsonValueString>(Value));
}

void FJsonObject::SetNumberField(const FString& FieldName, double Value)
{
	SetField(FieldName, MakeShared<FJsonValueNumber>(Value));
}

void FJsonObject::SetBoolField(const FString& FieldName, bool Value)
{
	SetField(FieldName, MakeShared<FJsonValueBoolean>(Value));
}

void FJsonObject::SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Value)
{
	SetField(FieldName, MakeShared<FJsonValueArray>(Value));
}

// A null object is stored as an explicit JSON null, so the field is still present afterwards.
void FJsonObject::SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& Value)
{
	if (Value.IsValid())
	{
		SetField(FieldName, MakeShared<FJsonValueObject>(Value));
	}
	else
	{
		SetField(FieldName, MakeShared<FJsonValueNull>());
	}
}

// When the field is missing, the conversion is never reached and OutValue keeps the caller's
// value; the number and bool forms below do the same.
bool FJsonObject::TryGetStringField(const FString& FieldName, FString& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetString(OutValue);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, double& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetNumber(OutValue);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, float& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetNumber(OutValue);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, int32& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetNumber(OutValue);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, uint32& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetNumber(OutValue);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, int64& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetNumber(OutValue);
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, uint64& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetNumber(OutValue);
}

bool FJsonObject::TryGetBoolField(const FString& FieldName, bool& OutValue) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->TryGetBool(OutValue);
}

// Hands out a pointer instead of copying the array, so the caller must not use it after the array
// it refers to is gone. The map entry is inspected in place, and its shared pointer is checked as
// well because an entry may hold null.
bool FJsonObject::TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetArray(OutArray);
}

bool FJsonObject::TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() && (*Field)->TryGetObject(OutObject);
}

FString FJsonObject::GetStringField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() ? Field->AsString() : FString();
}

double FJsonObject::GetNumberField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() ? Field->AsNumber() : 0.0;
}

// Goes through the int32 overload instead of casting GetNumberField's double, so a value that
// overload refuses gives 0, just as a missing field does.
int32 FJsonObject::GetIntegerField(const FString& FieldName) const
{
	int32 Value = 0;
	return TryGetNumberField(FieldName, Value) ? Value : 0;
}

bool FJsonObject::GetBoolField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
	return Field.IsValid() && Field->AsBool();
}

// A missing field reads as an empty array, so callers can loop over the result without a check.
const TArray<TSharedPtr<FJsonValue>>& FJsonObject::GetArrayField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() ? (*Field)->AsArray() : EmptyArray;
}

// A missing field gives a reference to a null pointer, so check IsValid before dereferencing the
// result.
const TSharedPtr<FJsonObject>& FJsonObject::GetObjectField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && Field->IsValid() ? (*Field)->AsObject() : NullObject;
}
