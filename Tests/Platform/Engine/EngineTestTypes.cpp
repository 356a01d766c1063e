/*
 * Implements the gameplay classes that the engine tests plug into a hosted game, and registers
 * their functions for lookup by name. Receivers of console commands write a tag to the shared
 * FEngineTestLog and then hand over to their base class, so the log shows the path a command took.
 * The net component instead writes received remote calls into its own arrays, while the subsystem,
 * the logging component and the actor log their start and end. Tests read the log after acting and
 * reset it between cases.
 */
#include "EngineTestTypes.h"

#include "Engine/LocalPlayer.h"
#include "Net/UnrealNetwork.h"

// The list is created on first use and handed out by reference, so callers append to and clear the
// same object.
TArray<FString>& FEngineTestLog::Entries()
{
	static TArray<FString> Log;
	return Log;
}

namespace
{
	// Stores the tag alone, without the command's text, so tests can compare whole trails as plain
	// lists.
	void Trace(const TCHAR* Tag)
	{
		FEngineTestLog::Entries().Add(Tag);
	}
}

IMPLEMENT_STRUCT(FEngineTestPayload)
{
	Struct.Property(TEXT("Label"), &ThisStruct::Label);
	Struct.Property(TEXT("Count"), &ThisStruct::Count);
}

IMPLEMENT_CLASS(UEngineTestNetComponent)
{
	// The names must follow the order of the method's parameters. FUNC_NetServer marks a call that
	// runs on the server, FUNC_NetClient one that runs on the owning client.
	Class.Function(TEXT("ServerRecord"), &ThisClass::ServerRecord_Implementation, TEXT("Text"), TEXT("Items"), TEXT("Id"), TEXT("Number"))
		.Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
	Class.Function(TEXT("ClientRecord"), &ThisClass::ClientRecord_Implementation, TEXT("Text")).Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetClient);
	Class.Function(TEXT("ServerPoint"), &ThisClass::ServerPoint_Implementation, TEXT("Actor")).Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
	Class.Function(TEXT("ServerAsset"), &ThisClass::ServerAsset_Implementation, TEXT("Asset"), TEXT("Class")).Flags(FUNC_Net | FUNC_NetReliable | FUNC_NetServer);
}

// These supply the bodies of the four functions that callers use; what happens on receipt is in
// the matching _Implementation methods. The second list passes the parameters on and must keep the
// order of the first.
IMPLEMENT_REMOTE_FUNCTION(UEngineTestNetComponent, ServerRecord, (const FString& Text, const TArray<FEngineTestPayload>& Items, const FGuid& Id, int32 Number), (Text, Items, Id, Number))
IMPLEMENT_REMOTE_FUNCTION(UEngineTestNetComponent, ClientRecord, (const FString& Text), (Text))
IMPLEMENT_REMOTE_FUNCTION(UEngineTestNetComponent, ServerPoint, (AActor* Actor), (Actor))
IMPLEMENT_REMOTE_FUNCTION(UEngineTestNetComponent, ServerAsset, (TSoftObjectPtr<UObject> Asset, TSubclassOf<AActor> Class), (Asset, Class))

UEngineTestNetComponent::UEngineTestNetComponent()
{
	// Remote calls on a component need the component itself to be replicated.
	SetIsReplicatedByDefault(true);
}

// Flattens the whole call into one string, so a test can check every argument at once. Text "a",
// Number 7 and one item labelled "x" with Count 2 give "Server a 7 <id> [x=2]"; an empty array
// adds nothing after the id.
void UEngineTestNetComponent::ServerRecord_Implementation(const FString& Text, const TArray<FEngineTestPayload>& Items, const FGuid& Id, int32 Number)
{
	FString Entry = FString::Printf(TEXT("Server %s %d %s"), *Text, Number, *Id.ToString());
	for (const FEngineTestPayload& Item : Items)
	{
		Entry += FString::Printf(TEXT(" [%s=%d]"), *Item.Label, Item.Count);
	}
	Received.Add(Entry);
	// The request is recorded before the answer is sent, so if both end up in the same Received
	// array the request comes first. The comparison ignores case, so "Echo" is answered too.
	if (Text == TEXT("echo"))
	{
		ClientRecord(TEXT("echo back"));
	}
}

