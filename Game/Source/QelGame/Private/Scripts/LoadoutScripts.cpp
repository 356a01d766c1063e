/*
 * Offers the weapons as console values with a stats preview, and declares the server command that
 * gives one to a player. The choices come from the asset manager and the numbers from the table
 * below; FindWeapon joins the two by name. The command refers to its provider by class name, so
 * the two classes are linked only when Define runs and looks the provider up.
 */
#include "Scripts/QelGameScriptThemes.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleAssetValues.h"
#include "Qel_ConsolePreviewProvider.h"
#include "Qel_ConsoleSchema.h"
#include "Scripts/ScriptCalls.h"
#include "UObject/PrimaryAssetId.h"

namespace
{
	struct FWeaponStats
	{
		const TCHAR* Name;
		int32 Damage;
		int32 RoundsPerMinute;
		int32 Magazine;
	};

	// Keyed by the asset name of the weapon's primary asset.
	const FWeaponStats Weapons[] = {
		{TEXT("Rifle"), 34, 600, 30},
		{TEXT("Shotgun"), 12, 70, 8},
		{TEXT("Pistol"), 22, 300, 12},
	};

	// Ignores case and returns a pointer into the static table, so the result stays valid and is
	// not to be freed. Null means that the weapon has no row, which both callers handle.
	const FWeaponStats* FindWeapon(const FString& Name)
	{
		for (const FWeaponStats& Weapon : Weapons)
		{
			if (Name.Equals(Weapon.Name, ESearchCase::IgnoreCase))
			{
				return &Weapon;
			}
		}
		return nullptr;
	}

	// A preview provider over primary assets: the weapons the asset manager lists, each previewed with its
	// stats.
	FAngelscriptClassBuilder WeaponValues()
	{
		FAngelscriptClassBuilder Class(TEXT("WeaponValues"), UQel_ConsolePreviewProvider::StaticClass());
		Class.Default(TEXT("TypeId"), TEXT("Weapon"));
		Class.Default(TEXT("Title"), TEXT("WEAPON"));
		Class.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider* Self, const FQel_ConsoleValueContext& Query)
			{
				return UQel_ConsoleAssetValues::Enumerate(FPrimaryAssetType(TEXT("Weapon")));
			});
		Class.Override(TEXT("BuildPreview"), [](UQel_ConsolePreviewProvider* Self, const FQel_ConsoleValueContext& Query, const FQel_ConsoleOption& Option, UObject* Asset)
			{
				const FWeaponStats* Weapon = FindWeapon(Option.Value);
				// A weapon without a row is still marked complete, with the reason in Status, so
				// the preview ends here with no rows added.
				if (!Weapon)
				{
					Self->Status = FString::Printf(TEXT("No stats for %s."), *Option.Value);
					Self->bComplete = true;
					return;
				}
				const int32 Depth = 0;
				// For the Rifle the three rows are Damage 34, Rate of fire 600 rounds per minute
				// and Magazine 30 rounds, all at depth 0.
				QelGameScripts::CallScriptFunction(Self, TEXT("Add"), FString(TEXT("Damage")), FString::FromInt(Weapon->Damage), Depth);
				QelGameScripts::CallScriptFunction(Self, TEXT("Add"), FString(TEXT("Rate of fire")), FString::Printf(TEXT("%d rounds per minute"), Weapon->RoundsPerMinute), Depth);
				QelGameScripts::CallScriptFunction(Self, TEXT("Add"), FString(TEXT("Magazine")), FString::Printf(TEXT("%d rounds"), Weapon->Magazine), Depth);
				Self->Status = Option.Label;
				Self->bComplete = true;
			});
		Class.Override(TEXT("CompactDetail"), [](const UQel_ConsolePreviewProvider* Self, const FQel_ConsoleOption& Option)
			{
				const FWeaponStats* Weapon = FindWeapon(Option.Value);
				// The Rifle gives "34 damage, 600 rpm"; a weapon without a row keeps the detail
				// its option came with.
				return Weapon ? FString::Printf(TEXT("%d damage, %d rpm"), Weapon->Damage, Weapon->RoundsPerMinute) : Option.Detail;
			});
		return Class;
	}

	FAngelscriptClassBuilder GiveWeaponCheat()
	{
		FAngelscriptClassBuilder Class(TEXT("GiveWeaponCheat"), UQel_ConsoleCheat::StaticClass());
		Class.Override(TEXT("Define"), [](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(TEXT("GiveWeapon"))
					->Help(TEXT("Gives your player a weapon with some ammunition."))
					->OnServer()
					->ExecuteByName(TEXT("Run"))
					->ArgProvider(TEXT("Weapon"), TSubclassOf<UQel_ConsoleValueProvider>(FAngelscriptClassGenerator::FindClass(TEXT("WeaponValues"))))
					->Arg(TEXT("Ammo"), UQel_ConsoleArgs::Int()->Range(0, 999)->Default(90));
			});
		Class.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution, const FString& Weapon, int32 Ammo)
			{
				const APlayerController* Player = Execution->Player.Get();
				Execution->Write(FString::Printf(TEXT("Gave %s with %d rounds to %s."), *Weapon, Ammo, Player ? *Player->GetName() : TEXT("nobody")));
			}, TEXT("Execution"), TEXT("Weapon"), TEXT("Ammo"));
		return Class;
	}
}

namespace QelGameScripts
{
	void AddLoadoutScripts(TArray<FAngelscriptClassBuilder>& Out)
	{
		// The provider goes in ahead of the cheat whose Define looks it up by name.
		Out.Add(WeaponValues());
		Out.Add(GiveWeaponCheat());
	}
}
