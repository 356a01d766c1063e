// The receivers of a small game for the catalogue and description tests: a controller and a cheat manager
// with Exec functions of every parameter shape the describers tell apart, an object that no player reaches,
// and an engine console that adds records of its own. CatalogueTestOptions starts a game with them. Below
// them, the helpers that declare script commands and register console objects for one test.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Console.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Host/QelGameHost.h"

#include <string>
#include <vector>

UENUM()
enum class ECatalogueTestWeather : uint8
{
	Clear,
	Rain,
	Storm,
};

UCLASS()
class ACatalogueTestController : public APlayerController
{
	GENERATED_BODY(ACatalogueTestController, APlayerController)

public:
	UFUNCTION(Exec)
	void Taunt(const FString& Words) {}
};

UCLASS()
class UCatalogueTestCheatManager : public UCheatManager
{
	GENERATED_BODY(UCatalogueTestCheatManager, UCheatManager)

public:
	// Shadowed by the controller's function of the same name.
	UFUNCTION(Exec)
	void Taunt() {}
	// ToolTip "Moves the player to a named place."
	UFUNCTION(Exec)
	void Teleport(FString Destination) {}
	// CPP_Default_Count "12"
	UFUNCTION(Exec)
	void SpawnCrowd(int32 Count, FName Kind) {}
	UFUNCTION(Exec)
	void SetWeather(ECatalogueTestWeather Weather) {}
	// BlueprintAuthorityOnly
	UFUNCTION(Exec)
	void Slomo(float Rate) {}
	UFUNCTION(Exec)
	void ShowHud(bool bVisible) {}
	UFUNCTION(Exec)
	void SpawnActorOf(TSubclassOf<AActor> ActorClass) {}
	UFUNCTION(Exec)
	int32 CountPlayers() { return 0; }
	UFUNCTION(Exec, Server)
	void ServerRestart() {}
	// Not an Exec function: never listed.
	UFUNCTION()
	void Hidden() {}
};

// No player's receiver derives from this class.
UCLASS()
class UCatalogueTestElsewhere : public UObject
{
	GENERATED_BODY(UCatalogueTestElsewhere, UObject)

public:
	UFUNCTION(Exec)
	void Unreached() {}
};

// The viewport console: its own record list is filled by the tests; the runtime augmentation adds one.
UCLASS()
class UCatalogueTestConsole : public UConsole
{
	GENERATED_BODY(UCatalogueTestConsole, UConsole)

public:
	void AugmentRuntimeAutoCompleteList(TArray<FAutoCompleteCommand>& List) override;
};

FQelGameHostOptions CatalogueTestOptions();

class UQel_ConsoleCommandBuilder;
class UQel_ConsoleRegistry;
struct FQel_ConsoleCommand;
struct FQel_ConsoleParameter;

namespace CatalogueTest
{
	// A script UQel_ConsoleDefinitions class whose Define runs Define.
	UClass* DeclareDefinitions(const TCHAR* ClassName, TFunction<void(UQel_ConsoleRegistry& Registry)> Define);
	// A script UQel_ConsoleCheat class whose Define runs Define, with the handler "Run" that takes only the
	// execution.
	UClass* DeclareCheat(const TCHAR* ClassName, TFunction<void(UQel_ConsoleCommandBuilder& Command)> Define);

	// The current registry, discovered now when there is none.
	UQel_ConsoleRegistry& Registry();
	// The registry's validation errors, one per line.
	FString ValidationErrors();

	UFunction* CheatFunction(const TCHAR* Name);

	std::string U8(const FString& Text);
	std::vector<std::string> OptionValues(const FQel_ConsoleParameter& Parameter);
	std::vector<std::string> OptionLabels(const FQel_ConsoleParameter& Parameter);
	std::vector<std::string> ParameterNames(const FQel_ConsoleCommand& Entry);

	// Console objects registered for one test and freed (names included) when it ends.
	class FConsoleObjects
	{
	public:
		FConsoleObjects() = default;
		~FConsoleObjects();
		FConsoleObjects(const FConsoleObjects&) = delete;
		FConsoleObjects& operator=(const FConsoleObjects&) = delete;

		IConsoleVariable* Variable(const TCHAR* Name, bool Value, const TCHAR* Help = TEXT(""));
		IConsoleVariable* Variable(const TCHAR* Name, int32 Value, const TCHAR* Help = TEXT(""));
		IConsoleVariable* Variable(const TCHAR* Name, float Value, const TCHAR* Help = TEXT(""));
		IConsoleVariable* Variable(const TCHAR* Name, const TCHAR* Value, const TCHAR* Help = TEXT(""));
		// A variable whose value is Value's storage, read and written in place.
		IConsoleVariable* VariableRef(const TCHAR* Name, int32& Value, const TCHAR* Help = TEXT(""));
		IConsoleCommand* Command(const TCHAR* Name, const TCHAR* Help = TEXT(""));

	private:
		TArray<IConsoleObject*> Objects;
	};
}
