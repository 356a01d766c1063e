/*
 * Runs the console's engine state readers against hosted games and checks the value, kind,
 * availability and default they leave in a context. The direct tests build a context with
 * MakeContext, call a reader by name through Read and compare the outcome with ExpectResult, while
 * the sampler fixture goes through discovery and complete passes to check the summary rows. The
 * material tests call the static scalar helper directly. Many tests change one game step by step
 * and some reuse a context, so their steps depend on the order they stand in.
 */
#include "Qel_ConsoleEngineStates.h"
#include "StateSamplerTestSupport.h"
#include "Qel_ConsoleMaterialState.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "EngineTypePrinters.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	// No expected result uses this text, so a reader that returns without setting Value fails the
	// comparison.
	const TCHAR* const NoReaderResult = TEXT("No state was returned by the reader.");

	// A context as the sampler hands it to a reader: the player set, the result preset to "nothing reported".
	TStrongObjectPtr<UQel_ConsoleStateContext> MakeContext(APlayerController* Player)
	{
		// The strong pointer keeps the context alive through garbage collection, which one of the
		// tests runs while it still holds a context.
		TStrongObjectPtr<UQel_ConsoleStateContext> Context(NewObject<UQel_ConsoleStateContext>());
		Context->Player = Player;
		Context->Value = NoReaderResult;
		return Context;
	}

	// Calls an engine reader the way the sampler does: found by name on the declared reader class and run on
	// its default object through its parameter block.
	void Read(const TCHAR* Reader, UQel_ConsoleStateContext* Context)
	{
		UClass* Class = UQel_ConsoleEngineStates::StaticClass();
		UFunction* Function = Class->FindFunctionByName(Reader);
		// A fatal assertion returns from this helper only. The calling test goes on, and with a
		// fresh context it then fails on the preset text as well.
		ASSERT_NE(Function, nullptr) << FString(Reader).ToUtf8();
		// Allocates and initialises a parameter block of the function's own layout and destroys it
		// on leaving the scope.
		FStructOnScope Parms(Function);
		// ChildProperties is the head of the function's property list, which for a reader is its
		// single parameter. The cast gives null if that is not an object property.
		FObjectProperty* Parameter = CastField<FObjectProperty>(Function->ChildProperties);
		ASSERT_NE(Parameter, nullptr) << FString(Reader).ToUtf8();
		*Parameter->ContainerPtrToValuePtr<UObject*>(Parms.GetStructMemory()) = Context;
		Class->GetDefaultObject()->ProcessEvent(Function, Parms.GetStructMemory());
	}

	// The default value is not part of this, so tests that care about it check DefaultValue
	// separately.
	struct FResult
	{
		FString Value;
		EQel_ConsoleStateKind Kind;
		bool bAvailable;
	};

	// The checks are not fatal, so one wrong reading reports its text, kind and availability
	// together. The text is compared by letter case, which FString's == would ignore.
	void ExpectResult(const UQel_ConsoleStateContext& Context, const FResult& Expected, const char* Step)
	{
		EXPECT_TRUE(Context.Value.Equals(Expected.Value, ESearchCase::CaseSensitive)) << Step << ": " << Context.Value.ToUtf8();
		EXPECT_EQ(Context.Kind, Expected.Kind) << Step;
		EXPECT_EQ(Context.bAvailable, Expected.bAvailable) << Step;
	}

	// An unavailable state carries its reason in Value, the place where an available one has its
	// reading.
	FResult Unavailable(const TCHAR* Reason)
	{
		return {Reason, EQel_ConsoleStateKind::Unavailable, false};
	}

	FResult Text(const TCHAR* Value)
	{
		return {Value, EQel_ConsoleStateKind::Text, true};
	}

	FResult Boolean(bool bValue)
	{
		return {bValue ? TEXT("true") : TEXT("false"), EQel_ConsoleStateKind::Boolean, true};
	}

	// Gives null for no player, for a player without a pawn and for a pawn that is not a
	// character, such as a spectator's.
	ACharacter* CharacterOf(const APlayerController* Player)
	{
		return Player ? Cast<ACharacter>(Player->GetPawn()) : nullptr;
	}
}

