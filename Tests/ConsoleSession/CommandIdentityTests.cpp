// What a typed line calls, as favourites compare it: the identity of a line through aliases, letter case and
// quoting, the origin shown beside a history or favourite line, and the session's favourite test and toggle,
// which go by identity.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "RegistryTestSupport.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SessionTestTypes.h"

#include "GameFramework/CheatManager.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleFavourites.h"
#include "Qel_ConsoleSuggestions.h"

#include <gtest/gtest.h>

namespace
{
	// A settings file of its own and a standalone game. Declared: the handler command ZqGod with the alias
	// zqg, and the fixed boolean aliases zqAmmoOn and zqAmmoOff of the variable zq.Ammo.
	class CommandIdentity : public FRegistryTest
	{
	protected:
		// The declarations are made here, but the session is only created by Start(), so a test
		// can write Stored() in between and have the session begin with those favourites.
		void SetUp() override
		{
			FRegistryTest::SetUp();
			// A fatal failure here ends SetUp before anything is declared, and GoogleTest then
			// skips the test body; TearDown still runs.
			ASSERT_TRUE(Config.IsValid());
			AddVariable(TEXT("zq.Ammo"), false);
			AddVariable(TEXT("zq.Speed"), 1.0f);
			RegistryTest::LocalCheat(TEXT("ZqGodCheat"), TEXT("ZqGod"), [](UQel_ConsoleCommandBuilder* Command) { Command->Alias(TEXT("zqg")); });
			RegistryTest::Definitions(TEXT("ZqAmmoDefinitions"), [](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry)
				{
					Registry->DescribeConsole(TEXT("zq.Ammo"))->AliasBool(TEXT("zqAmmoOn"), true)->AliasBool(TEXT("zqAmmoOff"), false);
				});
		}
		// The game ends before the base fixture undoes its own set-up, the reverse of the order in
		// which they were made. Session is a raw pointer and must not be used after this.
		void TearDown() override
		{
			Host.Reset();
			FRegistryTest::TearDown();
		}

		// Returns null when the player has no session, so callers assert on the result. Validation
		// errors fail the test without stopping it and are printed one to a line.
		UQel_ConsoleSubsystem* Start()
		{
			FQelGameHostOptions Options;
			Options.PlayerControllerClass = ASessionTestController::StaticClass();
			Host = MakeUnique<FQelGameHost>(Options);
			Session = UQel_ConsoleSubsystem::ForPlayer(Host->StartStandalone().GetPlayerController());
			EXPECT_NE(Session, nullptr);
			const TArray<FString>& Errors = QelConsole::DefinitionRegistry()->GetValidationErrors();
			EXPECT_TRUE(Errors.IsEmpty()) << FString::Join(Errors, TEXT("\n")).ToUtf8();
			return Session;
		}

		// The engine function's path is asked from reflection instead of being spelled out, since
		// it is the expected identity of a line that calls Fly.
		static FString FlyPath()
		{
			return UCheatManager::StaticClass()->FindFunctionByName(TEXT("Fly"))->GetPathName();
		}

		static TArray<FString>& Stored() { return GetMutableDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands; }

		FScopedConfigSystem Config;
		// Stored() writes to the settings' default object, which the whole process shares, so
		// favourites could reach the next test without this. Members are destroyed in reverse
		// order, so this one goes while Config is still in force.
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		TUniquePtr<FQelGameHost> Host;
		UQel_ConsoleSubsystem* Session = nullptr;
	};

