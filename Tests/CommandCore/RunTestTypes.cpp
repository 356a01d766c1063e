/*
 * Gives the command-running tests their receivers: reflection data that lets functions be found by
 * name, and bodies that each append one line to a common list. A line starts with the receiver
 * that took the call, so a test reads from the text which object ran. Shared exists on the pawn,
 * the extension and the cheat manager, and its three lines differ just in that first word. The
 * list lasts as long as the process, so entries pile up until FRunTestLog::Reset() empties it.
 */
#include "RunTestTypes.h"

#include "UObject/ReflectionRegistration.h"

TArray<FString>& FRunTestLog::Entries()
{
	static TArray<FString> Log;
	return Log;
}

IMPLEMENT_ENUM(ERunTestTemper)
{
	Enum.Value(TEXT("Calm"), ThisEnum::Calm);
	Enum.Value(TEXT("Wary"), ThisEnum::Wary);
	Enum.Value(TEXT("Fierce"), ThisEnum::Fierce);
}

IMPLEMENT_CLASS(ARunTestCharacter)
{
	Class.Function(TEXT("Jetpack"), &ThisClass::Jetpack, TEXT("Height")).Flags(FUNC_Exec);
	Class.Function(TEXT("Shared"), &ThisClass::Shared).Flags(FUNC_Exec);
}

void ARunTestCharacter::Jetpack(int32 Height)
{
	FRunTestLog::Entries().Add(FString::Printf(TEXT("Pawn Jetpack %d"), Height));
}

void ARunTestCharacter::Shared()
{
	FRunTestLog::Entries().Add(TEXT("Pawn Shared"));
}

IMPLEMENT_CLASS(URunTestCheatExtension)
{
	Class.Function(TEXT("Shared"), &ThisClass::Shared).Flags(FUNC_Exec);
	Class.Function(TEXT("GrantGold"), &ThisClass::GrantGold, TEXT("Amount"), TEXT("Reason")).Flags(FUNC_Exec);
	Class.Function(TEXT("ServerSpell"), &ThisClass::ServerSpell).Flags(FUNC_Exec | FUNC_BlueprintAuthorityOnly);
}

void URunTestCheatExtension::Shared()
{
	FRunTestLog::Entries().Add(TEXT("Extension Shared"));
}

void URunTestCheatExtension::GrantGold(int32 Amount, const FString& Reason)
{
	// An Amount of 5 with the Reason "luck" is logged as "Extension GrantGold 5 luck".
	FRunTestLog::Entries().Add(FString::Printf(TEXT("Extension GrantGold %d %s"), Amount, *Reason));
}

void URunTestCheatExtension::ServerSpell()
{
	FRunTestLog::Entries().Add(TEXT("Extension ServerSpell"));
}

IMPLEMENT_CLASS(URunTestCheatManager)
{
	Class.Function(TEXT("Shared"), &ThisClass::Shared).Flags(FUNC_Exec);
	Class.Function(TEXT("Smite"), &ThisClass::Smite).Flags(FUNC_Exec | FUNC_BlueprintAuthorityOnly);
	Class.Function(TEXT("Quiet"), &ThisClass::Quiet).Flags(FUNC_BlueprintAuthorityOnly);
}

void URunTestCheatManager::InitCheatManager()
{
	Super::InitCheatManager();
	// The cheat manager is passed as the outer of the new extension.
	AddCheatManagerExtension(NewObject<URunTestCheatExtension>(this));
}

void URunTestCheatManager::Shared()
{
	FRunTestLog::Entries().Add(TEXT("CheatManager Shared"));
}

void URunTestCheatManager::Smite()
{
	FRunTestLog::Entries().Add(TEXT("CheatManager Smite"));
}

void URunTestCheatManager::Quiet()
{
	FRunTestLog::Entries().Add(TEXT("CheatManager Quiet"));
}