// The engine states are declared by discovery itself: over no script classes, a player's summary shows each
// engine cheat's state once the cheat has changed it.
class EngineStateDeclarations : public SamplerTest::StateSampler
{
protected:
	// The script classes are removed after the base set-up and before a test calls Discover(), so
	// the rows checked below do not depend on any script.
	void SetUp() override
	{
		SamplerTest::StateSampler::SetUp();
		FAngelscriptClassGenerator::RemoveAllClasses();
	}

	// The rows of a complete pass over Mask that belong to the engine cheats, in summary order.
	std::vector<std::string> CheatRows(uint32 Mask)
	{
		// A new sampler for each call keeps entries of an earlier pass, perhaps over another mask,
		// out of the result.
		Sampler = MakeShared<FQel_ConsoleStateSampler>();
		SamplePass(Mask);
		std::vector<std::string> Rows;
		for (const FQel_ConsoleStateEntry& Entry : Sampler->Entries)
		{
			// This only filters: the rows keep the order of Sampler->Entries, and as the three ids
			// differ, an entry is added at most once.
			for (const TCHAR* Id : {TEXT("CheatMovement"), TEXT("PlayersOnly"), TEXT("DebugCamera")})
			{
				if (Entry.Id.Equals(Id, ESearchCase::CaseSensitive))
				{
					Rows.push_back(SamplerTest::Describe(Entry));
				}
			}
		}
		return Rows;
	}
};

TEST_F(EngineStateDeclarations, EachEngineCheatShowsItsStateInTheSummaryOnceItHasChangedIt)
{
	using SamplerTest::FRow;
	constexpr uint32 DefaultMask = 255;
	// Sets bits 0 to 13, where 255 covers bits 0 to 7. The debug camera's row appears under this
	// mask alone, so its category is one of the bits from 8 to 13.
	constexpr uint32 EveryCategory = (1u << 14) - 1;
	Discover();
	StartPlayer();
	UCheatManager* Cheats = Player->CheatManager;
	ASSERT_NE(Cheats, nullptr);
	// Expected rows go through the same text form as Describe gives the sampled ones, so they
	// compare as strings. Here "Fly" is the current value and "Off" the default.
	const std::string Movement = FRow{TEXT("CheatMovement"), TEXT("Cheat movement"), TEXT("Fly"), TEXT("Off"), SamplerTest::ReaderDetail, EQel_ConsoleOrigin::Unreal}.Text();
	const std::string Ghost = FRow{TEXT("CheatMovement"), TEXT("Cheat movement"), TEXT("Ghost"), TEXT("Off"), SamplerTest::ReaderDetail, EQel_ConsoleOrigin::Unreal}.Text();
	const std::string PlayersOnly = FRow{TEXT("PlayersOnly"), TEXT("Players only"), TEXT("true"), TEXT("false"), SamplerTest::ReaderDetail, EQel_ConsoleOrigin::Unreal}.Text();
	const std::string DebugCamera = FRow{TEXT("DebugCamera"), TEXT("Debug camera"), TEXT("true"), TEXT("false"), SamplerTest::ReaderDetail, EQel_ConsoleOrigin::Unreal}.Text();
	struct FStep
	{
		const char* Cheat;
		std::function<void()> Run;
		std::vector<std::string> Rows;
		// The summary's default categories leave the debug tools out.
		std::vector<std::string> DefaultRows;
	};
	// The cheats add up from step to step. Ghost replaces Fly within the one movement row, and
	// Walk makes that row vanish because its value is back at the default "Off", while the other
	// two states stay on.
	const FStep Steps[] = {
		{"nothing yet: every state at its default", [] {}, {}, {}},
		{"Fly", [Cheats] { Cheats->Fly(); }, {Movement}, {Movement}},
		{"PlayersOnly", [Cheats] { Cheats->PlayersOnly(); }, {Movement, PlayersOnly}, {Movement, PlayersOnly}},
		{"ToggleDebugCamera", [Cheats] { Cheats->ToggleDebugCamera(); }, {Movement, PlayersOnly, DebugCamera}, {Movement, PlayersOnly}},
		{"Ghost", [Cheats] { Cheats->Ghost(); }, {Ghost, PlayersOnly, DebugCamera}, {Ghost, PlayersOnly}},
		{"Walk", [Cheats] { Cheats->Walk(); }, {PlayersOnly, DebugCamera}, {PlayersOnly}},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Cheat);
		Step.Run();
		// Nothing changes in the game between the two passes, so a difference between their rows
		// comes from the mask alone.
		EXPECT_EQ(CheatRows(EveryCategory), Step.Rows);
		EXPECT_EQ(CheatRows(DefaultMask), Step.DefaultRows);
	}
}