void UEngineTestNetComponent::ClientRecord_Implementation(const FString& Text)
{
	Received.Add(FString::Printf(TEXT("Client %s"), *Text));
}

// Appends the pointer as it arrives, null included, so PointedAt has one entry for each call. The
// array is not a UPROPERTY and does not keep the actors alive.
void UEngineTestNetComponent::ServerPoint_Implementation(AActor* Actor)
{
	PointedAt.Add(Actor);
}

void UEngineTestNetComponent::ServerAsset_Implementation(TSoftObjectPtr<UObject> Asset, TSubclassOf<AActor> Class)
{
	// Writes the asset's path without loading the asset. A null class is written as "None",
	// because its name could not be read.
	Received.Add(FString::Printf(TEXT("Asset %s %s"), *Asset.ToSoftObjectPath().ToString(), Class.Get() ? *Class.Get()->GetName() : TEXT("None")));
}

IMPLEMENT_CLASS(UEngineTestPlayerInput)
{
}

// The tag is written before the base class looks for the function, so it appears even when nothing
// is found, and ahead of anything the function logs itself. The base's result is returned
// unchanged, so tracing does not affect where the search ends. The other overrides of this method
// work the same way.
bool UEngineTestPlayerInput::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("PlayerInput"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

IMPLEMENT_CLASS(AEngineTestController)
{
}

AEngineTestController::AEngineTestController()
{
	Net = CreateDefaultSubobject<UEngineTestNetComponent>(TEXT("Net"));
	// Both classes are chosen in the constructor, so they are set before the controller creates
	// its input and cheat manager. Without them the PlayerInput, Extension and CheatManager tags
	// would be missing from the log.
	OverridePlayerInputClass = UEngineTestPlayerInput::StaticClass();
	CheatClass = UEngineTestCheatManager::StaticClass();
}

bool AEngineTestController::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("Controller"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

IMPLEMENT_CLASS(AEngineTestCharacter)
{
	// FUNC_Exec is what lets a console line call the function by name; without it the lookup
	// passes over the function unless the caller forces the call.
	Class.Function(TEXT("PawnOnly"), &ThisClass::PawnOnly).Flags(FUNC_Exec);
}

AEngineTestCharacter::AEngineTestCharacter()
{
	Net = CreateDefaultSubobject<UEngineTestNetComponent>(TEXT("PawnNet"));
}

bool AEngineTestCharacter::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("Pawn"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

void AEngineTestCharacter::PawnOnly()
{
	Trace(TEXT("pawn ran"));
}

IMPLEMENT_CLASS(AEngineTestHUD)
{
	// Registered with its parameter's name, so the text after the command is turned into the
	// int32: "HudOnly 4" logs "HUD" when asked and later "hud ran 4".
	Class.Function(TEXT("HudOnly"), &ThisClass::HudOnly, TEXT("Value")).Flags(FUNC_Exec);
}

bool AEngineTestHUD::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("HUD"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

void AEngineTestHUD::HudOnly(int32 Value)
{
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("hud ran %d"), Value));
}

IMPLEMENT_CLASS(AEngineTestGameMode)
{
}

bool AEngineTestGameMode::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("GameMode"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

IMPLEMENT_CLASS(UEngineTestCheatExtension)
{
	// Uses the same name as the cheat manager's function on purpose: the text each one logs tells
	// which of them ran.
	Class.Function(TEXT("Shared"), &ThisClass::Shared).Flags(FUNC_Exec);
}

bool UEngineTestCheatExtension::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("Extension"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

void UEngineTestCheatExtension::Shared()
{
	Trace(TEXT("extension ran"));
}

IMPLEMENT_CLASS(UEngineTestCheatManager)
{
	Class.Function(TEXT("Shared"), &ThisClass::Shared).Flags(FUNC_Exec);
}

UEngineTestCheatManager::UEngineTestCheatManager()
{
	// ToggleDebugCamera creates its controller from this class, so commands given during debug
	// camera use are traced as well.
	DebugCameraControllerClass = AEngineTestDebugCamera::StaticClass();
}

void UEngineTestCheatManager::InitCheatManager()
{
	// The extension is created inside this cheat manager, through which it finds its player
	// controller. Tests count on exactly one being added.
	AddCheatManagerExtension(NewObject<UEngineTestCheatExtension>(this));
}

bool UEngineTestCheatManager::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("CheatManager"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

void UEngineTestCheatManager::Shared()
{
	Trace(TEXT("cheat manager ran"));
}

IMPLEMENT_CLASS(AEngineTestDebugCamera)
{
}

// Repeats the setup of AEngineTestController because this class does not derive from it. It
// creates no net component.
AEngineTestDebugCamera::AEngineTestDebugCamera()
{
	OverridePlayerInputClass = UEngineTestPlayerInput::StaticClass();
	CheatClass = UEngineTestCheatManager::StaticClass();
}

bool AEngineTestDebugCamera::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("DebugCamera"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

IMPLEMENT_CLASS(AEngineTestGameState)
{
	Class.Function(TEXT("StateOnly"), &ThisClass::StateOnly).Flags(FUNC_Exec);
}

bool AEngineTestGameState::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("GameState"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

void AEngineTestGameState::StateOnly()
{
	Trace(TEXT("game state ran"));
}

IMPLEMENT_CLASS(AEngineTestPlayerState)
{
}

bool AEngineTestPlayerState::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	Trace(TEXT("PlayerState"));
	return Super::CallFunctionByNameWithArguments(Cmd, Ar, Executor, bForceCallWithNonExec);
}

// Off by default and shared by all players. It is read when a player's subsystems are created, so
// a test sets it before adding the player and clears it afterwards.
bool UEngineTestSubsystem::bCreate = false;

IMPLEMENT_CLASS(UEngineTestSubsystem)
{
}

bool UEngineTestSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return bCreate;
}

void UEngineTestSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	// The player's name tells the entries of several players apart. It is read without a null
	// check, so the subsystem must belong to a local player here and in Deinitialize.
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("Initialize %s"), *GetLocalPlayer()->GetName()));
}

void UEngineTestSubsystem::Deinitialize()
{
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("Deinitialize %s"), *GetLocalPlayer()->GetName()));
}

