/*
 * Holds an enum's entries and converts between index, name, value and display text. Qualified
 * names with values sit in one array and short names in a second; SetEnums fills both in step, so
 * one index serves both. Lookups by name or value first find an index, and a failed search passes
 * INDEX_NONE on to the index-based getters, which check it.
 */
#include "UObjectInternals.h"

void UEnum::SetEnums(const TArray<TPair<FString, int64>>& InNames, ECppForm InCppForm)
{
	CppForm = InCppForm;
	// A C++ type name that was set beforehand is kept.
	if (CppType.IsEmpty())
	{
		CppType = GetName();
	}
	Names.Reset();
	ShortNames.Reset();
	// For a C++ type EColor, the entry Red becomes EColor::Red, or stays Red in the Regular form.
	auto Qualify = [this](const FString& Short) { return CppForm == ECppForm::Regular ? Short : CppType + TEXT("::") + Short; };

	int64 MaxValue = -1;
	bool bHasAny = false;
	for (const TPair<FString, int64>& Entry : InNames)
	{
		Names.Add(TPair<FName, int64>(FName(Qualify(Entry.Key)), Entry.Value));
		ShortNames.Add(Entry.Key);
		// The first entry sets the maximum whatever its value, so negative enums work: -5 and -3
		// give -3, not the initial -1.
		MaxValue = (!bHasAny || Entry.Value > MaxValue) ? Entry.Value : MaxValue;
		bHasAny = true;
	}
	const FString LastShort = ShortNames.IsEmpty() ? FString() : ShortNames.Last();
	// Only the last entry is examined, and its case must match.
	bContainsExistingMax = LastShort.Equals(TEXT("MAX"), ESearchCase::CaseSensitive) || LastShort.EndsWith(TEXT("_MAX"), ESearchCase::CaseSensitive);
	if (!bContainsExistingMax)
	{
		const FString MaxShort = GetName() + TEXT("_MAX");
		// An enum EColor with values 0 to 2 gains EColor_MAX with value 3; one without entries
		// gets 0.
		Names.Add(TPair<FName, int64>(FName(Qualify(MaxShort)), bHasAny ? MaxValue + 1 : 0));
		ShortNames.Add(MaxShort);
	}
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	return ShortNames.IsValidIndex(Index) ? ShortNames[Index] : FString();
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FText::GetEmpty();
	}
	if (const TMap<FName, FString>* Entry = EntryMetaData.Find(Index))
	{
		if (const FString* DisplayName = Entry->Find(FName(TEXT("DisplayName"))))
		{
			return FText::FromString(*DisplayName);
		}
	}
	return FText::FromString(ShortNames[Index]);
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// An entry may hold the same value as INDEX_NONE, so callers that must tell failure apart
	// should check the index.
	return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

// When several entries share a value, the first one is found.
int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByName(FName InName, EGetByNameFlags Flags) const
{
	// The None name is turned away here, so an entry with the short name None can be found only
	// through the string version.
	return InName.IsNone() ? INDEX_NONE : GetIndexByNameString(InName.ToString(), Flags);
}

int32 UEnum::GetIndexByNameString(const FString& SearchString, EGetByNameFlags Flags) const
{
	const ESearchCase::Type SearchCase = EnumHasAnyFlags(Flags, EGetByNameFlags::CaseSensitive) ? ESearchCase::CaseSensitive : ESearchCase::IgnoreCase;
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		// Accepts the short or the qualified form, so Red and EColor::Red find the same entry.
		if (ShortNames[Index].Equals(SearchString, SearchCase) || Names[Index].Key.ToString().Equals(SearchString, SearchCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int64 UEnum::GetValueByName(FName InName, EGetByNameFlags Flags) const
{
	return GetValueByIndex(GetIndexByName(InName, Flags));
}

int64 UEnum::GetValueByNameString(const FString& SearchString, EGetByNameFlags Flags) const
{
	return GetValueByIndex(GetIndexByNameString(SearchString, Flags));
}

int64 UEnum::GetMaxEnumValue() const
{
	// Stays 0 when there are no entries. A _MAX entry added by SetEnums is counted too.
	int64 MaxValue = 0;
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		MaxValue = (Index == 0 || Names[Index].Value > MaxValue) ? Names[Index].Value : MaxValue;
	}
	return MaxValue;
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex) const
{
	// INDEX_NONE addresses the metadata of the enum itself; other indices address a single entry.
	if (NameIndex == INDEX_NONE)
	{
		return UField::GetMetaData(Key);
	}
	const TMap<FName, FString>* Entry = EntryMetaData.Find(NameIndex);
	const FString* Found = Entry ? Entry->Find(FName(Key)) : nullptr;
	return Found ? *Found : FString();
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::HasMetaData(Key);
	}
	const TMap<FName, FString>* Entry = EntryMetaData.Find(NameIndex);
	return Entry && Entry->Contains(FName(Key));
}

void UEnum::SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex)
{
	if (NameIndex == INDEX_NONE)
	{
		UField::SetMetaData(Key, InValue);
		return;
	}
	// Creates the entry's map on first use and does not check the index against the names.
	EntryMetaData.FindOrAdd(NameIndex).Add(FName(Key), FString(InValue));
}