TEST_F(EngineStateDeclarations, ReadersAreConstMembersTakingOnlyTheContextAndHiddenFromScripts)
{
	UClass* EngineStates = UQel_ConsoleEngineStates::StaticClass();
	for (const TCHAR* Reader : {TEXT("ReadMovement"), TEXT("ReadPlayersOnly"), TEXT("ReadDebugCamera")})
	{
		const std::string Name = FString(Reader).ToUtf8();
		const UFunction* Function = EngineStates->FindFunctionByName(Reader);
		ASSERT_NE(Function, nullptr) << Name;
		// Readers run on the class default object, which is shared by every call, so they are
		// declared as not changing it.
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Const)) << Name;
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Static)) << Name;
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable)) << Name;
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Exec)) << Name;
		// NumParms counts a return value too, so together with the missing return property this
		// makes the context the whole signature. The cast makes a failure print a number, not a
		// character.
		EXPECT_EQ(static_cast<int32>(Function->NumParms), 1) << Name;
		EXPECT_EQ(Function->GetReturnProperty(), nullptr) << Name;
		const FObjectProperty* Parameter = CastField<FObjectProperty>(Function->ChildProperties);
		ASSERT_NE(Parameter, nullptr) << Name;
		EXPECT_EQ(Parameter->PropertyClass, UQel_ConsoleStateContext::StaticClass()) << Name;
		// The context is passed as a plain pointer: results travel back through the object it
		// points to and not through the parameter block.
		EXPECT_FALSE(Parameter->HasAnyPropertyFlags(CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm)) << Name;
	}

	// Script readers call the material helper, so it is the one that scripts see.
	const UFunction* ReadScalar = UQel_ConsoleMaterialState::StaticClass()->FindFunctionByName(TEXT("ReadScalar"));
	ASSERT_NE(ReadScalar, nullptr);
	EXPECT_TRUE(ReadScalar->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
	// The context, the collection and the parameter name. Like the readers, the helper answers
	// through the context and returns nothing.
	EXPECT_EQ(static_cast<int32>(ReadScalar->NumParms), 3);
	EXPECT_EQ(ReadScalar->GetReturnProperty(), nullptr);
}

// Each test runs a standalone game: one local player with a character and a cheat manager unless the options
// say otherwise.
TEST(EngineStateReaders, MovementFollowsTheCheatsAndReadingLeavesItAlone)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	APlayerController* Player = Game.GetPlayerController();
	ACharacter* Character = CharacterOf(Player);
	ASSERT_NE(Character, nullptr);
	ASSERT_NE(Player->CheatManager.Get(), nullptr);
	UCheatManager* Cheats = Player->CheatManager;

	struct FStep
	{
		const char* Name;
		std::function<void()> Cheat;
		const TCHAR* Expected;
	};
	// Both cheats set bCheatFlying and only Ghost turns collision off, so the flag alone cannot
	// tell them apart. Going from each to the other and back to walking shows that no trace of the
	// previous cheat colours the reading.
	const FStep Steps[] = {
		{"walking", [] {}, TEXT("Off")},
		{"Ghost", [Cheats] { Cheats->Ghost(); }, TEXT("Ghost")},
		{"Fly after Ghost", [Cheats] { Cheats->Fly(); }, TEXT("Fly")},
		{"Walk", [Cheats] { Cheats->Walk(); }, TEXT("Off")},
		{"Fly", [Cheats] { Cheats->Fly(); }, TEXT("Fly")},
		{"Ghost after Fly", [Cheats] { Cheats->Ghost(); }, TEXT("Ghost")},
		{"Walk after Ghost", [Cheats] { Cheats->Walk(); }, TEXT("Off")},
	};
	for (const FStep& Step : Steps)
	{
		Step.Cheat();
		// Taken after the cheat and before the read, so a difference found below can only come
		// from the reader.
		const bool bFlying = Character->GetCharacterMovement()->bCheatFlying;
		const bool bCollision = Character->GetActorEnableCollision();
		const EMovementMode Mode = Character->GetCharacterMovement()->MovementMode;

		TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Player);
		Read(TEXT("ReadMovement"), Context.Get());
		ExpectResult(*Context, Text(Step.Expected), Step.Name);
		// The reader reports no default of its own; the "Off" that the summary rows show as
		// default does not come from here.
		EXPECT_FALSE(Context->DefaultValue.IsSet()) << Step.Name;

		EXPECT_EQ(Character->GetCharacterMovement()->bCheatFlying, bFlying) << Step.Name;
		EXPECT_EQ(Character->GetActorEnableCollision(), bCollision) << Step.Name;
		EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, Mode) << Step.Name;
	}
}