	TEST_F(CommandIdentity, ALineIsIdentifiedByWhatItCallsAndItsQuotedArguments)
	{
		ASSERT_NE(Start(), nullptr);
		ASSERT_FALSE(FlyPath().IsEmpty());
		struct FCase
		{
			const TCHAR* Line;
			FString Identity;
		};
		// The called name is normalised and the arguments keep their letter case: "zqNoSuchThing
		// A" gives "zqnosuchthing A". Runs of spaces between arguments shrink to one, while quotes
		// stay around an argument that contains a space or is empty. A fixed alias brings its own
		// value and drops what was typed after it, so "ZQAMMOOFF ignored" gives "zq.ammo false". A
		// blank line comes back unchanged.
		const FCase Cases[] = {
			{TEXT("Fly"), FlyPath()},
			{TEXT("  fLY  "), FlyPath()},
			{TEXT("FLY Fast"), FlyPath() + TEXT(" Fast")},
			{TEXT("fly \"two words\"  x"), FlyPath() + TEXT(" \"two words\" x")},
			{TEXT("zqAmmoOn"), TEXT("zq.ammo true")},
			{TEXT("ZQAMMOOFF ignored"), TEXT("zq.ammo false")},
			{TEXT("zq.Ammo 1"), TEXT("zq.ammo 1")},
			{TEXT("ZQ.SPEED 2"), TEXT("zq.speed 2")},
			{TEXT("zqg"), TEXT("zqgod")},
			{TEXT("ZqGod \"\""), TEXT("zqgod \"\"")},
			{TEXT("zqNoSuchThing A"), TEXT("zqnosuchthing A")},
			{TEXT(""), TEXT("")},
			{TEXT("   "), TEXT("   ")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			// FString's == ignores letter case, so the comparison asks for it explicitly.
			EXPECT_EQ(QelConsole::CommandIdentity(Session->Player(), Case.Line).Equals(Case.Identity, ESearchCase::CaseSensitive), true)
				<< QelConsole::CommandIdentity(Session->Player(), Case.Line).ToUtf8();
			EXPECT_TRUE(Session->GetCommandIdentity(Case.Line).Equals(Case.Identity, ESearchCase::CaseSensitive));
		}
	}

	TEST_F(CommandIdentity, TheOriginIsThatOfTheCommandTheLineNames)
	{
		ASSERT_NE(Start(), nullptr);
		struct FCase
		{
			const TCHAR* Line;
			EQel_ConsoleOrigin Origin;
		};
		const FCase Cases[] = {
			{TEXT(""), EQel_ConsoleOrigin::Unreal},
			{TEXT("  "), EQel_ConsoleOrigin::Unreal},
			{TEXT("fly"), EQel_ConsoleOrigin::Unreal},
			{TEXT("zqg now"), EQel_ConsoleOrigin::Project},
			{TEXT("ZqGod"), EQel_ConsoleOrigin::Project},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			EXPECT_EQ(QelConsole::CommandOrigin(Session->Player(), Case.Line), Case.Origin);
			EXPECT_EQ(Session->GetCommandOrigin(Case.Line), Case.Origin);
		}
	}

	TEST_F(CommandIdentity, AFavouriteIsFoundByIdentityWhateverAliasOrLetterCaseWasTyped)
	{
		Stored() = {TEXT("ZqGod"), TEXT("Fly fast"), TEXT("zqAmmoOn")};
		ASSERT_NE(Start(), nullptr);
		struct FCase
		{
			const TCHAR* Line;
			bool bFavourite;
		};
		// The stored zqAmmoOn has the identity "zq.ammo true", so the typed "zq.Ammo true" matches
		// it. "FLY FAST" matches "Fly fast" although identities keep the case of arguments, so the
		// comparison itself ignores case.
		const FCase Cases[] = {
			{TEXT("ZqGod"), true},
			{TEXT("zqg"), true},
			{TEXT("zqgod x"), false},
			{TEXT("FLY FAST"), true},
			{TEXT("fly slow"), false},
			{TEXT("Fly"), false},
			{TEXT("ZQAMMOON"), true},
			{TEXT("zqAmmoOff"), false},
			{TEXT("zq.Ammo true"), true},
			{TEXT(""), false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			EXPECT_EQ(Session->IsFavourite(Case.Line), Case.bFavourite);
		}
	}

	TEST_F(CommandIdentity, ToggleFavouriteRemovesEveryEntryOfTheLinesIdentityOrAddsTheLine)
	{
		// Two spellings of one command, as the settings page may leave them.
		Stored() = {TEXT("ZqGod"), TEXT("Fly fast"), TEXT("zqg")};
		ASSERT_NE(Start(), nullptr);
		struct FStep
		{
			const TCHAR* Line;
			TArray<FString> After;
		};
		// Each step starts from the list the previous one left. ZQG removes both ZqGod and zqg at
		// once, a blank line changes nothing, and " ZqGod " is stored as typed, with its spaces.
		const FStep Steps[] = {
			{TEXT("ZQG"), {TEXT("Fly fast")}},
			{TEXT("zqAmmoOn"), {TEXT("Fly fast"), TEXT("zqAmmoOn")}},
			// Another spelling of a stored favourite removes it rather than adding itself.
			{TEXT("zq.ammo TRUE"), {TEXT("Fly fast")}},
			{TEXT("   "), {TEXT("Fly fast")}},
			{TEXT("  Fly   FAST "), {}},
			{TEXT(" ZqGod "), {TEXT(" ZqGod ")}},
		};
		for (const FStep& Step : Steps)
		{
			SCOPED_TRACE(FString(Step.Line).ToUtf8());
			Session->ToggleFavourite(Step.Line);
			EXPECT_EQ(FQel_ConsoleFavourites::Get(), Step.After);
			// The session's copy follows the settings.
			EXPECT_EQ(Session->Favourites, Step.After);
			if (!FString(Step.Line).TrimStartAndEnd().IsEmpty())
			{
				// A line that was just added is the last entry, so the expected answer can be
				// derived from After: true for zqAmmoOn in the second step, false after each
				// removal.
				EXPECT_EQ(Session->IsFavourite(Step.Line), !Step.After.IsEmpty() && Step.After.Last() == FString(Step.Line));
			}
		}
	}
}
