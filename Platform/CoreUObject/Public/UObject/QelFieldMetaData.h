// The metadata of a reflected type, function or property: text values under case-insensitive keys
// ("ToolTip", "DisplayName", "CPP_Default_Count", "Category", "ClampMin", ...). UField and FField carry it.
// An absent key reads as the empty text (and as 0 for the numeric forms).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class COREUOBJECT_API FQelFieldMetaData
{
public:
	const FString& GetMetaData(const TCHAR* Key) const { return GetMetaData(FName(Key)); }
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const TCHAR* Key) const { return FindMetaData(FName(Key)); }
	const FString* FindMetaData(const FName& Key) const;
	bool HasMetaData(const TCHAR* Key) const { return FindMetaData(Key) != nullptr; }
	bool HasMetaData(const FName& Key) const { return FindMetaData(Key) != nullptr; }
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue) { SetMetaData(FName(Key), FString(InValue)); }
	void SetMetaData(const FName& Key, const FString& InValue);
	void RemoveMetaData(const TCHAR* Key);
	bool GetBoolMetaData(const TCHAR* Key) const;
	int32 GetIntMetaData(const TCHAR* Key) const;
	float GetFloatMetaData(const TCHAR* Key) const;
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData; }

protected:
	// A part of a field, never handled on its own.
	FQelFieldMetaData() = default;
	~FQelFieldMetaData() = default;

private:
	TMap<FName, FString> MetaData;
};
