#include "GameTestSupport.h"

#include "Engine/Console.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ClassicConsole.h"
#include "Qel_ConsoleSubsystem.h"
#include "SlateTestSupport.h"
#include "Widgets/SViewport.h"

#include <gtest/gtest.h>

// The sample game replaces the engine's console: a server command typed there on the client runs on the
// server, is recorded as the engine console's, and its output comes back into the engine console.
TEST(SampleEngineConsole, AServerCommandTypedOnTheClientComesBackIntoTheEngineConsole)
{
	FStartedSampleGame Game;
	ASSERT_TRUE(Game.IsStarted());
	FQelHostedGame* Client = Game->GetClient();
	UConsole* Console = Client->GetConsole();
	ASSERT_TRUE(Console && Console->IsA<UQel_ClassicConsole>());
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Client->GetViewportWidget()));

	SlateTest::TypeText(TEXT("`"));
	SlateTest::TypeText(TEXT("JoinTeam Red"));
	EXPECT_TRUE(SlateTest::PressChord(FInputChord(EKeys::Enter)));
	Game->Settle();

	const UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Game->GetClientPlayer());
	ASSERT_NE(Session, nullptr);
	ASSERT_EQ(Session->History.Num(), 1);
	EXPECT_EQ(Session->History[0].Source, FString(TEXT("Original console")));
	EXPECT_EQ(Session->History[0].State, FString(TEXT("Dispatched")));
	ASSERT_GE(Console->Scrollback.Num(), 2);
	EXPECT_EQ(Console->Scrollback[0], FString(TEXT(">>> JoinTeam Red")));
	EXPECT_TRUE(Console->Scrollback.ContainsByPredicate([](const FString& Line) { return Line.Contains(TEXT("joined team Red.")); })) << FString::Join(Console->Scrollback, TEXT("|")).ToUtf8();
}