namespace
{
	// The switch has no default case, so a compiler can warn when a reason is not covered; a value
	// outside the enumeration gives "?".
	const TCHAR* ReasonText(EEndPlayReason::Type Reason)
	{
		switch (Reason)
		{
		case EEndPlayReason::Destroyed: return TEXT("Destroyed");
		case EEndPlayReason::LevelTransition: return TEXT("LevelTransition");
		case EEndPlayReason::EndPlayInEditor: return TEXT("EndPlayInEditor");
		case EEndPlayReason::RemovedFromWorld: return TEXT("RemovedFromWorld");
		case EEndPlayReason::Quit: return TEXT("Quit");
		}
		return TEXT("?");
	}
}

IMPLEMENT_CLASS(UEngineTestLoggingComponent)
{
}

void UEngineTestLoggingComponent::BeginPlay()
{
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("BeginPlay %s"), *GetName()));
}

void UEngineTestLoggingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// The reason is part of the entry, so a component named Logged whose actor is destroyed writes
	// "EndPlay Logged Destroyed".
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("EndPlay %s %s"), *GetName(), ReasonText(EndPlayReason)));
}

IMPLEMENT_CLASS(AEngineTestActor)
{
}

AEngineTestActor::AEngineTestActor()
{
	// The name given here is what the component's entries show, which tells them apart from the
	// actor's own.
	Logged = CreateDefaultSubobject<UEngineTestLoggingComponent>(TEXT("Logged"));
}

void AEngineTestActor::BeginPlay()
{
	// Has the same form as the component's entry and goes to the same log, so a test can check
	// which of the two began first.
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("BeginPlay %s"), *GetName()));
}

void AEngineTestActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	FEngineTestLog::Entries().Add(FString::Printf(TEXT("EndPlay %s %s"), *GetName(), ReasonText(EndPlayReason)));
}