TEST(EngineStateReaders, MovementIsUnavailableWithoutACharacter)
{
	const TCHAR* Reason = TEXT("No character movement component.");

	TStrongObjectPtr<UQel_ConsoleStateContext> NoPlayer = MakeContext(nullptr);
	Read(TEXT("ReadMovement"), NoPlayer.Get());
	ExpectResult(*NoPlayer, Unavailable(Reason), "no player");

	FQelGameHostOptions Options;
	// Gives a player controller that has a spectator pawn but no character. The assertions below
	// confirm this, so that the reading is not unavailable merely because there is no player or
	// pawn.
	Options.bStartPlayersAsSpectators = true;
	FQelGameHost Host(Options);
	FQelHostedGame& Game = Host.StartStandalone();
	APlayerController* Spectator = Game.GetPlayerController();
	ASSERT_NE(Spectator, nullptr);
	ASSERT_NE(Spectator->GetPawnOrSpectator(), nullptr);
	ASSERT_EQ(CharacterOf(Spectator), nullptr);
	TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Spectator);
	Read(TEXT("ReadMovement"), Context.Get());
	ExpectResult(*Context, Unavailable(Reason), "spectator");

	// A player that is gone reads like no player at all.
	Host.TearDown(Game);
	// Tearing the game down does not by itself free its objects; the collection does. Game and
	// Spectator must not be used from here on, while Context lives on through its strong pointer.
	CollectGarbage();
	// The spectator's reading left the same reason in Value, so without this reset a reader that
	// did nothing would pass the text comparison.
	Context->Value = NoReaderResult;
	Read(TEXT("ReadMovement"), Context.Get());
	ExpectResult(*Context, Unavailable(Reason), "player gone");
}

TEST(EngineStateReaders, PlayersOnlyIsOnWhenSetOrPendingInThePlayersWorld)
{
	FQelGameHost Host;
	// Without a player there is no way to a world, so the state is unavailable and not "false".
	TStrongObjectPtr<UQel_ConsoleStateContext> NoPlayer = MakeContext(nullptr);
	Read(TEXT("ReadPlayersOnly"), NoPlayer.Get());
	ExpectResult(*NoPlayer, Unavailable(TEXT("No world.")), "no player");

	FQelHostedGame& Game = Host.StartStandalone();
	APlayerController* Player = Game.GetPlayerController();
	UWorld* World = Game.GetWorld();
	ASSERT_NE(World, nullptr);

	struct FCase
	{
		bool bPlayersOnly;
		bool bPending;
		bool bExpected;
	};
	// Either flag is enough: clear with a pending request already reads as on, and only both clear
	// reads as off.
	const FCase Cases[] = {
		{false, false, false},
		{true, false, true},
		{false, true, true},
		{true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		// The flags are written directly and no frame is stepped inside the loop, so the world has
		// no chance to turn a pending request into a set flag before the read.
		World->bPlayersOnly = Case.bPlayersOnly;
		World->bPlayersOnlyPending = Case.bPending;
		TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Player);
		Read(TEXT("ReadPlayersOnly"), Context.Get());
		const std::string Name = std::string(Case.bPlayersOnly ? "set" : "clear") + (Case.bPending ? ", pending" : "");
		ExpectResult(*Context, Boolean(Case.bExpected), Name.c_str());
		// Reading never takes a pending switch.
		EXPECT_EQ(World->bPlayersOnly, Case.bPlayersOnly) << Name;
		EXPECT_EQ(World->bPlayersOnlyPending, Case.bPending) << Name;
	}

	// The cheat asks for the switch and the next frame takes it; the reader shows it on from the request on.
	World->bPlayersOnly = false;
	// The last case left both flags on. The cheat is a toggle, so without clearing them it would
	// switch the state off instead of requesting it.
	World->bPlayersOnlyPending = false;
	Player->CheatManager->PlayersOnly();
	TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Player);
	Read(TEXT("ReadPlayersOnly"), Context.Get());
	ExpectResult(*Context, Boolean(true), "cheat requested");
	// Runs the frame in which the world takes the request. The assertion after it makes sure that
	// the next read sees the set flag and not the pending one.
	Host.Step();
	ASSERT_TRUE(World->bPlayersOnly);
	Read(TEXT("ReadPlayersOnly"), Context.Get());
	ExpectResult(*Context, Boolean(true), "cheat taken");
	// Switching off clears the flags at once, so no frame is needed before the read.
	Player->CheatManager->PlayersOnly();
	Read(TEXT("ReadPlayersOnly"), Context.Get());
	ExpectResult(*Context, Boolean(false), "cheat undone");
}

