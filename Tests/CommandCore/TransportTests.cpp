#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleTransport.h"
#include "RegistryTestSupport.h"
#include "TransportTestTypes.h"

#include "EngineTypePrinters.h"
#include "RecordedExecution.h"
#include "RecordedSessionOutput.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Containers/Ticker.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/DebugCameraController.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "Misc/CommandLine.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
	// Accepts exactly 32 hexadecimal digits without dashes or braces. This tells an id made by the
	// console from one a test passed in, such as "client-record".
	bool IsRunId(const FString& Id)
	{
		if (Id.Len() != 32)
		{
			return false;
		}
		for (TCHAR Char : Id)
		{
			if (!FChar::IsHexDigit(Char))
			{
				return false;
			}
		}
		return true;
	}

	// What the test handlers share with the tests.
	struct FHandlerState
	{
		int32 AgainRuns = 0;
		FString InnerLine;
		int32 EchoLength = -1;
		// The controller each Shout and Strike ran for.
		std::vector<const APlayerController*> RanFor;
	};

	// One static object, because the command bodies are given just their execution and have no way
	// to reach the fixture.
	FHandlerState& Handlers()
	{
		static FHandlerState State;
		return State;
	}

	using RegistryTest::Machine;

	enum class EGame
	{
		Standalone,
		ListenServer,
		Client,
	};

	const TCHAR* GameName(EGame Game)
	{
		switch (Game)
		{
		case EGame::ListenServer: return TEXT("listen server");
		case EGame::Client: return TEXT("client");
		default: return TEXT("standalone");
		}
	}

	// The log capture in the engine log, the commands below declared as script classes, and a game of the
	// shape a test asks for whose controllers carry the transport:
	// - Shout (local) and Strike (server) write where they ran;
	// - Chatter (server) writes 40 lines of alternating levels;
	// - Count (server) takes an integer from 1 to 10; Echo (server) a text whose length it writes;
	// - Outer (local) runs Handlers().InnerLine through UQel_ConsoleRegistry::Execute between two lines;
	// - Again (local) runs itself; Wait (local) defers.
	class ConsoleTransport : public ::testing::Test
	{
	protected:
		ConsoleTransport()
		{
			QelConsole::ResetDefinitions();
			GLog->AddOutputDevice(&Capture);
			Declare(TEXT("TransportShout"), TEXT("Shout"), false, [](UQel_ConsoleExecution* Execution)
				{
					Handlers().RanFor.push_back(Execution->Player.Get());
					Execution->Write(FString::Printf(TEXT("Shout on %s"), Machine(Execution)));
				});
			Declare(TEXT("TransportStrike"), TEXT("Strike"), true, [](UQel_ConsoleExecution* Execution)
				{
					Handlers().RanFor.push_back(Execution->Player.Get());
					Execution->Write(FString::Printf(TEXT("Strike on %s"), Machine(Execution)));
				});
			Declare(TEXT("TransportChatter"), TEXT("Chatter"), true, [](UQel_ConsoleExecution* Execution)
				{
					for (int32 Index = 0; Index < 40; ++Index)
					{
						if (Index % 2 == 0)
						{
							Execution->Write(FString::Printf(TEXT("line %d"), Index));
						}
						else
						{
							UE_LOG(LogTemp, Warning, TEXT("line %d"), Index);
						}
					}
				});
			Declare(TEXT("TransportOuter"), TEXT("Outer"), false, [](UQel_ConsoleExecution* Execution)
				{
					Execution->Write(TEXT("outer before"));
					UQel_ConsoleRegistry::Execute(Execution->Player.Get(), Handlers().InnerLine);
					Execution->Write(TEXT("outer after"));
				});
			Declare(TEXT("TransportAgain"), TEXT("Again"), false, [](UQel_ConsoleExecution* Execution)
				{
					++Handlers().AgainRuns;
					UQel_ConsoleRegistry::Execute(Execution->Player.Get(), TEXT("Again"));
				});
			Declare(TEXT("TransportWait"), TEXT("Wait"), false, [](UQel_ConsoleExecution* Execution) { Execution->Defer(); });

			FAngelscriptClassBuilder Count(TEXT("TransportCount"), UQel_ConsoleCheat::StaticClass());
			Count.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Count"))->OnServer()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Amount"), UQel_ConsoleArgs::Int()->Range(1, 10));
				});
			Count.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution, int32 Amount) {}, TEXT("Execution"), TEXT("Amount"));
			Add(Count);

			FAngelscriptClassBuilder Echo(TEXT("TransportEcho"), UQel_ConsoleCheat::StaticClass());
			Echo.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Echo"))->OnServer()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Text"), UQel_ConsoleArgs::String());
				});
			Echo.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution, const FString& Text)
				{
					Execution->Write(FString::Printf(TEXT("echo of %d characters"), Text.Len()));
				}, TEXT("Execution"), TEXT("Text"));
			Add(Echo);
		}

		~ConsoleTransport() override
		{
			// The games go first, while the definitions, script classes and log devices they may
			// use still exist. Left to the member order, Host would be destroyed last, because it
			// is declared first.
			Host.Reset();
			QelConsole::ResetDefinitions();
			for (const FString& Name : ScriptClasses)
			{
				FAngelscriptClassGenerator::RemoveClass(Name);
			}
			// The device is a member of this fixture; GLog would keep a dangling pointer if it
			// were not taken out here.
			GLog->RemoveOutputDevice(&Capture);
			// The state is static and would otherwise carry over into the next test.
			Handlers() = FHandlerState();
		}

		FQelGameHost& StartHost(TSubclassOf<APlayerController> ControllerClass = ATransportTestController::StaticClass())
		{
			// Ends the old host before the new one is built. The assignment below would destroy it
			// only after the new host had been made, so two would exist for a while.
			Host.Reset();
			FQelGameHostOptions Options;
			Options.PlayerControllerClass = ControllerClass;
			Host = MakeUnique<FQelGameHost>(Options);
			// Shows a faulty command definition here, where the cause is plain, and not as a
			// command that cannot be found later.
			const TArray<FString>& Errors = QelConsole::DefinitionRegistry()->GetValidationErrors();
			EXPECT_TRUE(Errors.IsEmpty()) << FString::Join(Errors, TEXT("\n")).ToUtf8();
			return *Host;
		}

		// The player who types the lines in a game of that kind: the remote client's for a client.
		APlayerController* StartGame(EGame Kind)
		{
			// Replaces the host, so players and games from an earlier call are no longer valid.
			FQelGameHost& Started = StartHost();
			switch (Kind)
			{
			case EGame::ListenServer: return Started.StartListenServer().GetPlayerController();
			case EGame::Client:
				// The server has to be running before a client can join it.
				Started.StartListenServer();
				Client = &Started.AddRemoteClient();
				return Client->GetPlayerController();
			default: return Started.StartStandalone().GetPlayerController();
			}
		}

		static UQel_ConsoleTransport* TransportOf(APlayerController* Player)
		{
			return UQel_ConsoleTransport::ForPlayer(Player);
		}

		TUniquePtr<FQelGameHost> Host;
		// Set by StartGame for a client game and not owned. It goes stale when the host is
		// replaced, so tests that loop over games set it back to null.
		FQelHostedGame* Client = nullptr;
		FQel_ConsoleLogCapture Capture;
		FLogTempLines Log;

	private:
		void Declare(const TCHAR* ClassName, const TCHAR* CommandName, bool bServer, std::function<void(UQel_ConsoleExecution*)> Body)
		{
			const FAngelscriptClassBuilder Cheat = RegistryTest::HandlerCheatBuilder(ClassName, CommandName, bServer, std::move(Body));
			Add(Cheat);
		}

		void Add(const FAngelscriptClassBuilder& Builder)
		{
			// Noted before the class is added, so the destructor removes it even if the check
			// below fails.
			ScriptClasses.Add(Builder.GetClassName());
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Builder));
		}

		TArray<FString> ScriptClasses;
	};

	// Runs a local and a server command in each kind of game. Only Strike on a client crosses the
	// network; a standalone game and a listen server are their own authority, so there both
	// commands finish inside Execute.
	TEST_F(ConsoleTransport, CommandsRunWhereTheirRouteSaysAndTheirOutputReachesThePlayersSession)
	{
		struct FCase
		{
			EGame Game;
			const TCHAR* Line;
			const TCHAR* Output;
			bool bRemote;
		};
		const FCase Cases[] = {
			{EGame::Standalone, TEXT("Shout"), TEXT("Display: [LogTemp] Shout on standalone\n"), false},
			{EGame::Standalone, TEXT("Strike"), TEXT("Display: [LogTemp] Strike on standalone\n"), false},
			{EGame::ListenServer, TEXT("Shout"), TEXT("Display: [LogTemp] Shout on listen server\n"), false},
			{EGame::ListenServer, TEXT("Strike"), TEXT("Display: [LogTemp] Strike on listen server\n"), false},
			{EGame::Client, TEXT("Shout"), TEXT("Display: [LogTemp] Shout on client\n"), false},
			{EGame::Client, TEXT("Strike"), TEXT("Display: [LogTemp] Strike on listen server\n"), true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE((FString(GameName(Case.Game)) + TEXT(" ") + Case.Line).ToUtf8());
			APlayerController* Player = StartGame(Case.Game);
			FSessionRecord Session(Player);

			UQel_ConsoleRegistry::Execute(Player, Case.Line);
			if (Case.bRemote)
			{
				// Nothing runs on the client: the line waits on the network.
				EXPECT_TRUE(Session.Calls.empty());
				// Exactly one call is waiting, the request itself. The pump then carries it to the
				// server and brings the answer back.
				EXPECT_EQ(Client->GetServerConnection()->GetQueuedFunctionNames(), TArray<FName>({FName(TEXT("ServerRun"))}));
				Host->PumpNetworkUntilIdle();
			}
			else if (Client)
			{
				// A local command on a client must not cost any network call.
				EXPECT_EQ(Client->GetServerConnection()->GetQueuedCallCount(), 0);
			}

			// The text names the machine the body ran on, so this checks the route as well as the
			// way back.
			EXPECT_EQ(Session.Lines(), std::vector<FString>({Case.Output, TEXT("state Dispatched")}));
			ASSERT_EQ(Session.Ids().size(), 1u);
			EXPECT_TRUE(IsRunId(Session.Ids()[0])) << Session.Ids()[0].ToUtf8();
			for (const FSessionRecord::FCall& Call : Session.Calls)
			{
				EXPECT_EQ(Call.bRemote, Case.bRemote);
			}
			// The next StartGame destroys the game behind this pointer, and a value left here
			// would make the check above take another kind of game for a client.
			Client = nullptr;
		}
	}

	TEST_F(ConsoleTransport, WithTheDebugCameraFlyingALocalCommandRunsForTheCameraAndAServerCommandForThePlayer)
	{
		APlayerController* Player = StartGame(EGame::Standalone);
		FSessionRecord Session(Player);
		Player->CheatManager->ToggleDebugCamera();
		APlayerController* DebugCamera = QelConsole::ActiveController(Player);
		ASSERT_TRUE(Cast<ADebugCameraController>(DebugCamera));
		// The camera has no transport of its own: it borrows the one of the controller it stands in for.
		ASSERT_EQ(TransportOf(DebugCamera), TransportOf(Player));

		UQel_ConsoleRegistry::Execute(DebugCamera, TEXT("Shout"));
		UQel_ConsoleRegistry::Execute(DebugCamera, TEXT("Strike"));

		EXPECT_EQ(Handlers().RanFor, std::vector<const APlayerController*>({DebugCamera, Player}));
		EXPECT_EQ(Session.Lines(), std::vector<FString>({TEXT("Display: [LogTemp] Shout on standalone\n"), TEXT("state Dispatched"),
									   TEXT("Display: [LogTemp] Strike on standalone\n"), TEXT("state Dispatched")}));
	}

	// Chatter gives 40 messages, which makes two batches: 32 and then the remaining 8. The state
	// follows in a third call, so it cannot arrive ahead of the output.
	TEST_F(ConsoleTransport, ServerOutputComesBackInOrderInBoundedBatchesFollowedByOneState)
	{
		APlayerController* Player = StartGame(EGame::Client);
		FSessionRecord Session(Player);
		UQel_ConsoleRegistry::Execute(Player, TEXT("Chatter"));
		Host->PumpNetworkUntilIdle();

		std::vector<FString> Expected;
		for (int32 Index = 0; Index < 40; ++Index)
		{
			Expected.push_back(FString::Printf(TEXT("%s: [LogTemp] line %d\n"), Index % 2 == 0 ? TEXT("Display") : TEXT("Warning"), Index));
		}
		Expected.push_back(TEXT("state Dispatched"));
		EXPECT_EQ(Session.Lines(), Expected);

		// One remote call per batch of at most 32 messages, then one with the state alone.
		ASSERT_EQ(Session.Calls.size(), 3u);
		EXPECT_EQ(Session.Calls[0].Messages, 32);
		EXPECT_EQ(Session.Calls[1].Messages, 8);
		EXPECT_EQ(Session.Calls[2].Messages, 0);
		for (const FSessionRecord::FCall& Call : Session.Calls)
		{
			EXPECT_TRUE(Call.bRemote);
			// The shared id is what ties the separate calls to one run.
			EXPECT_EQ(Call.Id, Session.Calls[0].Id);
		}
		EXPECT_EQ(Session.Calls[0].State, FString());
		EXPECT_EQ(Session.Calls[1].State, FString());
	}

	TEST_F(ConsoleTransport, TheServerResolvesAClientsLineAgainAndRefusesWhatItCannotValidate)
	{
		APlayerController* Player = StartGame(EGame::Client);
		FSessionRecord Session(Player);
		// Sent as if the client had resolved it: the server still checks the argument's range itself.
		TransportOf(Player)->Run(TEXT("client-record"), TEXT("Count 11"), true);
		Host->PumpNetworkUntilIdle();

		FString Resolved;
		bool bServer = false;
		FString Error;
		// Resolves the same line against the server's copy of the controller to get the expected
		// error text, so the test does not repeat the wording.
		ASSERT_FALSE(QelConsole::Resolve(Client->GetControllerOnServer(), TEXT("Count 11"), Resolved, bServer, Error));
		ASSERT_FALSE(Error.IsEmpty());
		// A refusal comes as one call that carries both the error and the state, unlike the output
		// of a command that ran.
		ASSERT_EQ(Session.Calls.size(), 1u);
		EXPECT_EQ(Session.Calls[0].Id, FString(TEXT("client-record")));
		EXPECT_EQ(Session.Lines(), std::vector<FString>({TEXT("Error: ") + Error, TEXT("state Validation failed")}));
		// The error must also be logged exactly once, and without the "Console [state]:" prefix
		// that output gets when no session takes it.
		EXPECT_EQ(Log.StartingWith(TEXT("Error: ")), std::vector<FString>({TEXT("Error: ") + Error}));
	}

	// Calls ServerRun directly, past the client's own checks, to try both sides of each limit. An
	// id may have 64 characters and a command 4096.
	TEST_F(ConsoleTransport, ServerRunRefusesLongIdsLongCommandsAndPlayersWithoutCheats)
	{
		const FString Unavailable = TEXT("Error: Server execution is unavailable or the command is too long.");
		struct FCase
		{
			const TCHAR* What;
			FString Id;
			FString Command;
			bool bCheats;
			std::vector<FString> Lines;
		};
		// "Echo " is 5 characters, so 4091 more reach the limit of 4096 and 4092 pass it. An
		// overlong command is answered with an error, while an overlong id gets no answer at all.
		const FCase Cases[] = {
			{TEXT("an id of 64 characters"), FString::ChrN(64, TEXT('a')), TEXT("Strike"), true,
				{TEXT("Display: [LogTemp] Strike on listen server\n"), TEXT("state Dispatched")}},
			{TEXT("an id of 65 characters"), FString::ChrN(65, TEXT('a')), TEXT("Strike"), true, {}},
			{TEXT("a command of 4096 characters"), TEXT("long"), TEXT("Echo ") + FString::ChrN(4091, TEXT('x')), true,
				{TEXT("Display: [LogTemp] echo of 4091 characters\n"), TEXT("state Dispatched")}},
			{TEXT("a command of 4097 characters"), TEXT("long"), TEXT("Echo ") + FString::ChrN(4092, TEXT('x')), true, {Unavailable, TEXT("state Unavailable")}},
			{TEXT("a player without cheats"), TEXT("plain"), TEXT("Strike"), false, {Unavailable, TEXT("state Unavailable")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.What).ToUtf8());
			// Each case gets a new server and client, so cheats and call counts do not carry over.
			StartHost().StartListenServer();
			FQelPlayerOptions PlayerOptions;
			PlayerOptions.bCheats = Case.bCheats;
			FQelHostedGame& Remote = Host->AddRemoteClient(PlayerOptions);
			FSessionRecord Session(Remote.GetPlayerController());
			// Taken before the request, because the connection may already have delivered other
			// calls to this client.
			const int32 AnswersBefore = Remote.GetConnectionOnServer()->GetDeliveredCallCount();

			TransportOf(Remote.GetPlayerController())->ServerRun(Case.Id, Case.Command);
			Host->PumpNetworkUntilIdle();

			EXPECT_EQ(Session.Lines(), Case.Lines);
			for (const FSessionRecord::FCall& Call : Session.Calls)
			{
				EXPECT_EQ(Call.Id, Case.Id);
			}
			// Each delivered answer must have become one session call. For the id of 65 characters
			// both are 0, which shows that the server sent nothing, not that the client hid it.
			EXPECT_EQ(Remote.GetConnectionOnServer()->GetDeliveredCallCount() - AnswersBefore, static_cast<int32>(Session.Calls.size()));
		}
	}

	// The switch is read once per process, so the disabled server runs in a process of its own.
	TEST(ConsoleTransportDisabled, AServerStartedWithoutTheConsoleRunsNoClientsCommand)
	{
		// This style starts the test program again for the child instead of continuing from a
		// plain fork, so the child has not yet read the switch.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		auto Run = []
		{
			// Has to come before the host and anything else that asks whether the console is
			// enabled.
			FCommandLine::Set(TEXT("-NoDeveloperConsole"));
			FQel_ConsoleLogCapture Capture;
			GLog->AddOutputDevice(&Capture);
			FLogTempLines Log;
			{
				// The inner block ends the host before the capture device is removed and the lines
				// are printed.
				FQelGameHostOptions Options;
				Options.PlayerControllerClass = ATransportTestController::StaticClass();
				FQelGameHost Host(Options);
				Host.StartListenServer();
				FQelHostedGame& Remote = Host.AddRemoteClient();
				UQel_ConsoleTransport::ForPlayer(Remote.GetPlayerController())->ServerRun(TEXT("record"), TEXT("Strike"));
				Host.PumpNetworkUntilIdle();
			}
			GLog->RemoveOutputDevice(&Capture);
			// The client has no console either: the answer lands in its log.
			std::fprintf(stderr, "lines=%d\n", static_cast<int>(Log.Lines.size()));
			for (const FString& Line : Log.Lines)
			{
				std::fprintf(stderr, "%s\n", Line.ToUtf8().c_str());
			}
			// _Exit need not write out buffered output, so this must come first. Leaving through
			// _Exit skips the destructors of statics in the child.
			std::fflush(stderr);
			std::_Exit(0);
		};
		// The pattern is a regular expression, hence the escaped brackets and full stop. The count
		// of 1 shows that the refusal was the only line collected.
		EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0), "lines=1\nError: Console \\[Unavailable\\]: Server execution is unavailable or the command is too long\\.\n");
	}

	TEST_F(ConsoleTransport, OutputThatNoSessionTakesIsLoggedByLevelAndNeverCaptured)
	{
		StartHost().StartListenServer();
		FQelHostedGame& Remote = Host->AddRemoteClient();
		// The server's copy of the client's controller has no local player, so no session.
		UQel_ConsoleTransport* OnServer = TransportOf(Remote.GetControllerOnServer());

		// One message per level, plus a text with percent signs that must come out unchanged and
		// so may not be used as a format string.
		const TArray<FQel_ConsoleOutputMessage> Output = {
			{TEXT("plain"), EQel_ConsoleOutputLevel::Log, TEXT("")},
			{TEXT("shown"), EQel_ConsoleOutputLevel::Display, TEXT("LogTemp")},
			{TEXT("careful"), EQel_ConsoleOutputLevel::Warning, TEXT("")},
			{TEXT("broken"), EQel_ConsoleOutputLevel::Error, TEXT("")},
			{TEXT("fatal"), EQel_ConsoleOutputLevel::Fatal, TEXT("")},
			{TEXT("chatty"), EQel_ConsoleOutputLevel::Verbose, TEXT("")},
			{TEXT("chattier"), EQel_ConsoleOutputLevel::VeryVerbose, TEXT("")},
			{TEXT("100% %s"), EQel_ConsoleOutputLevel::Log, TEXT("")},
		};
		FRecordedRun Running;
		{
			// Opens a run on this thread while the output is logged. If the capture took these
			// lines, they would end up in this run, and a command would receive another command's
			// output.
			FQel_ConsoleOutputScope Current(&*Running.Execution);
			OnServer->ClientOutput_Implementation(TEXT("record"), Output, TEXT("Dispatched"));
			// A state without messages logs nothing, so "Failed" appears nowhere below.
			OnServer->ClientOutput_Implementation(TEXT("record"), {}, TEXT("Failed"));
		}
		// Eight messages give six lines: the two verbose levels are left out. Fatal is logged as
		// Error, because logging at the real Fatal level would end the process.
		EXPECT_EQ(Log.Lines, std::vector<FString>({
								 TEXT("Log: Console [Dispatched]: plain"),
								 TEXT("Display: Console [Dispatched]: shown"),
								 TEXT("Warning: Console [Dispatched]: careful"),
								 TEXT("Error: Console [Dispatched]: broken"),
								 TEXT("Error: Console [Dispatched]: fatal"),
								 TEXT("Log: Console [Dispatched]: 100% %s"),
							 }));
		EXPECT_TRUE(Running.Execution->Messages.IsEmpty());
	}

	// The nested command has no output of its own here: its line lands between the outer two. All
	// three share a level and category, so they form one message under one id with one state.
	TEST_F(ConsoleTransport, ANestedExecuteWritesIntoTheRunningCommandsOutput)
	{
		struct FCase
		{
			EGame Game;
			const TCHAR* Inner;
			const TCHAR* Output;
		};
		const FCase Cases[] = {
			{EGame::Standalone, TEXT("Shout"), TEXT("Display: [LogTemp] outer before\n[LogTemp] Shout on standalone\n[LogTemp] outer after\n")},
			// The listen server is the authority, so its server command also runs inline.
			{EGame::ListenServer, TEXT("Strike"), TEXT("Display: [LogTemp] outer before\n[LogTemp] Strike on listen server\n[LogTemp] outer after\n")},
			{EGame::Client, TEXT("Shout"), TEXT("Display: [LogTemp] outer before\n[LogTemp] Shout on client\n[LogTemp] outer after\n")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE((FString(GameName(Case.Game)) + TEXT(" ") + Case.Inner).ToUtf8());
			// Set before the game starts, as Outer reads it when it runs.
			Handlers().InnerLine = Case.Inner;
			APlayerController* Player = StartGame(Case.Game);
			FSessionRecord Session(Player);
			UQel_ConsoleRegistry::Execute(Player, TEXT("Outer"));
			Host->PumpNetworkUntilIdle();

			EXPECT_EQ(Session.Lines(), std::vector<FString>({Case.Output, TEXT("state Dispatched")}));
			EXPECT_EQ(Session.Ids().size(), 1u);
			Client = nullptr;
		}
	}

	// On a client Strike can only be sent off, so Outer finishes without it. The answer comes
	// later under an id of its own, and the outer run must not contain it.
	TEST_F(ConsoleTransport, AServerCommandNestedOnAClientIsARunOfItsOwn)
	{
		Handlers().InnerLine = TEXT("Strike");
		APlayerController* Player = StartGame(EGame::Client);
		FSessionRecord Session(Player);
		UQel_ConsoleRegistry::Execute(Player, TEXT("Outer"));

		// Checked before the pump: Outer has already reported its state while Strike still waits
		// on the network.
		ASSERT_EQ(Session.Ids().size(), 1u);
		const FString OuterId = Session.Ids()[0];
		EXPECT_EQ(Session.LinesOf(OuterId), std::vector<FString>({TEXT("Display: [LogTemp] outer before\n[LogTemp] outer after\n"), TEXT("state Dispatched")}));

		// Delivers the nested request and its answer, which adds the second id.
		Host->PumpNetworkUntilIdle();
		ASSERT_EQ(Session.Ids().size(), 2u);
		const FString InnerId = Session.Ids()[1];
		EXPECT_NE(InnerId, OuterId);
		EXPECT_TRUE(IsRunId(InnerId));
		EXPECT_EQ(Session.LinesOf(InnerId), std::vector<FString>({TEXT("Display: [LogTemp] Strike on listen server\n"), TEXT("state Dispatched")}));
	}

	TEST_F(ConsoleTransport, NestedExecutionStopsAtEightRunsWithAnError)
	{
		APlayerController* Player = StartGame(EGame::Standalone);
		FSessionRecord Session(Player);
		UQel_ConsoleRegistry::Execute(Player, TEXT("Again"));

		// The first run and seven nested ones make 8. The ninth call is refused, so its body does
		// not raise the count.
		EXPECT_EQ(Handlers().AgainRuns, 8);
		// The refusal is written into the run that is still open, and that run ends as Dispatched,
		// not as failed.
		EXPECT_EQ(Session.Lines(), std::vector<FString>({TEXT("Error: [LogTemp] Too many nested console commands.\n"), TEXT("state Dispatched")}));

		// The depth is back to nothing afterwards.
		Handlers().AgainRuns = 0;
		UQel_ConsoleRegistry::Execute(Player, TEXT("Again"));
		EXPECT_EQ(Handlers().AgainRuns, 8);
	}

	// Goes through three ways to fail. A player without a transport gives a warning, a null player
	// is ignored silently, and a line that does not resolve logs the resolver's error as a
	// warning.
	TEST_F(ConsoleTransport, ProgrammaticExecutionNeedsAPlayerAResolvableLineAndATransport)
	{
		FQelGameHost& WithoutTransport = StartHost(APlayerController::StaticClass());
		APlayerController* Player = WithoutTransport.StartStandalone().GetPlayerController();
		UQel_ConsoleRegistry::Execute(Player, TEXT("Shout"));
		EXPECT_EQ(Log.Lines, std::vector<FString>({TEXT("Warning: Console execution transport is unavailable for this player.")}));

		// Log gathers lines for the whole test, so it is emptied before the next check.
		Log.Lines.clear();
		UQel_ConsoleRegistry::Execute(nullptr, TEXT("Shout"));
		EXPECT_TRUE(Log.Lines.empty());

		Player = StartGame(EGame::Standalone);
		FSessionRecord Session(Player);
		FString Resolved;
		bool bServer = false;
		FString Error;
		ASSERT_FALSE(QelConsole::Resolve(Player, TEXT("Count 0"), Resolved, bServer, Error));
		UQel_ConsoleRegistry::Execute(Player, TEXT("Count 0"));
		EXPECT_EQ(Log.Lines, std::vector<FString>({TEXT("Warning: ") + Error}));
		// The line fails before a run exists, so the session hears nothing, not even a state.
		EXPECT_TRUE(Session.Calls.empty());
	}

	TEST(ConsoleProgrammaticExecution, IsOfferedToScriptsWithItsPurpose)
	{
		const UFunction* Execute = UQel_ConsoleRegistry::StaticClass()->FindFunctionByName(TEXT("Execute"));
		ASSERT_NE(Execute, nullptr);
		EXPECT_TRUE(Execute->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Static));
		EXPECT_EQ(Execute->GetMetaData(TEXT("ToolTip")), FString(TEXT("Programmatic dispatch without UI/history side effects; nested cheats reuse the current transcript.")));
	}

	// Two standalone games in one host give two worlds with a waiting command each; a third run
	// has no player. Cancelling the first world must end its own run and the one without a player,
	// and leave the second game's run waiting.
	TEST_F(ConsoleTransport, CancellingAWorldInterruptsItsDeferredCommandsAndThoseWhosePlayerIsGone)
	{
		FQelGameHost& Started = StartHost();
		APlayerController* First = Started.StartStandalone().GetPlayerController();
		APlayerController* Second = Started.StartStandalone().GetPlayerController();
		ASSERT_NE(First->GetWorld(), Second->GetWorld());
		FSessionRecord FirstSession(First);
		FSessionRecord SecondSession(Second);
		UQel_ConsoleRegistry::Execute(First, TEXT("Wait"));
		UQel_ConsoleRegistry::Execute(Second, TEXT("Wait"));
		FDeferredRun Orphan(nullptr);
		UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
		// Confirms that all three runs are waiting, so the counts below measure the cancelling
		// alone.
		ASSERT_EQ(Registry->ActiveExecutions.Num(), 3);
		const std::vector<FString> Waiting = {TEXT("state Pending output")};
		EXPECT_EQ(FirstSession.Lines(), Waiting);

		Registry->CancelExecutions(First->GetWorld());

		// Failed is expected twice, since Lines() keeps repeated states.
		const std::vector<FString> Interrupted = {TEXT("state Pending output"), TEXT("Error: [LogTemp] Command interrupted: world or script session ended.\n"),
			TEXT("state Failed"), TEXT("state Failed")};
		EXPECT_EQ(FirstSession.Lines(), Interrupted);
		EXPECT_EQ(SecondSession.Lines(), Waiting);
		EXPECT_EQ(Orphan.GetDeliveries(), FDeferredRun::Cancelled());
		ASSERT_EQ(Registry->ActiveExecutions.Num(), 1);
		EXPECT_EQ(Registry->ActiveExecutions[0]->Player.Get(), Second);

		// With null for the world, whatever is still waiting is cancelled: here the second game's
		// run.
		Registry->CancelExecutions(nullptr);
		EXPECT_EQ(SecondSession.Lines(), Interrupted);
		EXPECT_TRUE(Registry->ActiveExecutions.IsEmpty());
	}

	TEST_F(ConsoleTransport, ALostServerRunLeavesTheClientsRunPending)
	{
		APlayerController* Player = StartGame(EGame::Client);
		FSessionRecord Session(Player);
		// The next call on this connection, the ServerRun for Strike, is lost on the way.
		Client->GetServerConnection()->DropNextCalls(1);
		UQel_ConsoleRegistry::Execute(Player, TEXT("Strike"));
		Host->PumpNetworkUntilIdle();
		EXPECT_EQ(Client->GetServerConnection()->GetDroppedCallCount(), 1);
		// The client makes up no state of its own for the lost run; the session simply hears
		// nothing.
		EXPECT_TRUE(Session.Calls.empty());

		// Nothing is stuck: the next run goes through.
		UQel_ConsoleRegistry::Execute(Player, TEXT("Strike"));
		Host->PumpNetworkUntilIdle();
		EXPECT_EQ(Session.Lines(), std::vector<FString>({TEXT("Display: [LogTemp] Strike on listen server\n"), TEXT("state Dispatched")}));
	}

	TEST_F(ConsoleTransport, OutputOfARunWhoseTransportIsGoneIsDropped)
	{
		APlayerController* Player = StartGame(EGame::Standalone);
		FSessionRecord Session(Player);
		UQel_ConsoleRegistry::Execute(Player, TEXT("Wait"));
		UQel_ConsoleRegistry* Registry = QelConsole::CurrentRegistry();
		ASSERT_EQ(Registry->ActiveExecutions.Num(), 1);
		UQel_ConsoleExecution* Waiting = Registry->ActiveExecutions[0];

		ATransportTestController* Controller = Cast<ATransportTestController>(Player);
		// Destroys the component, clears the controller's reference and collects garbage, so that
		// nothing of the transport is left while the run still waits.
		Controller->Transport->DestroyComponent();
		Controller->Transport = nullptr;
		CollectGarbage();
		ASSERT_EQ(UQel_ConsoleTransport::ForPlayer(Player), nullptr);

		// Both calls must cope with the lost transport. Their output is dropped, so the session
		// keeps just the earlier "Pending output".
		Waiting->Write(TEXT("late"));
		Waiting->Complete();
		EXPECT_EQ(Session.Lines(), std::vector<FString>({TEXT("state Pending output")}));
		// Complete() still takes the run off the list, or it would stay there as waiting for good.
		EXPECT_TRUE(Registry->ActiveExecutions.IsEmpty());
	}

	// Every request but one with the empty id is answered; the answer says whether the server took it.
	TEST_F(ConsoleTransport, TheServerAnswersEveryStateRequestAndRefusesBadMasksAndRequestsTooSoon)
	{
		QelTime::FManualClockScope Clock(100.0);
		FQelGameHost& Started = StartHost(AStateRecordingController::StaticClass());
		Started.StartListenServer();
		Client = &Started.AddRemoteClient();
		UStateRecordingTransport* Transport = Cast<UStateRecordingTransport>(TransportOf(Client->GetPlayerController()));
		ASSERT_NE(Transport, nullptr);
		struct FCase
		{
			const char* What;
			double Wait;
			FGuid Request;
			uint32 Categories;
			int32 Answers;
			bool bAvailable;
		};
		const FCase Cases[] = {
			{"the empty id", 1.0, FGuid(), 1, 0, false},
			{"the lowest mask", 1.0, FGuid(1, 2, 3, 4), 1, 1, true},
			{"the highest mask", 1.0, FGuid(1, 2, 3, 5), 16383, 1, true},
			{"no category", 1.0, FGuid(1, 2, 3, 6), 0, 1, false},
			{"a mask beyond the categories", 1.0, FGuid(1, 2, 3, 7), 16384, 1, false},
			{"a good request", 1.0, FGuid(1, 2, 3, 8), 255, 1, true},
			{"0.1 s after it", 0.1, FGuid(1, 2, 3, 8), 255, 1, false},
			// The refused request does not count as the last one: 0.25 s after the one taken.
			{"0.15 s after that", 0.15, FGuid(1, 2, 3, 8), 255, 1, true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Clock.Advance(Case.Wait);
			const size_t Before = Transport->Answers.size();
			Transport->ServerState(Case.Request, Case.Categories);
			Host->PumpNetworkUntilIdle();
			ASSERT_EQ(Transport->Answers.size(), Before + Case.Answers);
			if (Case.Answers > 0)
			{
				const FRecordedStateAnswer& Answer = Transport->Answers.back();
				EXPECT_EQ(Answer.Request, Case.Request);
				EXPECT_EQ(Answer.bAvailable, Case.bAvailable);
				if (!Case.bAvailable)
				{
					EXPECT_TRUE(Answer.Entries.IsEmpty());
					EXPECT_EQ(Answer.Omitted, 0);
					EXPECT_FALSE(Answer.bUnchanged);
				}
			}
		}
	}

	// The server samples for its client's request: the first answers carry its rows as its pass finds them,
	// then an answer says only that nothing changed, until a row changes or a new pass begins (a new request
	// id, another mask, the end of the request, or a refused request in between).
	TEST_F(ConsoleTransport, TheServerAnswersStateRequestsWithItsRowsOrThatNothingChanged)
	{
		QelTime::FManualClockScope Clock(100.0);
		const TCHAR* const VariableName = TEXT("qel.Test.ServerState");
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(VariableName, 0, TEXT("A variable of the test."), ECVF_Default);
		struct FVariableGoes
		{
			const TCHAR* Name;
			~FVariableGoes()
			{
				IConsoleManager::Get().UnregisterConsoleObject(Name, false);
				FQel_ConsoleCVarInventory::Invalidate();
			}
		} VariableGoes{VariableName};
		FQel_ConsoleCVarInventory::Invalidate();
		Variable->Set(3);

		FQelGameHost& Started = StartHost(AStateRecordingController::StaticClass());
		Started.StartListenServer();
		Client = &Started.AddRemoteClient();
		UStateRecordingTransport* Transport = Cast<UStateRecordingTransport>(TransportOf(Client->GetPlayerController()));
		ASSERT_NE(Transport, nullptr);

		constexpr uint32 EveryCategory = 16383;
		// The rows the client shows: those of the last answer that was not "unchanged".
		TArray<FQel_ConsoleStateEntry> Shown;
		auto Ask = [&](const FGuid& Request, uint32 Mask) -> FRecordedStateAnswer
		{
			// A frame between requests: the server's pass moves on in its frame step.
			Clock.Advance(0.3);
			FTSTicker::GetCoreTicker().Tick(0.3f);
			const size_t Before = Transport->Answers.size();
			Transport->ServerState(Request, Mask);
			Host->PumpNetworkUntilIdle();
			if (Transport->Answers.size() != Before + 1)
			{
				ADD_FAILURE() << "expected one answer, got " << Transport->Answers.size() - Before;
				return {};
			}
			const FRecordedStateAnswer Answer = Transport->Answers.back();
			EXPECT_EQ(Answer.Request, Request);
			EXPECT_TRUE(Answer.bAvailable);
			if (!Answer.bUnchanged)
			{
				Shown = Answer.Entries;
			}
			return Answer;
		};
		auto ShownRow = [&]() -> const FQel_ConsoleStateEntry*
		{
			return Shown.FindByPredicate([VariableName](const FQel_ConsoleStateEntry& Entry) { return Entry.Id == VariableName; });
		};
		// Asks until an answer says nothing changed; the answers before it are full ones.
		auto AskUntilUnchanged = [&](const FGuid& Request, uint32 Mask) -> FRecordedStateAnswer
		{
			for (int32 Attempt = 0; Attempt < 400; ++Attempt)
			{
				const FRecordedStateAnswer Answer = Ask(Request, Mask);
				if (Answer.bUnchanged)
				{
					return Answer;
				}
			}
			ADD_FAILURE() << "the server's rows never settled";
			return {};
		};

		const FGuid First(1, 2, 3, 4);
		const FRecordedStateAnswer Settled = AskUntilUnchanged(First, EveryCategory);
		EXPECT_TRUE(Settled.Entries.IsEmpty());
		ASSERT_NE(ShownRow(), nullptr);
		EXPECT_EQ(ShownRow()->Value, TEXT("3"));
		EXPECT_EQ(ShownRow()->DefaultValue, TEXT("0"));
		EXPECT_TRUE(ShownRow()->bServer);
		EXPECT_EQ(Settled.Omitted, Transport->Answers[Transport->Answers.size() - 2].Omitted);

		// Back at its default, the variable's row goes with a later full answer; changed again, it comes back.
		auto AskUntilShown = [&](const TCHAR* Value)
		{
			for (int32 Attempt = 0; Attempt < 400; ++Attempt)
			{
				const FQel_ConsoleStateEntry* Row = ShownRow();
				if (Value ? Row && Row->Value == Value : !Row)
				{
					return;
				}
				Ask(First, EveryCategory);
			}
			ADD_FAILURE() << "the row did not follow the variable to " << (Value ? FString(Value).ToUtf8() : "its default");
		};
		Variable->Set(0);
		AskUntilShown(nullptr);
		Variable->Set(4);
		AskUntilShown(TEXT("4"));

		// Every new pass answers in full first, though nothing changed on the server.
		const FGuid Second(1, 2, 3, 5);
		EXPECT_FALSE(Ask(Second, EveryCategory).bUnchanged);
		AskUntilUnchanged(Second, EveryCategory);
		EXPECT_FALSE(Ask(Second, EveryCategory - 1).bUnchanged);
		AskUntilUnchanged(Second, EveryCategory - 1);

		// Ending another request leaves this one running.
		Transport->ServerEndState(First);
		Host->PumpNetworkUntilIdle();
		EXPECT_TRUE(Ask(Second, EveryCategory - 1).bUnchanged);
		Transport->ServerEndState(Second);
		Host->PumpNetworkUntilIdle();
		EXPECT_FALSE(Ask(Second, EveryCategory - 1).bUnchanged);
		AskUntilUnchanged(Second, EveryCategory - 1);

		Clock.Advance(0.3);
		Transport->ServerState(Second, 0);
		Host->PumpNetworkUntilIdle();
		ASSERT_FALSE(Transport->Answers.empty());
		EXPECT_FALSE(Transport->Answers.back().bAvailable);
		EXPECT_FALSE(Ask(Second, EveryCategory - 1).bUnchanged);
	}
}
