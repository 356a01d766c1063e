/*
 * Copies the help texts and parameter defaults of Exec functions from reflection metadata into a
 * JSON file during a cook, and reads that file back through a static held in a function. Writer
 * and readers agree through the path and key functions alone, so changing a key there orphans the
 * entries of files already written. The static remembers the attempt as well as the result, and
 * nothing locks it.
 */
#include "Qel_ConsoleNativeDefaults.h"

#include "Dom/JsonObject.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Qel_ConsolePersistence.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

namespace
{
	const TCHAR* const HelpSuffix = TEXT("Help");

	struct FExportedDefaults
	{
		TSharedPtr<FJsonObject> Object;
		bool bReadAttempted = false;
	};

	FExportedDefaults& ExportedDefaults()
	{
		static FExportedDefaults Defaults;
		return Defaults;
	}
}

FString QelConsole::NativeDefaultsPath()
{
	return FPaths::ProjectContentDir() + TEXT("DeveloperConsole/NativeDefaults.json");
}

FString QelConsole::HelpKey(const FString& FunctionPath)
{
	return FunctionPath + TEXT(".") + HelpSuffix;
}

FString QelConsole::ParameterKey(const FString& FunctionPath, const FString& ParameterName)
{
	// The key is built from HelpSuffix, not from the caller's spelling, so "help" and "HELP" give
	// the same key.
	if (ParameterName.Equals(HelpSuffix, ESearchCase::IgnoreCase))
	{
		return FunctionPath + TEXT(".") + HelpSuffix + TEXT(".Default");
	}
	return FunctionPath + TEXT(".") + ParameterName;
}

void QelConsole::ExportNativeDefaults()
{
	if (!IsRunningCookCommandlet())
	{
		return;
	}
	check(IsInGameThread());
	const TSharedRef<FJsonObject> Defaults = MakeShared<FJsonObject>();
	Defaults->SetNumberField(TEXT("Version"), 1);
	for (TObjectIterator<UFunction> It; It; ++It)
	{
		const UFunction* Function = *It;
		if (!Function->HasAnyFunctionFlags(FUNC_Exec))
		{
			continue;
		}
		const FString Path = Function->GetPathName();
		if (const FString* ToolTip = Function->FindMetaData(TEXT("ToolTip")))
		{
			Defaults->SetStringField(HelpKey(Path), *ToolTip);
		}
		// Parameters come first among a function's properties, so the loop can end at the first
		// one without CPF_Parm.
		for (TFieldIterator<FProperty> Property(Function, EFieldIteratorFlags::ExcludeSuper); Property && Property->HasAnyPropertyFlags(CPF_Parm); ++Property)
		{
			const FString Name = Property->GetName();
			// A parameter Count is looked up as "CPP_Default_Count"; without that metadata no key
			// is written, which keeps "no default" distinct from an empty one.
			if (const FString* Default = Function->FindMetaData(FName(*(TEXT("CPP_Default_") + Name))))
			{
				Defaults->SetStringField(ParameterKey(Path, Name), *Default);
			}
		}
	}

	FString Text;
	const FString Path = NativeDefaultsPath();
	const bool bSaved = FJsonSerializer::Serialize(Defaults, TJsonWriterFactory<>::Create(&Text))
		&& IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true)
		&& SaveFileAtomically(Text, Path);
	if (!bSaved)
	{
		UE_LOG(LogTemp, Error, TEXT("Developer console: cannot stage runtime command defaults: %s"), *Path);
	}
}

TSharedPtr<FJsonObject> QelConsole::ReadExportedDefaults()
{
	FExportedDefaults& Defaults = ExportedDefaults();
	if (!Defaults.bReadAttempted)
	{
		// Set before loading, so a missing or malformed file is not tried again on each call.
		Defaults.bReadAttempted = true;
		FString Text;
		TSharedPtr<FJsonObject> Object;
		if (FFileHelper::LoadFileToString(Text, *NativeDefaultsPath()) && FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object))
		{
			Defaults.Object = Object;
		}
	}
	return Defaults.Object;
}

void QelConsole::PreloadExportedDefaults()
{
	ReadExportedDefaults();
}

void QelConsole::ResetExportedDefaultsForTesting()
{
	// Callers that still hold the earlier object keep it alive through their shared pointer.
	ExportedDefaults() = FExportedDefaults();
}
