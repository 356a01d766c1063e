#include "UObject/QelFieldMetaData.h"

#include <cstdlib>

const FString& FQelFieldMetaData::GetMetaData(const FName& Key) const
{
	static const FString Empty;
	const FString* Found = MetaData.Find(Key);
	return Found ? *Found : Empty;
}

const FString* FQelFieldMetaData::FindMetaData(const FName& Key) const
{
	return MetaData.Find(Key);
}

void FQelFieldMetaData::SetMetaData(const FName& Key, const FString& InValue)
{
	MetaData.Add(Key, InValue);
}

void FQelFieldMetaData::RemoveMetaData(const TCHAR* Key)
{
	MetaData.Remove(FName(Key));
}

bool FQelFieldMetaData::GetBoolMetaData(const TCHAR* Key) const
{
	return GetMetaData(Key).ToBool();
}

int32 FQelFieldMetaData::GetIntMetaData(const TCHAR* Key) const
{
	return std::atoi(GetMetaData(Key).ToUtf8().c_str());
}

float FQelFieldMetaData::GetFloatMetaData(const TCHAR* Key) const
{
	return static_cast<float>(std::atof(GetMetaData(Key).ToUtf8().c_str()));
}