TEST(EngineStateReaders, DebugCameraAsksThePlayersCheatManager)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	APlayerController* Player = Game.GetPlayerController();
	ASSERT_NE(Player->CheatManager.Get(), nullptr);

	TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Player);
	// The same context serves all three readings for this player, so each read has to overwrite
	// the result of the one before.
	Read(TEXT("ReadDebugCamera"), Context.Get());
	ExpectResult(*Context, Boolean(false), "off");
	// Asking does not make a debug camera.
	EXPECT_EQ(Player->CheatManager->DebugCameraControllerRef.Get(), nullptr);
	EXPECT_EQ(Game.GetPlayerController(), Player);

	// The toggle hands the local player over to a debug camera controller, which is why the game's
	// player controller is now another object. Player still exists, and Context still refers to
	// it.
	Player->CheatManager->ToggleDebugCamera();
	ADebugCameraController* DebugCamera = Cast<ADebugCameraController>(Game.GetPlayerController());
	ASSERT_NE(DebugCamera, nullptr);
	Read(TEXT("ReadDebugCamera"), Context.Get());
	ExpectResult(*Context, Boolean(true), "on, read for the player");
	// The debug camera's own controller, now driving the local player, tells the same.
	TStrongObjectPtr<UQel_ConsoleStateContext> CameraContext = MakeContext(DebugCamera);
	Read(TEXT("ReadDebugCamera"), CameraContext.Get());
	ExpectResult(*CameraContext, Boolean(true), "on, read for the debug camera");

	// A cheat manager switches the camera off only when its owner is the debug camera, so the
	// toggle goes through the camera's own manager and not the player's.
	DebugCamera->CheatManager->ToggleDebugCamera();
	ASSERT_EQ(Game.GetPlayerController(), Player);
	Read(TEXT("ReadDebugCamera"), Context.Get());
	ExpectResult(*Context, Boolean(false), "off again");
}

TEST(EngineStateReaders, DebugCameraIsUnavailableWithoutACheatManager)
{
	FQelGameHost Host;
	const TCHAR* Reason = TEXT("No cheat manager.");
	TStrongObjectPtr<UQel_ConsoleStateContext> NoPlayer = MakeContext(nullptr);
	Read(TEXT("ReadDebugCamera"), NoPlayer.Get());
	ExpectResult(*NoPlayer, Unavailable(Reason), "no player");

	FQelPlayerOptions NoCheats;
	// The player is there but its controller gets no cheat manager. The assertions keep this case
	// apart from the one without a player, which reports the same reason.
	NoCheats.bCheats = false;
	FQelHostedGame& Game = Host.StartStandalone(NoCheats);
	APlayerController* Player = Game.GetPlayerController();
	ASSERT_NE(Player, nullptr);
	ASSERT_EQ(Player->CheatManager.Get(), nullptr);
	TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Player);
	Read(TEXT("ReadDebugCamera"), Context.Get());
	ExpectResult(*Context, Unavailable(Reason), "cheats not allowed");
}

