/*
 * Lists the asset manager's primary assets of one type as console options, each with a path, a
 * typed value and a status, and looks up an option's object later through that path, without
 * loading it.
 */
#include "Qel_ConsoleAssetValues.h"

#include "Engine/AssetManager.h"
#include "UObject/PrimaryAssetId.h"
#include "UObject/ReflectionRegistration.h"

TArray<FQel_ConsoleOption> UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType Type)
{
	UAssetManager& AssetManager = UAssetManager::Get();
	TArray<FPrimaryAssetId> Ids;
	AssetManager.GetPrimaryAssetIdList(Type, Ids);

	TArray<FQel_ConsoleOption> Options;
	for (const FPrimaryAssetId& Id : Ids)
	{
		FQel_ConsoleOption& Option = Options.AddDefaulted_GetRef();
		const bool bFullId = Id.PrimaryAssetType.IsValid() && !Id.PrimaryAssetName.IsNone();
		// Type "Map" and name "Arena" give "Map:Arena"; an id lacking either half gives empty
		// text.
		const FString IdText = bFullId ? Id.PrimaryAssetType.ToString() + TEXT(":") + Id.PrimaryAssetName.ToString() : FString();
		Option.Identity = FName(*IdText);
		Option.Detail = IdText;
		Option.AssetPath = AssetManager.GetPrimaryAssetPath(Id);
		// Assets of one name in different folders share this value; only the identity and path
		// tell them apart.
		Option.Value = Option.AssetPath.GetAssetName();
		if (Option.Value.IsEmpty())
		{
			Option.Value = Id.PrimaryAssetName.ToString();
		}
		Option.Label = Option.Value;
		// Resolved means a path is known, not that the package exists or is loaded.
		Option.Resolution = Option.AssetPath.GetLongPackageName().IsEmpty() ? EQel_ConsoleValueStatus::Missing : EQel_ConsoleValueStatus::Resolved;
	}
	return Options;
}

UObject* UQel_ConsoleAssetValues::LoadedObject(const FQel_ConsoleOption& Option)
{
	// Null until something else has loaded the asset.
	return Option.AssetPath.ResolveObject();
}

IMPLEMENT_CLASS(UQel_ConsoleAssetValues)
{
	Class.Function(TEXT("Enumerate"), &UQel_ConsoleAssetValues::Enumerate, TEXT("Type")).Flags(FUNC_BlueprintCallable);
	Class.Function(TEXT("LoadedObject"), &UQel_ConsoleAssetValues::LoadedObject, TEXT("Option")).Flags(FUNC_BlueprintCallable);
}
