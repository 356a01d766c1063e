/*
 * Registers the key and chord structs with the reflection system and converts a key to and from
 * text. A chord is described field by field, while a key registers no fields and is written and
 * read as its name alone.
 */
#include "Framework/Commands/InputChord.h"
#include "InputCoreTypes.h"

#include "Misc/OutputDevice.h"
#include "UObject/ReflectionRegistration.h"

IMPLEMENT_STRUCT(FKey)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
}

IMPLEMENT_STRUCT(FInputChord)
{
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Key"), &ThisStruct::Key);
	Struct.Property(TEXT("bShift"), &ThisStruct::bShift);
	Struct.Property(TEXT("bCtrl"), &ThisStruct::bCtrl);
	Struct.Property(TEXT("bAlt"), &ThisStruct::bAlt);
	Struct.Property(TEXT("bCmd"), &ThisStruct::bCmd);
}

bool FKey::ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += KeyName.ToString();
	return true;
}

// Works on a local cursor and name, so a failed import leaves both this key and Buffer as they
// were. A well-formed name that matches no known key still succeeds and gives an invalid key.
bool FKey::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Cursor = Buffer;
	while (FChar::IsWhitespace(*Cursor))
	{
		++Cursor;
	}
	FString Name;
	if (*Cursor == TEXT('"'))
	{
		++Cursor;
		while (*Cursor && *Cursor != TEXT('"'))
		{
			Name.AppendChar(*Cursor++);
		}
		if (*Cursor != TEXT('"'))
		{
			if (ErrorText)
			{
				ErrorText->Log(TEXT("A key name is missing its closing quote"));
			}
			return false;
		}
		++Cursor;
	}
	else
	{
		// Stops before the delimiter without consuming it: from "F1,bShift" it takes "F1" and
		// leaves Buffer at the comma.
		while (*Cursor && !FChar::IsWhitespace(*Cursor) && *Cursor != TEXT(',') && *Cursor != TEXT(')'))
		{
			Name.AppendChar(*Cursor++);
		}
	}
	// Key names come from files a person can edit; FName refuses what it cannot hold.
	if (Name.Len() > FName::MaxLength)
	{
		if (ErrorText)
		{
			ErrorText->Log(FString::Printf(TEXT("A key name of %d characters is too long"), Name.Len()));
		}
		return false;
	}
	*this = FKey(FName(Name));
	Buffer = Cursor;
	return true;
}
