/*
 * Resolves sample console lines for a client player and compares the outcome with a table. A case
 * passes when the line resolves to the expected full command and server flag, or is refused with
 * the expected message. The registry's validation errors are checked first, because the cases
 * depend on its definitions.
 */
#include "GameTestSupport.h"

#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSchema.h"

#include <gtest/gtest.h>

#include <string>

TEST(ArgumentScripts, TheSampleLinesResolveAsTheirDeclarationsSay)
{
	FStartedSampleGame Game;
	ASSERT_TRUE(Game.IsStarted());
	UQel_ConsoleRegistry* Registry = QelConsole::DefinitionRegistry();
	// Joining the errors into one string makes a failure print every message, not just a count.
	ASSERT_EQ(FString::Join(Registry->GetValidationErrors(), TEXT("\n")).ToUtf8(), "");
	APlayerController* Player = Game->GetClientPlayer();
	ASSERT_NE(Player, nullptr);

	// Expected holds the resolved line when bResolves is true and the error text otherwise.
	// bServer is compared for lines that resolve, so refused cases leave it at its default.
	struct FCase
	{
		const TCHAR* Line;
		bool bResolves;
		const TCHAR* Expected;
		bool bServer = false;
	};
	// Resolving rewrites what was typed: "SetSky dusk 007" becomes "SetSky Dusk 7 0.2", with the
	// name respelled, the number normalised and an omitted argument filled in. Ranges include
	// their ends, so hour 24 is refused where 23 is the upper limit.
	const FCase Cases[] = {
		// The squad provider sees the team as the team provider spelled it.
		{TEXT("JoinSquad red alpha"), true, TEXT("JoinSquad Red Alpha"), true},
		{TEXT("JoinSquad blue alpha"), false, TEXT("Squad: Team Blue has no squad \"alpha\".")},
		{TEXT("SetSky dusk 007"), true, TEXT("SetSky Dusk 7 0.2"), true},
		{TEXT("SetSky Dusk 24"), false, TEXT("Hour must be between 0 and 23.")},
		{TEXT("InfiniteAmmoOn"), true, TEXT("pw.Player.InfiniteAmmo true")},
		{TEXT("InfiniteAmmoOff"), true, TEXT("pw.Player.InfiniteAmmo false")},
		{TEXT("pw.Audio.MusicVolume"), true, TEXT("pw.Audio.MusicVolume \"0.8\"")},
		{TEXT("pw.Audio.MusicVolume 2"), false, TEXT("Value must be between 0 and 1.")},
		{TEXT("pw.Net.SimulatedLatencyMs 050"), true, TEXT("pw.Net.SimulatedLatencyMs \"50\"")},
		{TEXT("pw.Net.SimulatedLatencyMs 60"), false, TEXT("Value requires one of: 0, 50, 150, 300")},
		{TEXT("qel.Sample.Greeting Good luck"), true, TEXT("qel.Sample.Greeting Good luck")},
		{TEXT("Echo \"hello world\""), true, TEXT("qel.Sample.Echo \"hello world\"")},
		{TEXT("Echo hi 2"), true, TEXT("qel.Sample.Echo hi 2")},
		{TEXT("Echo hi 9"), false, TEXT("Times must be between 1 and 5.")},
		{TEXT("ListServerPlayers"), true, TEXT("pw.Game.ListPlayers"), true},
	};
	for (const FCase& Case : Cases)
	{
		// Adds the typed line to any failure message, since all cases share the same assertions.
		SCOPED_TRACE(FString(Case.Line).ToUtf8());
		FString Resolved;
		FString Error;
		bool bServer = false;
		const bool bResolved = QelConsole::Resolve(Player, Case.Line, Resolved, bServer, Error);
		// An assertion that stops the test, because the next check picks Resolved or Error by this
		// result.
		ASSERT_EQ(bResolved, Case.bResolves) << Error.ToUtf8();
		EXPECT_EQ((bResolved ? Resolved : Error).ToUtf8(), FString(Case.Expected).ToUtf8());
		if (bResolved)
		{
			EXPECT_EQ(bServer, Case.bServer);
		}
	}
}