// Without a context there is nowhere to put a result, so this only shows that each reader is found
// and that the calls return.
TEST(EngineStateReaders, ReadersWithoutAContextDoNothing)
{
	for (const TCHAR* Reader : {TEXT("ReadMovement"), TEXT("ReadPlayersOnly"), TEXT("ReadDebugCamera")})
	{
		Read(Reader, nullptr);
	}
	UQel_ConsoleMaterialState::ReadScalar(nullptr, nullptr, TEXT("Exposure"));
}

// A material collection with two scalars, and the game whose world the reader looks in.
class MaterialScalarReader : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Nothing else refers to the new collection, so the strong pointer is what keeps it from
		// being collected during the test.
		Collection.Reset(MakeCollection());
		Player = Host.StartStandalone().GetPlayerController();
		ASSERT_NE(Player, nullptr);
		World = Player->GetWorld();
	}

	// Returns a bare pointer that the caller has to hold. Each call makes a separate collection
	// with the same parameter names and defaults, which lets a test offer a second one that
	// differs only in identity.
	static UMaterialParameterCollection* MakeCollection()
	{
		UMaterialParameterCollection* Made = NewObject<UMaterialParameterCollection>();
		FCollectionScalarParameter& Exposure = Made->ScalarParameters.AddDefaulted_GetRef();
		Exposure.ParameterName = TEXT("Exposure");
		// Both defaults are exact as floats, so the expected texts "0.5" and "-2.0" need no
		// allowance for rounding.
		Exposure.DefaultValue = 0.5f;
		// This may move the array's elements and leave the reference Exposure dangling, so that
		// parameter is filled in completely before it.
		FCollectionScalarParameter& Wind = Made->ScalarParameters.AddDefaulted_GetRef();
		Wind.ParameterName = TEXT("Wind");
		Wind.DefaultValue = -2.0f;
		return Made;
	}

	// Counts instances in the whole process, including leftovers of other games, so only the
	// difference between two counts means anything.
	static int32 InstanceCount()
	{
		TArray<UObject*> Instances;
		GetObjectsOfClass(UMaterialParameterCollectionInstance::StaticClass(), Instances);
		return Instances.Num();
	}

	// A null From stands for the fixture's own collection, so the test for a null collection has
	// to call the helper directly.
	TStrongObjectPtr<UQel_ConsoleStateContext> ReadScalar(FName Parameter, UMaterialParameterCollection* From = nullptr)
	{
		TStrongObjectPtr<UQel_ConsoleStateContext> Context = MakeContext(Player);
		UQel_ConsoleMaterialState::ReadScalar(Context.Get(), From ? From : Collection.Get(), Parameter);
		return Context;
	}

	void ExpectNumber(const UQel_ConsoleStateContext& Context, const TCHAR* Value, const TCHAR* Default, const char* Step)
	{
		ExpectResult(Context, {Value, EQel_ConsoleStateKind::Number, true}, Step);
		// Fatal because GetValue() on an unset optional would stop the whole test run.
		ASSERT_TRUE(Context.DefaultValue.IsSet()) << Step;
		EXPECT_TRUE(Context.DefaultValue.GetValue().Equals(Default, ESearchCase::CaseSensitive)) << Step << ": " << Context.DefaultValue.GetValue().ToUtf8();
	}

	FQelGameHost Host;
	TStrongObjectPtr<UMaterialParameterCollection> Collection;
	APlayerController* Player = nullptr;
	UWorld* World = nullptr;
};

TEST_F(MaterialScalarReader, WithoutACollectionOrWorldOrParameterItIsUnavailable)
{
	const TCHAR* NoCollection = TEXT("No loaded material collection or world.");

	TStrongObjectPtr<UQel_ConsoleStateContext> NullCollection = MakeContext(Player);
	UQel_ConsoleMaterialState::ReadScalar(NullCollection.Get(), nullptr, TEXT("Exposure"));
	ExpectResult(*NullCollection, Unavailable(NoCollection), "null collection");

	// The collection is valid here and only the player is missing. The reader gets its world
	// through the player, so it reports the same reason as for a null collection.
	TStrongObjectPtr<UQel_ConsoleStateContext> NoWorld = MakeContext(nullptr);
	UQel_ConsoleMaterialState::ReadScalar(NoWorld.Get(), Collection.Get(), TEXT("Exposure"));
	ExpectResult(*NoWorld, Unavailable(NoCollection), "no world");

	TStrongObjectPtr<UQel_ConsoleStateContext> Unknown = ReadScalar(TEXT("Fog"));
	ExpectResult(*Unknown, Unavailable(TEXT("The material collection has no matching scalar.")), "unknown parameter");
	EXPECT_FALSE(Unknown->DefaultValue.IsSet());

	TStrongObjectPtr<UMaterialParameterCollection> Garbage(MakeCollection());
	// The object stays in memory and its pointer is not null, so only a validity check can tell
	// that it has been discarded.
	Garbage->MarkAsGarbage();
	TStrongObjectPtr<UQel_ConsoleStateContext> Discarded = ReadScalar(TEXT("Exposure"), Garbage.Get());
	ExpectResult(*Discarded, Unavailable(NoCollection), "collection marked as garbage");
	EXPECT_FALSE(Discarded->DefaultValue.IsSet());
}

