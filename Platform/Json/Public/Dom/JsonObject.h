// FJsonObject: the fields of a JSON object in the order they were first set or read.
// Field names are matched ignoring case, as the engine's FString keys are: setting "Id" where "id" is
// already present replaces the value and keeps the spelling and position of "id". The Get*Field forms
// return the kind's empty value for a missing field or a field of another kind.
#pragma once

#include "Containers/Map.h"
#include "Dom/JsonValue.h"

class FJsonObject
{
public:
	TMap<FString, TSharedPtr<FJsonValue>> Values;

	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	bool HasField(const FString& FieldName) const { return Values.Contains(FieldName); }
	template <EJson JsonType>
	bool HasTypedField(const FString& FieldName) const
	{
		const TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
		return Field.IsValid() && Field->Type == JsonType;
	}
	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value) { Values.Add(FieldName, Value); }
	void RemoveField(const FString& FieldName) { Values.Remove(FieldName); }

	void SetStringField(const FString& FieldName, const FString& Value);
	void SetNumberField(const FString& FieldName, double Value);
	void SetBoolField(const FString& FieldName, bool Value);
	void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Value);
	// A null object is stored as a null value.
	void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& Value);

	[[nodiscard]] bool TryGetStringField(const FString& FieldName, FString& OutValue) const;
	[[nodiscard]] bool TryGetNumberField(const FString& FieldName, double& OutValue) const;
	[[nodiscard]] bool TryGetNumberField(const FString& FieldName, float& OutValue) const;
	[[nodiscard]] bool TryGetNumberField(const FString& FieldName, int32& OutValue) const;
	[[nodiscard]] bool TryGetNumberField(const FString& FieldName, uint32& OutValue) const;
	[[nodiscard]] bool TryGetNumberField(const FString& FieldName, int64& OutValue) const;
	[[nodiscard]] bool TryGetNumberField(const FString& FieldName, uint64& OutValue) const;
	[[nodiscard]] bool TryGetBoolField(const FString& FieldName, bool& OutValue) const;
	[[nodiscard]] bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
	[[nodiscard]] bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;

	FString GetStringField(const FString& FieldName) const;
	double GetNumberField(const FString& FieldName) const;
	int32 GetIntegerField(const FString& FieldName) const;
	bool GetBoolField(const FString& FieldName) const;
	const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& FieldName) const;
	const TSharedPtr<FJsonObject>& GetObjectField(const FString& FieldName) const;
};
