// The state summary of an open console: the local rows, on a client the server's rows for the same
// request, the status line, and when the summary stops. The rows come from console variables the tests set
// away from their defaults, which both the local and the server's sampler read. Time is the manual clock.
#include "ConsoleSubsystemTestAccess.h"
#include "ConsoleTransportTestAccess.h"
#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SessionTestTypes.h"

#include "Engine/NetConnection.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleTransport.h"
#include "UObject/StrongObjectPtr.h"

#include "Containers/Ticker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;

	const TCHAR* const Waiting = TEXT("Waiting for server state");
	const TCHAR* const Unavailable = TEXT("Server state unavailable");

	FString OmittedText(const TCHAR* Before, int32 Omitted)
	{
		return FString::Printf(TEXT("%s%d more non-default states; narrow the categories in preferences."), Before, Omitted);
	}

	class StateSummary : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			QelConsole::ResetDefinitions();
			// Every category, so that the test's engine-origin variables are read.
			GetMutableDefault<UQel_ConsoleEditorSettings>()->UnrealState = FQel_ConsoleStateCategories::All();
		}
		void TearDown() override
		{
			Host.Reset();
			for (const FString& Name : Variables)
			{
				IConsoleManager::Get().UnregisterConsoleObject(*Name, false);
			}
			FQel_ConsoleCVarInventory::Invalidate();
			QelConsole::ResetDefinitions();
		}

		// Count variables named qel.Test.Summary.<n>, each set away from its default.
		void AddChangedVariables(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				const FString Name = FString::Printf(TEXT("qel.Test.Summary.%03d"), Variables.Num());
				IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(*Name, 0, TEXT("A variable of the test."), ECVF_Default);
				Variable->Set(1);
				Variables.Add(Name);
			}
			FQel_ConsoleCVarInventory::Invalidate();
		}

		UQel_ConsoleSubsystem* Open(APlayerController* Player)
		{
			UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Player);
			EXPECT_NE(Session, nullptr);
			if (Session)
			{
				Access::MarkOpen(*Session);
			}
			return Session;
		}

		// One frame of 0.01 s: the update, the frame's ticker steps (the server's sampling), the network.
		void Frame(UQel_ConsoleSubsystem* Session)
		{
			Session->UpdateStateSummary();
			FTSTicker::GetCoreTicker().Tick(0.01f);
			Host->PumpNetworkUntilIdle();
			Clock.Advance(0.01);
		}

		// Frames for Seconds.
		void Run(UQel_ConsoleSubsystem* Session, double Seconds)
		{
			const double End = FPlatformTime::Seconds() + Seconds;
			while (FPlatformTime::Seconds() < End)
			{
				Frame(Session);
			}
		}

		static int32 RowsNamed(const UQel_ConsoleSubsystem* Session, const TCHAR* Prefix, bool bServer)
		{
			int32 Count = 0;
			for (const FQel_ConsoleStateEntry& Row : Session->StateEntries)
			{
				Count += Row.Id.StartsWith(Prefix) && Row.bServer == bServer ? 1 : 0;
			}
			return Count;
		}

		QelTime::FManualClockScope Clock{100.0};
		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		static TUniquePtr<FQelGameHost> MakeHost()
		{
			FQelGameHostOptions Options;
			Options.PlayerControllerClass = ASessionTestController::StaticClass();
			return MakeUnique<FQelGameHost>(Options);
		}

		TUniquePtr<FQelGameHost> Host = MakeHost();
		TArray<FString> Variables;
	};

	TEST_F(StateSummary, StandaloneShowsTheLocalRowsWithoutAServerOrAStatus)
	{
		AddChangedVariables(2);
		UQel_ConsoleSubsystem* Session = Open(Host->StartStandalone().GetPlayerController());
		ASSERT_NE(Session, nullptr);
		Run(Session, 2.0);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 2);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), true), 0);
		EXPECT_EQ(Session->StateStatus, TEXT(""));

		// Nothing changes, so nothing is published again.
		const int32 Revision = Session->StateRevision;
		Run(Session, 2.0);
		EXPECT_EQ(Session->StateRevision, Revision);

		// A change shows after the variable's next reading.
		IConsoleManager::Get().FindConsoleVariable(*Variables[0])->Set(0);
		Run(Session, 1.5);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 1);
		EXPECT_GT(Session->StateRevision, Revision);
	}

	TEST_F(StateSummary, AClientShowsItsRowsThenTheServersOnesForTheSameRequest)
	{
		AddChangedVariables(1);
		FQelHostedGame& Server = Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
		ASSERT_NE(Session, nullptr);
		// The listen server's own player has no summary running.
		ASSERT_NE(UQel_ConsoleSubsystem::ForPlayer(Server.GetPlayerController()), nullptr);

		Session->UpdateStateSummary();
		EXPECT_TRUE(Session->StateStatus.StartsWith(Waiting)) << Session->StateStatus.ToUtf8();
		Run(Session, 3.0);
		// Local rows first, then the server's.
		EXPECT_EQ(Session->StateStatus, TEXT(""));
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 1);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), true), 1);
		int32 FirstServerRow = INDEX_NONE;
		int32 LastLocalRow = INDEX_NONE;
		for (int32 Index = 0; Index < Session->StateEntries.Num(); ++Index)
		{
			if (Session->StateEntries[Index].bServer)
			{
				FirstServerRow = FirstServerRow == INDEX_NONE ? Index : FirstServerRow;
			}
			else
			{
				LastLocalRow = Index;
			}
		}
		EXPECT_LT(LastLocalRow, FirstServerRow);

		// Stopping tells the server; the rows and the status go with one revision.
		const int32 Revision = Session->StateRevision;
		GetMutableDefault<UQel_ConsoleEditorSettings>()->bShowStateSummary = false;
		Session->UpdateStateSummary();
		EXPECT_EQ(Client.GetServerConnection()->GetQueuedFunctionNames(), TArray<FName>({FName(TEXT("ServerEndState"))}));
		EXPECT_TRUE(Session->StateEntries.IsEmpty());
		EXPECT_EQ(Session->StateStatus, TEXT(""));
		EXPECT_EQ(Session->StateRevision, Revision + 1);
		Session->UpdateStateSummary();
		EXPECT_EQ(Session->StateRevision, Revision + 1);
	}

	TEST_F(StateSummary, AClientThatHearsNothingWaitsFiveSecondsThenSaysTheServerIsUnavailableOnce)
	{
		Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
		ASSERT_NE(Session, nullptr);
		Client.GetServerConnection()->DropNextCalls(1000);

		Run(Session, 4.9);
		EXPECT_EQ(Session->StateStatus, Waiting);
		Run(Session, 0.2);
		EXPECT_EQ(Session->StateStatus, Unavailable);
		const int32 Revision = Session->StateRevision;
		Run(Session, 3.0);
		EXPECT_EQ(Session->StateRevision, Revision);
		// No second request while the first one may still be answered; after five seconds it is given up
		// and asked again, once.
		EXPECT_EQ(Client.GetServerConnection()->GetDroppedCallCount(), 2);
	}

	// A lost request, a lost answer, or an answer dropped for its size: the client asks again and the
	// server's row arrives. A dropped answer ends the wait at once; a lost call is given up after 5 s.
	TEST_F(StateSummary, ALostRequestOrAnswerIsAskedForAgainAndTheServersRowsArrive)
	{
		struct FCase
		{
			const char* Name;
			std::function<void(FQelHostedGame&, UQel_ConsoleSubsystem&)> Lose;
			double Seconds;
		};
		const FCase Cases[] = {
			{"request lost", [](FQelHostedGame& Client, UQel_ConsoleSubsystem&) { Client.GetServerConnection()->DropNextCalls(1); }, 6.0},
			{"answer lost", [](FQelHostedGame& Client, UQel_ConsoleSubsystem&) { Client.GetConnectionOnServer()->DropNextCalls(1); }, 6.0},
			{"answer of 129 rows", [](FQelHostedGame& Client, UQel_ConsoleSubsystem& Session)
				{
					// The request goes missing; what comes back instead is too big to take.
					Client.GetServerConnection()->DropNextCalls(1);
					Session.UpdateStateSummary();
					TArray<FQel_ConsoleStateEntry> TooMany;
					TooMany.Init(FQel_ConsoleStateEntry(), 129);
					Session.ReceiveStates(Access::StateRequest(Session).Get(FGuid()), TooMany, 0, true, false);
				}, 1.0},
		};
		AddChangedVariables(1);
		for (const FCase& Case : Cases)
		{
			Host.Reset();
			Host = MakeHost();
			Host->StartListenServer();
			FQelHostedGame& Client = Host->AddRemoteClient();
			UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
			ASSERT_NE(Session, nullptr);
			Case.Lose(Client, *Session);
			Run(Session, Case.Seconds);
			EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), true), 1) << Case.Name;
			EXPECT_EQ(Session->StateStatus, TEXT("")) << Case.Name;
		}
	}

	// Network jitter brings two requests to the server less than 0.2 s apart: the second is refused, and the
	// client shows no server rows until an answer carries them. The next accepted answer must carry them all,
	// although nothing changed on the server.
	TEST_F(StateSummary, AfterARefusedRequestTheNextAnswerCarriesEveryServerRow)
	{
		AddChangedVariables(1);
		Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
		ASSERT_NE(Session, nullptr);
		Run(Session, 3.0);
		ASSERT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), true), 1);

		// The next request is held up for 0.25 s; its answer comes just before the client asks again.
		UNetConnection* ToServer = Client.GetServerConnection();
		ToServer->SetDeliveryHeld(true);
		for (int32 Step = 0; Step < 100 && ToServer->GetQueuedCallCount() == 0; ++Step)
		{
			Frame(Session);
		}
		ASSERT_EQ(ToServer->GetQueuedCallCount(), 1);
		Run(Session, 0.25);
		ToServer->SetDeliveryHeld(false);
		bool bRefused = false;
		for (int32 Step = 0; Step < 20; ++Step)
		{
			Frame(Session);
			bRefused = bRefused || Session->StateStatus == Unavailable;
		}
		ASSERT_TRUE(bRefused);

		Run(Session, 1.0);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), true), 1);
		EXPECT_EQ(Session->StateStatus, TEXT(""));
	}

	// The server advances its pass every frame while the client asks, as the client's own sampler does, so
	// the server's rows are complete about when the local ones are, not a request interval per call later.
	TEST_F(StateSummary, TheServersPassTakesNoMoreFramesThanTheLocalOne)
	{
		AddChangedVariables(100);
		Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
		ASSERT_NE(Session, nullptr);
		const UQel_ConsoleTransport* OnServer = UQel_ConsoleTransport::ForPlayer(Client.GetControllerOnServer());
		ASSERT_NE(OnServer, nullptr);
		auto IsWhole = [](const FQel_ConsoleStateSampler* Sampler) { return Sampler && Sampler->Mask.IsSet() && !Sampler->bBuilding && Sampler->PendingReads == 0; };

		TOptional<int32> LocalFrames;
		TOptional<int32> ServerFrames;
		for (int32 Frames = 1; Frames <= 1000 && (!LocalFrames || !ServerFrames); ++Frames)
		{
			Frame(Session);
			if (!LocalFrames && IsWhole(Access::StateSampler(*Session).Get()))
			{
				LocalFrames = Frames;
			}
			if (!ServerFrames && IsWhole(FQel_ConsoleTransportTestAccess::StateSampler(*OnServer)))
			{
				ServerFrames = Frames;
			}
		}
		ASSERT_TRUE(LocalFrames.IsSet());
		ASSERT_TRUE(ServerFrames.IsSet());
		EXPECT_GT(LocalFrames.GetValue(), 1) << "the pass should take more than one call";
		EXPECT_LE(ServerFrames.GetValue(), LocalFrames.GetValue());
		// The next answer brings them.
		Run(Session, 0.35);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 100);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), true), 100);
	}

	TEST_F(StateSummary, RowsBeyond128AreCountedInTheStatus)
	{
		AddChangedVariables(150);
		UQel_ConsoleSubsystem* Standalone = Open(Host->StartStandalone().GetPlayerController());
		ASSERT_NE(Standalone, nullptr);
		Run(Standalone, 3.0);
		EXPECT_EQ(Standalone->StateEntries.Num(), 128);
		const int32 Omitted = Access::StateSampler(*Standalone)->Omitted;
		EXPECT_GE(Omitted, 22);
		EXPECT_EQ(Standalone->StateStatus, OmittedText(TEXT(""), Omitted));

		Host.Reset();
		Host = MakeHost();
		Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
		ASSERT_NE(Session, nullptr);
		Client.GetServerConnection()->DropNextCalls(1000);
		Run(Session, 3.0);
		EXPECT_EQ(Session->StateStatus, FString(Waiting) + OmittedText(TEXT(" | "), Access::StateSampler(*Session)->Omitted));
	}

	TEST_F(StateSummary, AnswersForAnotherRequestOrWithTooManyRowsAreDroppedAndUnchangedOnesChangeNothing)
	{
		Host->StartListenServer();
		FQelHostedGame& Client = Host->AddRemoteClient();
		UQel_ConsoleSubsystem* Session = Open(Client.GetPlayerController());
		ASSERT_NE(Session, nullptr);
		Client.GetServerConnection()->DropNextCalls(1000);
		Session->UpdateStateSummary();
		ASSERT_TRUE(Session->StateStatus.StartsWith(Waiting));

		FQel_ConsoleStateEntry Row;
		Row.Id = TEXT("server.Row");
		Row.Label = Row.Id;
		Row.Value = TEXT("1");
		Row.DefaultValue = TEXT("0");
		Row.bServer = true;
		const TArray<FQel_ConsoleStateEntry> One = {Row};
		TArray<FQel_ConsoleStateEntry> TooMany;
		TooMany.Init(Row, 129);

		ASSERT_TRUE(Access::StateRequest(*Session).IsSet());
		const FGuid Request = Access::StateRequest(*Session).GetValue();
		Session->ReceiveStates(FGuid(1, 2, 3, 4), One, 0, true, false);
		Session->ReceiveStates(Request, TooMany, 0, true, false);
		EXPECT_TRUE(Session->StateStatus.StartsWith(Waiting));
		EXPECT_TRUE(Session->StateEntries.IsEmpty());

		Session->ReceiveStates(Request, One, 3, true, false);
		EXPECT_EQ(Session->StateEntries, One);
		EXPECT_EQ(Session->StateStatus, OmittedText(TEXT(""), 3));
		const int32 Revision = Session->StateRevision;

		// Unchanged within five seconds and as available as before: nothing to do.
		Clock.Advance(1.0);
		Session->ReceiveStates(Request, {}, 3, true, true);
		EXPECT_EQ(Session->StateRevision, Revision);
		EXPECT_EQ(Session->StateEntries, One);

		// Unchanged after a longer silence keeps the rows it has.
		Clock.Advance(6.0);
		Session->ReceiveStates(Request, {}, 3, true, true);
		EXPECT_EQ(Session->StateEntries, One);

		// A refused answer empties the server's rows.
		Session->ReceiveStates(Request, {}, 0, false, false);
		EXPECT_TRUE(Session->StateEntries.IsEmpty());
		EXPECT_EQ(Session->StateStatus, Unavailable);
		EXPECT_EQ(Session->StateRevision, Revision + 1);

		// A negative omitted count counts as none.
		Session->ReceiveStates(Request, One, -5, true, false);
		EXPECT_EQ(Session->StateStatus, TEXT(""));
	}

	TEST_F(StateSummary, ACommandOfTheSessionMakesEveryReadingDueAgain)
	{
		UQel_ConsoleSubsystem* Session = Open(Host->StartStandalone().GetPlayerController());
		ASSERT_NE(Session, nullptr);
		AddChangedVariables(1);
		Run(Session, 2.0);
		ASSERT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 1);
		// Just after the variable's reading, the next one is most of a second away.
		auto SecondsToNextReading = [&]() -> double
		{
			for (const FQel_ConsoleStateSampler::FStateRead& Read : Access::StateSampler(*Session)->Reads)
			{
				if (Read.Id == Variables[0] && Read.NextReadTime.IsSet())
				{
					return Read.NextReadTime.GetValue() - FPlatformTime::Seconds();
				}
			}
			return 0.0;
		};
		for (int32 Step = 0; Step < 200 && SecondsToNextReading() < 0.9; ++Step)
		{
			Run(Session, 0.01);
		}
		ASSERT_GE(SecondsToNextReading(), 0.9);
		IConsoleManager::Get().FindConsoleVariable(*Variables[0])->Set(0);
		// Within the second the reading is not repeated ...
		Run(Session, 0.2);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 1);
		// ... unless a command ran.
		Session->Execute(TEXT("qel.Test.Summary.000 0"), TEXT("Console"), true);
		Run(Session, 0.2);
		EXPECT_EQ(RowsNamed(Session, TEXT("qel.Test.Summary."), false), 0);
	}
}
