// Config classes: loading and saving CPF_Config properties through the configuration cache, and the edit
// notifications that settings objects save from.
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogObjectConfig, Log, All);

namespace
{
	// LoadConfig and SaveConfig both choose properties through this test, so a save with
	// CPF_Config writes the same set that a load of the same class reads.
	bool IsSavedProperty(const FProperty* Property, EPropertyFlags RequiredPropertyFlags)
	{
		// Fixed-size C arrays have no key form here.
		return Property->HasAnyPropertyFlags(RequiredPropertyFlags) && Property->ArrayDim == 1;
	}

	// Writes one value under the property's own name. An array becomes a list of entries, one for
	// each element, instead of a single text in parentheses, because LoadConfig reads it back with
	// GetArray.
	void WriteProperty(FConfigCacheIni& Config, const FProperty* Property, UObject* Object, const FString& Section, const FString& Filename)
	{
		const void* Value = Property->ContainerPtrToValuePtr<void>(Object);
		const FString Key = Property->GetName();
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(Array, Value);
			TArray<FString> Elements;
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				// PPF_None writes a string element without quotes, which is how TryImportText
				// expects to read it.
				Array->Inner->ExportTextItem_Direct(Elements.AddDefaulted_GetRef(), Helper.GetRawPtr(Index), nullptr, Object, PPF_None);
			}
			Config.SetArray(*Section, *Key, Elements, Filename);
			return;
		}
		FString Text;
		Property->ExportTextItem_Direct(Text, Value, nullptr, Object, PPF_None);
		Config.SetString(*Section, *Key, *Text, Filename);
	}

	void WarnUnreadable(const FString& Section, const FString& Key, const FString& Text, const FString& Filename, const FString& Reason)
	{
		UE_LOG(LogObjectConfig, Warning, TEXT("Ignored %s=%s in [%s] of %s: %s"), *Key, *Text, *Section, *Filename, *Reason);
	}
}

// An empty result means that the class has no config name, and LoadConfig and SaveConfig then do
// nothing. A name found among the standard files gives that file's path. Any other name becomes a
// file in the generated config directory, so "Foo" gives "Foo.ini" there.
FString UClass::GetConfigName() const
{
	if (ClassConfigName.IsNone())
	{
		return FString();
	}
	for (const QelConfig::FStandardFile& Known : QelConfig::StandardFiles())
	{
		if (ClassConfigName == FName(Known.BaseName))
		{
			return *Known.Filename;
		}
	}
	return FPaths::GeneratedConfigDir() + ClassConfigName.ToString() + TEXT(".ini");
}

// Sends an event with a null property, so overrides of PostEditChangeProperty must cope with not
// knowing which property changed.
void UObject::PostEditChange()
{
	FPropertyChangedEvent Event(nullptr);
	PostEditChangeProperty(Event);
}

void UObject::PostEditUndo()
{
	PostEditChange();
}

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* InFilename)
{
	if (!ConfigClass)
	{
		ConfigClass = GetClass();
	}
	// The property offsets of ConfigClass are applied to this object below, which is valid only
	// for the object's own class or one of its parents.
	check(GetClass()->IsChildOf(ConfigClass));
	const FString Filename = InFilename ? FString(InFilename) : ConfigClass->GetConfigName();
	if (!GConfig || Filename.IsEmpty())
	{
		return;
	}
	// The section follows ConfigClass, not the object's class, so passing a parent class reads the
	// values stored under that parent's path.
	const FString Section = ConfigClass->GetPathName();
	for (TFieldIterator<FProperty> It(ConfigClass); It; ++It)
	{
		FProperty* Property = *It;
		if (!IsSavedProperty(Property, CPF_Config))
		{
			continue;
		}
		const FString Key = Property->GetName();
		void* Value = Property->ContainerPtrToValuePtr<void>(this);
		FString Error;
		if (FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			TArray<FString> Texts;
			// No entries under the key means no configured value, so the array keeps what it
			// already holds.
			if (GConfig->GetArray(*Section, *Key, Texts, Filename) == 0)
			{
				continue;
			}
			FScriptArrayHelper Helper(Array, Value);
			// Configured entries replace the current elements instead of being appended to them.
			Helper.EmptyValues();
			for (const FString& Text : Texts)
			{
				const int32 Index = Helper.AddValue();
				if (!Array->Inner->TryImportText(Text, Helper.GetRawPtr(Index), this, &Error))
				{
					// The unreadable element is the last one, so taking it out leaves the earlier
					// indices alone: one bad entry among three gives an array of two.
					Helper.RemoveValues(Index);
					WarnUnreadable(Section, Key, Text, Filename, Error);
				}
			}
			continue;
		}
		FString Text;
		// A missing key keeps the current value without a message. Unreadable text keeps it too,
		// since TryImportText works on a copy, but it is logged.
		if (GConfig->GetString(*Section, *Key, Text, Filename) && !Property->TryImportText(Text, Value, this, &Error))
		{
			WarnUnreadable(Section, Key, Text, Filename, Error);
		}
	}
}

// Writes into the cache passed as Config, which need not be GConfig. The section is that of the
// object's own class.
void UObject::SaveConfig(EPropertyFlags RequiredPropertyFlags, const TCHAR* InFilename, FConfigCacheIni* Config)
{
	const FString Filename = InFilename ? FString(InFilename) : GetClass()->GetConfigName();
	if (!Config || Filename.IsEmpty())
	{
		return;
	}
	const FString Section = GetClass()->GetPathName();
	for (TFieldIterator<FProperty> It(GetClass()); It; ++It)
	{
		if (IsSavedProperty(*It, RequiredPropertyFlags))
		{
			WriteProperty(*Config, *It, this, Section, Filename);
		}
	}
	Config->Flush(false, Filename);
}

// Stores one property without testing its flags, so the caller decides that it belongs in the
// file. The property must come from this object's class or a parent, because its offset is applied
// to this object.
void UObject::UpdateSinglePropertyInConfigFile(const FProperty* InProperty, const FString& InConfigIniName)
{
	check(InProperty && GetClass()->IsChildOf(InProperty->GetOwnerStruct()));
	if (!GConfig || InConfigIniName.IsEmpty() || InProperty->ArrayDim != 1)
	{
		return;
	}
	WriteProperty(*GConfig, InProperty, this, GetClass()->GetPathName(), InConfigIniName);
	GConfig->Flush(false, InConfigIniName);
}