TEST_F(MaterialScalarReader, AWorldWithoutAnInstanceReadsTheDefaultAndGetsNone)
{
	const int32 Before = InstanceCount();
	ExpectNumber(*ReadScalar(TEXT("Exposure")), TEXT("0.5"), TEXT("0.5"), "Exposure");
	// Parameter names are FName values, which compare without letter case, so "wind" finds "Wind".
	ExpectNumber(*ReadScalar(TEXT("wind")), TEXT("-2.0"), TEXT("-2.0"), "wind, other case");
	// The reader looks instances up; asking the world would have made one.
	EXPECT_EQ(InstanceCount(), Before);
}

TEST_F(MaterialScalarReader, OnlyTheInstanceOfThisCollectionInThePlayersWorldCounts)
{
	// Instances that must not be read: another world's, another collection's in this world, a discarded one.
	FQelHostedGame& OtherGame = Host.StartStandalone();
	ASSERT_NE(OtherGame.GetWorld(), World);
	// Asking a world for an instance creates it on demand, so this gives the other world an
	// instance of the same collection. The stray values 7, 9 and 3 all differ, so a failure shows
	// which wrong instance was read.
	ASSERT_TRUE(OtherGame.GetWorld()->GetParameterCollectionInstance(Collection.Get())->SetScalarParameterValue(TEXT("Exposure"), 7.0f));
	TStrongObjectPtr<UMaterialParameterCollection> OtherCollection(MakeCollection());
	// The other collection has a parameter of the same name, so a lookup that went by world and
	// parameter name alone would read 9.
	ASSERT_TRUE(World->GetParameterCollectionInstance(OtherCollection.Get())->SetScalarParameterValue(TEXT("Exposure"), 9.0f));
	// This one has the right collection and the player's world as its outer, so the garbage mark
	// is what rules it out.
	UMaterialParameterCollectionInstance* Discarded = NewObject<UMaterialParameterCollectionInstance>(World);
	Discarded->SetCollection(Collection.Get());
	ASSERT_TRUE(Discarded->SetScalarParameterValue(TEXT("Exposure"), 3.0f));
	Discarded->MarkAsGarbage();

	ExpectNumber(*ReadScalar(TEXT("Exposure")), TEXT("0.5"), TEXT("0.5"), "no instance of its own");

	// Only now does the player's world get an instance of this collection. Until a value is set on
	// it, the reading stays at the default of 0.5.
	UMaterialParameterCollectionInstance* Instance = World->GetParameterCollectionInstance(Collection.Get());
	ASSERT_NE(Instance, nullptr);
	ExpectNumber(*ReadScalar(TEXT("Exposure")), TEXT("0.5"), TEXT("0.5"), "instance never set");
	ASSERT_TRUE(Instance->SetScalarParameterValue(TEXT("Exposure"), 1.25f));
	// The value now comes from the instance while the reported default is still the collection's
	// 0.5.
	ExpectNumber(*ReadScalar(TEXT("Exposure")), TEXT("1.25"), TEXT("0.5"), "instance set");
	// Values are overridden for each parameter separately: setting Exposure leaves Wind at its
	// default.
	ExpectNumber(*ReadScalar(TEXT("Wind")), TEXT("-2.0"), TEXT("-2.0"), "other parameter unset");

	// The value the instance holds is left as it was.
	float Held = 0.0f;
	ASSERT_TRUE(Instance->GetScalarParameterValue(TEXT("Exposure"), Held));
	EXPECT_EQ(Held, 1.25f);
}
