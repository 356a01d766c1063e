// A player's explicit commands: the history record each makes, where it runs (here or across the network),
// what comes back into the record, refusals, the console closing with the toast, the echo to the engine's
// own console, and the route and context texts.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "RegistryTestSupport.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SessionTestTypes.h"

#include "Engine/Console.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "HAL/FileManager.h"
#include "Host/QelGameHost.h"
#include "Misc/Paths.h"
#include "Misc/DateTime.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleExecutionToast.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleRoute.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleTransport.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;
	using ELevel = EQel_ConsoleOutputLevel;

	// Compared in two forms: the record's output carries this text with a line feed added, while
	// the engine console's scrollback holds it bare.
	const TCHAR* const NoTransport = TEXT("This player has no console execution transport.");
	const TCHAR* const TooLong = TEXT("Enter one command of at most 4096 characters.");

	// Chooses the game that Start builds and the machine on which the line is typed. For Client
	// two games exist, a listen server and the client joined to it, and the line is typed on the
	// client.
	enum class EGame
	{
		Standalone,
		ListenServer,
		Client,
	};

	// Used for trace text. Standalone falls to the default branch, so a new enumerator without its
	// own case would be reported as standalone.
	const char* GameName(EGame Game)
	{
		switch (Game)
		{
		case EGame::ListenServer: return "listen server";
		case EGame::Client: return "client";
		default: return "standalone";
		}
	}

	using RegistryTest::Machine;

	// The length test has to be there: all_of is true for an empty range, so without it an empty
	// id would pass. A GUID written with hyphens or braces fails.
	bool IsGuidText(const FString& Id)
	{
		return Id.Len() == 32 && std::all_of(Id.begin(), Id.end(), [](TCHAR Character) { return FChar::IsHexDigit(Character); });
	}

	// The fields of a record a test compares, in one line so that a failure shows them all.
	std::string Fields(const FQel_ConsoleRecord& Record)
	{
		// Line feeds in the output are escaped so that the text stays on one line. Id, Time,
		// Context and OutputSpans are left out, so a test that cares about them checks them
		// separately.
		return (FString::Printf(TEXT("command=%s | resolved=%s | route=%s | source=%s | state=%s | output=%s"), *Record.Command, *Record.ResolvedCommand,
			*Record.Route, *Record.Source, *Record.State, *Record.Output.Replace(TEXT("\n"), TEXT("\\n")))).ToUtf8();
	}

	// Builds a real record and formats it through Fields, so both sides of a comparison share one
	// layout. A field added to Fields needs a parameter here as well, or the expected side would
	// show its default value.
	std::string Expected(const TCHAR* Command, const TCHAR* Resolved, const TCHAR* Route, const TCHAR* Source, const TCHAR* State, const FString& Output)
	{
		FQel_ConsoleRecord Record;
		Record.Command = Command;
		Record.ResolvedCommand = Resolved;
		Record.Route = Route;
		Record.Source = Source;
		Record.State = State;
		Record.Output = Output;
		return Fields(Record);
	}

	// A settings file and a saved folder of its own, the log capture, and these commands declared by
	// scripts: Shout (local) and Strike (server) write where they ran; Count (server) takes an integer from
	// 1 to 10; Wait (local) defers. The game's controllers carry the transport unless a test says otherwise.
	class SessionExecution : public FRegistryTest
	{
	protected:
		// Capture is registered with GLog by address before a game exists, and TearDown has to
		// take it off again because it dies with the fixture. The commands are declared before
		// Start, which checks the registry for definition errors.
		void SetUp() override
		{
			FRegistryTest::SetUp();
			ASSERT_TRUE(Config.IsValid());
			GLog->AddOutputDevice(&Capture);
			Declare(TEXT("SessionShout"), TEXT("Shout"), false, [](UQel_ConsoleExecution* Execution)
				{
					Execution->Write(FString::Printf(TEXT("Shout on %s"), Machine(Execution)));
				});
			Declare(TEXT("SessionStrike"), TEXT("Strike"), true, [](UQel_ConsoleExecution* Execution)
				{
					Execution->Write(FString::Printf(TEXT("Strike on %s"), Machine(Execution)));
				});
			// Defers and writes nothing, so its record stops at "Pending output" until a test
			// calls Receive itself.
			Declare(TEXT("SessionWait"), TEXT("Wait"), false, [](UQel_ConsoleExecution* Execution) { Execution->Defer(); });
			// Built by hand because the bodies that Declare accepts take an execution and nothing
			// else, while this handler also needs Amount. The name given to ExecuteByName must
			// match the method added below. The range makes "Count 11" the refused line of these
			// tests and "Count 3" a valid one.
			FAngelscriptClassBuilder Count(TEXT("SessionCount"), UQel_ConsoleCheat::StaticClass());
			Count.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Count"))->OnServer()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Amount"), UQel_ConsoleArgs::Int()->Range(1, 10));
				});
			Count.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution, int32 Amount)
				{
					Execution->Write(FString::Printf(TEXT("count %d"), Amount));
				}, TEXT("Execution"), TEXT("Amount"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Count));
		}

		void TearDown() override
		{
			// The host goes first because a session that ends may still queue saves. Waiting on
			// the pipe afterwards lets those writes finish while the fixture's settings and
			// folders are still in place.
			Host.Reset();
			QelConsole::StoragePipe().WaitUntilEmpty();
			GLog->RemoveOutputDevice(&Capture);
			FRegistryTest::TearDown();
		}

		// The session of the player who types the lines in a game of that kind: the remote client's for a
		// client.
		UQel_ConsoleSubsystem* Start(EGame Kind, const FQelPlayerOptions& PlayerOptions = FQelPlayerOptions(),
			TSubclassOf<APlayerController> ControllerClass = ASessionTestController::StaticClass())
		{
			// The order matters when a test calls Start once per case. Destroying the old host
			// ends its sessions, and ForgetSavedHistory then drains their writes before deleting
			// the folder. The other way round, a late write could bring old records into the new
			// game and break the checks that expect exactly one record.
			Host.Reset();
			ForgetSavedHistory();
			// Pointed into the host just destroyed. It stays null unless the new game is a
			// client's.
			Client = nullptr;
			FQelGameHostOptions Options;
			Options.PlayerControllerClass = ControllerClass;
			Host = MakeUnique<FQelGameHost>(Options);
			// A mistake in a declared command is reported here with the registry's own text,
			// instead of surfacing later as an unexpected refusal.
			const TArray<FString>& Errors = QelConsole::DefinitionRegistry()->GetValidationErrors();
			EXPECT_TRUE(Errors.IsEmpty()) << FString::Join(Errors, TEXT("\n")).ToUtf8();
			switch (Kind)
			{
			case EGame::ListenServer: Game = &Host->StartListenServer(PlayerOptions); break;
			// The server has to run before a client can join it. Its game is not kept: Game and
			// Client both point to the remote client, so Game is the typing player's machine in
			// all three kinds.
			case EGame::Client:
				Host->StartListenServer();
				Game = Client = &Host->AddRemoteClient(PlayerOptions);
				break;
			default: Game = &Host->StartStandalone(PlayerOptions); break;
			}
			UQel_ConsoleSubsystem* Session = UQel_ConsoleSubsystem::ForPlayer(Game->GetPlayerController());
			// An EXPECT because gtest's ASSERT macros return without a value and cannot be used in
			// a function that returns one. The caller therefore has to check the pointer for null
			// before using it.
			EXPECT_NE(Session, nullptr);
			return Session;
		}

		// The error resolution gives for the line, for the session's player.
		static FString RefusalOf(UQel_ConsoleSubsystem* Session, const FString& Line)
		{
			// Resolved and bServer are required by the call and then dropped. Taking the error
			// from Resolve lets a test compare the record with the resolver's answer without
			// fixing its wording.
			FString Resolved;
			bool bServer = false;
			FString Error;
			EXPECT_FALSE(QelConsole::Resolve(Session->Player(), Line, Resolved, bServer, Error)) << Line.ToUtf8();
			return Error;
		}

		static UQel_ConsoleEditorSettings* Settings() { return GetMutableDefault<UQel_ConsoleEditorSettings>(); }

		// A new game starts without the history files the previous one wrote.
		static void ForgetSavedHistory()
		{
			// Pending writes must land before the delete, or they would recreate the folder after
			// it. The arguments false and true mean that a missing folder is no error and that the
			// contents go too, so the first Start of a test passes as well.
			QelConsole::StoragePipe().WaitUntilEmpty();
			EXPECT_TRUE(IFileManager::Get().DeleteDirectory(*(FPaths::ProjectSavedDir() / TEXT("DeveloperConsole")), false, true));
		}

		// Members are destroyed in reverse order, so Restore is finished with the settings object
		// before Config goes away.
		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		// Time stands still unless a test moves it, which is why a record's time can be compared
		// for equality with the clock's base.
		QelTime::FManualClockScope Clock;
		FQel_ConsoleLogCapture Capture;
		TUniquePtr<FQelGameHost> Host;
		// Game and Client point at games owned by Host and are valid until the next Start or
		// TearDown. Client is set for EGame::Client alone.
		FQelHostedGame* Game = nullptr;
		FQelHostedGame* Client = nullptr;

	private:
		void Declare(const TCHAR* ClassName, const TCHAR* CommandName, bool bServer, std::function<void(UQel_ConsoleExecution*)> Body)
		{
			// The body is moved into the builder, so the parameter is spent after this line. A
			// failed assertion below leaves Declare but not SetUp, which goes on to the next
			// declaration.
			const FAngelscriptClassBuilder Cheat = RegistryTest::HandlerCheatBuilder(ClassName, CommandName, bServer, std::move(Body));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Cheat));
		}
	};

	// Crosses both routes with the three kinds of game. The last row is the telling one: the
	// context says CLIENT because the player sits there, while the output says "listen server"
	// because the command ran there.
	TEST_F(SessionExecution, ACommandIsRecordedAndItsOutputComesBackWhereverItRuns)
	{
		struct FCase
		{
			// Mode is the first part of the record's context, and Output is the full text expected
			// at the end, with its category prefix and closing line feed.
			EGame Game;
			const TCHAR* Line;
			const TCHAR* Route;
			const TCHAR* Mode;
			const TCHAR* Output;
			// The command waits on the network until it is pumped.
			bool bCrossesNetwork;
		};
		const FCase Cases[] = {
			{EGame::Standalone, TEXT("Shout"), TEXT("Local"), TEXT("STANDALONE"), TEXT("[LogTemp] Shout on standalone\n"), false},
			{EGame::Standalone, TEXT("Strike"), TEXT("Server"), TEXT("STANDALONE"), TEXT("[LogTemp] Strike on standalone\n"), false},
			{EGame::ListenServer, TEXT("Shout"), TEXT("Local"), TEXT("SERVER"), TEXT("[LogTemp] Shout on listen server\n"), false},
			{EGame::ListenServer, TEXT("Strike"), TEXT("Server"), TEXT("SERVER"), TEXT("[LogTemp] Strike on listen server\n"), false},
			{EGame::Client, TEXT("Shout"), TEXT("Local"), TEXT("CLIENT"), TEXT("[LogTemp] Shout on client\n"), false},
			{EGame::Client, TEXT("Strike"), TEXT("Server"), TEXT("CLIENT"), TEXT("[LogTemp] Strike on listen server\n"), true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(std::string(GameName(Case.Game)) + " " + FString(Case.Line).ToUtf8());
			UQel_ConsoleSubsystem* Session = Start(Case.Game);
			ASSERT_NE(Session, nullptr);
			// Puts text in the input first. Without it the later check for an empty input would
			// pass even if Execute cleared nothing.
			Access::ApplyInput(*Session, Case.Line, 3);

			Session->Execute(Case.Line);

			ASSERT_EQ(Session->History.Num(), 1);
			// A reference into History, not a copy: when the pump below delivers the server's
			// answer, the same variable shows the changed state and output. It holds as long as no
			// record is added or removed meanwhile.
			const FQel_ConsoleRecord& Record = Session->History[0];
			EXPECT_TRUE(IsGuidText(Record.Id)) << Record.Id.ToUtf8();
			EXPECT_EQ(Record.Time, QelTime::DefaultUtcBase().ToIso8601());
			// For a standalone game this reads "STANDALONE | " followed by the world's name.
			EXPECT_EQ(Record.Context, FString(Case.Mode) + TEXT(" | ") + Game->GetWorld()->GetName());
			EXPECT_TRUE(Access::SessionRecordIds(*Session).Contains(Record.Id));
			EXPECT_TRUE(Access::DirtyRecordIds(*Session).Contains(Record.Id));
			// The console's own line is cleared once the command is on its way.
			EXPECT_EQ(Session->Input, FString());
			if (Case.bCrossesNetwork)
			{
				// Before the pump the route is already known and the record waits with no output.
				// Exactly one ServerRun call is queued, so the command has been sent once and has
				// not run here.
				EXPECT_EQ(Fields(Record), Expected(Case.Line, Case.Line, Case.Route, TEXT("Console"), TEXT("Dispatching"), FString()));
				EXPECT_EQ(Client->GetServerConnection()->GetQueuedFunctionNames(), TArray<FName>({FName(TEXT("ServerRun"))}));
				Host->PumpNetworkUntilIdle();
			}

			EXPECT_EQ(Fields(Record), Expected(Case.Line, Case.Line, Case.Route, TEXT("Console"), TEXT("Dispatched"), Case.Output));
			ASSERT_EQ(Record.OutputSpans.Num(), 1);
			EXPECT_EQ(Record.OutputSpans[0].Level, ELevel::Display);
			EXPECT_EQ(Record.OutputSpans[0].Category, FString(TEXT("LogTemp")));
			// One message with text raises the revision by one, however many characters it has.
			EXPECT_EQ(Session->OutputRevision, 1);
			EXPECT_EQ(Session->GetLog(), FString(Case.Output));
			EXPECT_EQ(Session->GetLogTail(), FString(Case.Output));
		}
	}

	// Drives the later stages by hand: Execute leaves the record pending, then Receive is called
	// once with text and no state, and once with a state and no text.
	TEST_F(SessionExecution, ADeferredCommandStaysPendingAndTakesItsLaterOutput)
	{
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
		ASSERT_NE(Session, nullptr);
		Session->Execute(TEXT("Wait"));
		ASSERT_EQ(Session->History.Num(), 1);
		const FString Id = Session->History[0].Id;
		EXPECT_EQ(Session->History[0].State, FString(TEXT("Pending output")));

		// A batch keeps the state; the final call sets it. Ids match ignoring case.
		Session->Receive(Id.ToLower(), {FQel_ConsoleOutputMessage(TEXT("half"), ELevel::Log, FString())}, FString(), false);
		EXPECT_EQ(Session->History[0].State, FString(TEXT("Pending output")));
		Session->Receive(Id, {}, TEXT("Dispatched"), false);
		// The output stays "half" with no line feed, because the final call brought no message of
		// its own to end. Text from earlier batches is not touched.
		EXPECT_EQ(Fields(Session->History[0]), Expected(TEXT("Wait"), TEXT("Wait"), TEXT("Local"), TEXT("Console"), TEXT("Dispatched"), TEXT("half")));
	}

	// A refusal goes into the history whatever the source. The source also decides whether the
	// line, its error and the caret are put into the console's input; that comparison ignores
	// case, while the record keeps the source as it was given.
	TEST_F(SessionExecution, ARefusedLineIsRecordedAndStaysInTheInputOnlyWhenTypedInTheConsole)
	{
		struct FCase
		{
			const TCHAR* Source;
			bool bKeptInInput;
		};
		const FCase Cases[] = {
			{TEXT("Console"), true},
			{TEXT("CONSOLE"), true},
			{TEXT("Original console"), false},
			{TEXT("Favourite chord"), false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Source).ToUtf8());
			UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
			ASSERT_NE(Session, nullptr);
			// Text and a caret that differ from the refused line, so that a replaced input can be
			// told from one left alone.
			Access::ApplyInput(*Session, TEXT("typed"), 5);
			const FString Error = RefusalOf(Session, TEXT("Count 11"));
			ASSERT_FALSE(Error.IsEmpty());

			Session->Execute(TEXT("Count 11"), Case.Source);

			ASSERT_EQ(Session->History.Num(), 1);
			const FQel_ConsoleRecord& Record = Session->History[0];
			EXPECT_EQ(Record.State, FString(TEXT("Validation failed")));
			EXPECT_EQ(Record.Source, FString(Case.Source));
			EXPECT_EQ(Record.Output, Error + TEXT("\n"));
			ASSERT_EQ(Record.OutputSpans.Num(), 1);
			EXPECT_EQ(Record.OutputSpans[0].Level, ELevel::Error);
			EXPECT_EQ(Record.OutputSpans[0].Category, FString());
			EXPECT_EQ(Session->Input, Case.bKeptInInput ? FString(TEXT("Count 11")) : FString(TEXT("typed")));
			// 8 is the length of "Count 11", so the caret lands behind the refused line. 5 is the
			// position set above, unchanged.
			EXPECT_EQ(Access::CursorPosition(*Session), Case.bKeptInInput ? 8 : 5);
			EXPECT_EQ(Session->Hint, Case.bKeptInInput ? Error : FString());
			EXPECT_EQ(Session->bHintError, Case.bKeptInInput);
		}
	}

	TEST_F(SessionExecution, BlankLinesMakeNoRecordAndOverlongLinesAreRecordedCutAndRefused)
	{
		// Six characters of "Shout " and 4994 of filler make 5000, which is over the limit
		// although the line begins with a valid command.
		const FString Overlong = TEXT("Shout ") + FString::ChrN(4994, TEXT('x'));
		struct FCase
		{
			const char* What;
			FString Line;
			bool bRecorded;
		};
		const FCase Cases[] = {
			{"empty", FString(), false},
			{"white space", TEXT(" \t  "), false},
			{"4096 spaces", FString::ChrN(4096, TEXT(' ')), false},
			// Too long to be called blank: resolution refuses it instead.
			{"4097 spaces", FString::ChrN(4097, TEXT(' ')), true},
			{"5000 characters", Overlong, true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
			ASSERT_NE(Session, nullptr);
			// Taken before the call because a blank line must leave the revision alone as well as
			// the list; a raised revision would signal a change that did not happen.
			const int32 HistoryRevision = Session->HistoryRevision;

			Session->Execute(Case.Line);

			if (!Case.bRecorded)
			{
				EXPECT_TRUE(Session->History.IsEmpty());
				EXPECT_EQ(Session->HistoryRevision, HistoryRevision);
				EXPECT_TRUE(Access::SessionRecordIds(*Session).IsEmpty());
				// There is no record to look at, and the checks below index the first one.
				continue;
			}
			ASSERT_EQ(Session->History.Num(), 1);
			const FQel_ConsoleRecord& Record = Session->History[0];
			// The record keeps the first 4096 characters. Of the 5000-character line that is
			// "Shout " and 4090 of the filler; of the 4097 spaces it is 4096.
			EXPECT_EQ(Record.Command, Case.Line.Left(4096));
			EXPECT_EQ(Record.State, FString(TEXT("Validation failed")));
			EXPECT_EQ(Record.Output, FString(TooLong) + TEXT("\n"));
			// The whole line stays in the input for the player to shorten, not the record's cut copy.
			EXPECT_EQ(Session->Input, Case.Line);
			EXPECT_EQ(Session->Hint, FString(TooLong));
		}
	}

	// The plain APlayerController replaces the test controller that carries the transport. The
	// line itself is valid and gets resolved, so the state is "Unavailable" and not "Validation
	// failed".
	TEST_F(SessionExecution, APlayerWithoutATransportGetsAnUnavailableRecord)
	{
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone, FQelPlayerOptions(), APlayerController::StaticClass());
		ASSERT_NE(Session, nullptr);
		Access::ApplyInput(*Session, TEXT("Shout"), 5);

		Session->Execute(TEXT("Shout"));

		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Fields(Session->History[0]),
			Expected(TEXT("Shout"), TEXT("Shout"), TEXT("Unavailable | no execution transport"), TEXT("Console"), TEXT("Unavailable"), FString(NoTransport) + TEXT("\n")));
		ASSERT_EQ(Session->History[0].OutputSpans.Num(), 1);
		EXPECT_EQ(Session->History[0].OutputSpans[0].Level, ELevel::Error);
		// Nothing was sent, so the line stays.
		EXPECT_EQ(Session->Input, FString(TEXT("Shout")));
		// Unlike a refusal, a missing transport does not mark the hint as an error, because there
		// is nothing in the line to correct.
		EXPECT_FALSE(Session->bHintError);
	}

	// The first row meets the conditions together: typed in the console, not kept open, auto-close
	// on, console open, line accepted. The other rows each break one of them, and one is enough to
	// leave the visibility as it was and show no toast.
	TEST_F(SessionExecution, AConsoleCommandClosesTheConsoleAndShowsTheToastUnlessKeptOpen)
	{
		struct FCase
		{
			const char* What;
			const TCHAR* Line;
			const TCHAR* Source;
			bool bKeepOpen;
			bool bAutoClose;
			bool bOpen;
			bool bClosesWithToast;
		};
		const FCase Cases[] = {
			{"from the console", TEXT("Shout"), TEXT("Console"), false, true, true, true},
			{"kept open", TEXT("Shout"), TEXT("Console"), true, true, true, false},
			{"from another source", TEXT("Shout"), TEXT("Favourite chord"), false, true, true, false},
			{"auto-close off", TEXT("Shout"), TEXT("Console"), false, false, true, false},
			{"console closed", TEXT("Shout"), TEXT("Console"), false, true, false, false},
			{"refused", TEXT("Count 11"), TEXT("Console"), false, true, true, false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			// Set before Start, so that the new session begins with this value.
			Settings()->bAutoCloseOnExecute = Case.bAutoClose;
			UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
			ASSERT_NE(Session, nullptr);
			if (Case.bOpen)
			{
				Access::MarkOpen(*Session);
			}

			Session->Execute(Case.Line, Case.Source, Case.bKeepOpen);

			ASSERT_EQ(Session->History.Num(), 1);
			// For a console that was closed from the start this expects false, so a command must
			// not open it either.
			EXPECT_EQ(Session->bVisible, Case.bOpen && !Case.bClosesWithToast);
			const TSharedPtr<FQel_ConsoleExecutionToast>& Toast = Access::Toast(*Session);
			// The toast may not exist if none was needed, and a null pointer counts as not shown.
			EXPECT_EQ(Toast && Toast->IsShown(), Case.bClosesWithToast);
			if (Case.bClosesWithToast && Toast)
			{
				// The toast carries the record's id, which ties it to the command it reports on.
				EXPECT_EQ(Toast->GetId(), Session->History[0].Id);
				EXPECT_EQ(Toast->GetWorld(), Game->GetWorld());
			}
		}
	}

	TEST_F(SessionExecution, TheNextCommandHidesTheToastOfThePreviousOne)
	{
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
		ASSERT_NE(Session, nullptr);
		Access::MarkOpen(*Session);
		Session->Execute(TEXT("Shout"));
		ASSERT_TRUE(Access::Toast(*Session) && Access::Toast(*Session)->IsShown());

		// Sent from a source that brings up no toast of its own, and with the console already
		// closed by the first command. A toast still visible afterwards could only be the old one.
		Session->Execute(TEXT("Strike"), TEXT("Script"));
		EXPECT_FALSE(Access::Toast(*Session)->IsShown());
	}

	// A dispatched command may have changed what the summary shows, so the time set for the next
	// sample is dropped. A refused command changed nothing and leaves the schedule as it is.
	TEST_F(SessionExecution, ADispatchedCommandMakesTheLocalStateSummarySampleAgain)
	{
		struct FCase
		{
			const TCHAR* Line;
			bool bSampledAgain;
		};
		const FCase Cases[] = {
			{TEXT("Shout"), true},
			{TEXT("Count 11"), false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(FString(Case.Line).ToUtf8());
			UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
			ASSERT_NE(Session, nullptr);
			// The sampler and a pending time are put in place by hand, so a time that is unset
			// afterwards can only have been cleared by Execute.
			Access::StateSampler(*Session) = MakeShared<FQel_ConsoleStateSampler>();
			Access::NextStateSample(*Session) = 100.0;

			Session->Execute(Case.Line);

			EXPECT_EQ(!Access::NextStateSample(*Session).IsSet(), Case.bSampledAgain);
		}
	}

	TEST_F(SessionExecution, ReceiveEndsMessagesWithALineFeedOnlyInTheCallThatCarriesTheState)
	{
		using FMessages = TArray<FQel_ConsoleOutputMessage>;
		const auto Text = [](const TCHAR* Value) { return FQel_ConsoleOutputMessage(Value, ELevel::Log, FString()); };
		struct FCase
		{
			const char* What;
			FMessages Messages;
			const TCHAR* State;
			const TCHAR* Output;
			const TCHAR* StateAfter;
			// Counts the messages that have text: two for "a" and "b", one when the other is
			// empty, none for a state alone.
			int32 OutputRevisions;
		};
		// With a state, "a" and "b" become "a\nb\n"; with an empty state they are joined as "ab"
		// and the old state stays. A message that already ends in a line feed gets no second one,
		// and an empty message adds nothing, not even a line feed.
		const FCase Cases[] = {
			{"final", {Text(TEXT("a")), Text(TEXT("b"))}, TEXT("Dispatched"), TEXT("a\nb\n"), TEXT("Dispatched"), 2},
			{"batch", {Text(TEXT("a")), Text(TEXT("b"))}, TEXT(""), TEXT("ab"), TEXT("Dispatching"), 2},
			{"final with a line feed already", {Text(TEXT("a\n")), Text(TEXT("b"))}, TEXT("Failed"), TEXT("a\nb\n"), TEXT("Failed"), 2},
			{"empty texts", {Text(TEXT("")), Text(TEXT("b"))}, TEXT("Dispatched"), TEXT("b\n"), TEXT("Dispatched"), 1},
			{"state alone", {}, TEXT("Pending output"), TEXT(""), TEXT("Pending output"), 0},
		};
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
		ASSERT_NE(Session, nullptr);
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			FQel_ConsoleRecord Record;
			Record.Id = TEXT("ABCDEF");
			Record.State = TEXT("Dispatching");
			// Replaces the history for each case while the session stays the same. The revisions
			// keep counting across cases, which is why they are compared as differences.
			Session->History = {Record};
			Access::DirtyRecordIds(*Session).Empty();
			const int32 OutputRevision = Session->OutputRevision;
			const int32 HistoryRevision = Session->HistoryRevision;

			Session->Receive(TEXT("abcdef"), Case.Messages, Case.State, false);

			EXPECT_EQ(Session->History[0].Output, FString(Case.Output));
			EXPECT_EQ(Session->History[0].State, FString(Case.StateAfter));
			EXPECT_EQ(Session->OutputRevision - OutputRevision, Case.OutputRevisions);
			// Goes up once per call and not once per message, and also when the call brings a
			// state and no text.
			EXPECT_EQ(Session->HistoryRevision - HistoryRevision, 1);
			EXPECT_TRUE(Access::DirtyRecordIds(*Session).Contains(TEXT("ABCDEF")));
		}
	}

	// Covers two reasons to drop output: an id without a record, and a session that has ended
	// although the record is there. The delegate fires in both, so a listener must not take a call
	// as proof that the history changed.
	TEST_F(SessionExecution, OutputForNoRecordOrAfterTheSessionEndedIsDroppedButStillObserved)
	{
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone);
		ASSERT_NE(Session, nullptr);
		FQel_ConsoleRecord Record;
		Record.Id = TEXT("KNOWN");
		Record.State = TEXT("Dispatching");
		Session->History = {Record};
		int32 Observed = 0;
		Session->OnOutputReceived.AddLambda([&Observed](const FString&, const TArray<FQel_ConsoleOutputMessage>&, const FString&, bool) { ++Observed; });
		const TArray<FQel_ConsoleOutputMessage> Line = {FQel_ConsoleOutputMessage(TEXT("line"), ELevel::Log, FString())};

		Session->Receive(TEXT("UNKNOWN"), Line, TEXT("Dispatched"), false);
		EXPECT_EQ(Observed, 1);
		EXPECT_EQ(Session->OutputRevision, 0);
		EXPECT_EQ(Session->HistoryRevision, 0);
		EXPECT_EQ(Session->GetLog(), FString());
		EXPECT_FALSE(Access::DirtyRecordIds(*Session).Contains(TEXT("UNKNOWN")));

		// Holds the session so that garbage collection cannot take it once its player is gone and
		// the calls below still have an object to reach.
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Kept(Session);
		ASSERT_TRUE(Host->RemoveLocalPlayer(Game->GetLocalPlayer()));
		Session->Receive(TEXT("KNOWN"), Line, TEXT("Dispatched"), false);
		EXPECT_EQ(Observed, 2);
		EXPECT_EQ(Session->History[0].Output, FString());
		EXPECT_EQ(Session->OutputRevision, 0);
	}

	TEST_F(SessionExecution, TheEngineConsoleShowsRefusalsAndServerOutputOfItsOwnLines)
	{
		struct FCase
		{
			const char* What;
			EGame Game;
			const TCHAR* Line;
			const TCHAR* Source;
			// The scrollback expected afterwards, line by line; an empty vector means that nothing
			// was echoed.
			std::vector<FString> Shown;
		};
		// Two things decide the echo: the source must be the engine's own console, ignoring case,
		// and the text must be a refusal or have come from the server. The server's text ends in a
		// line feed and is shown split there, hence the empty second line.
		const FCase Cases[] = {
			{"a local run", EGame::Standalone, TEXT("Shout"), TEXT("Original console"), {}},
			{"a local refusal", EGame::Standalone, TEXT("Count 11"), TEXT("original CONSOLE"), {TEXT("Amount must be between 1 and 10.")}},
			{"a local refusal from the enhanced console", EGame::Standalone, TEXT("Count 11"), TEXT("Console"), {}},
			{"a local run on a client", EGame::Client, TEXT("Shout"), TEXT("Original console"), {}},
			{"a server run", EGame::Client, TEXT("Strike"), TEXT("Original console"), {TEXT("[LogTemp] Strike on listen server"), TEXT("")}},
			{"a server run from the enhanced console", EGame::Client, TEXT("Strike"), TEXT("Console"), {}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			UQel_ConsoleSubsystem* Session = Start(Case.Game);
			ASSERT_NE(Session, nullptr);
			UConsole* EngineConsole = Game->GetConsole();
			ASSERT_NE(EngineConsole, nullptr);
			EngineConsole->ClearOutput();

			Session->Execute(Case.Line, Case.Source);
			// Done for the local rows too, where it has nothing to deliver.
			Host->PumpNetworkUntilIdle();

			ASSERT_EQ(Session->History.Num(), 1);
			// Makes sure the answer has arrived. Otherwise an empty scrollback could merely mean
			// that the check came too early.
			EXPECT_NE(Session->History[0].State, FString(TEXT("Dispatching")));
			EXPECT_EQ(std::vector<FString>(EngineConsole->Scrollback.begin(), EngineConsole->Scrollback.end()), Case.Shown);
		}
	}

	TEST_F(SessionExecution, TheEngineConsoleShowsThatAPlayerHasNoTransport)
	{
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone, FQelPlayerOptions(), APlayerController::StaticClass());
		ASSERT_NE(Session, nullptr);
		Game->GetConsole()->ClearOutput();
		Session->Execute(TEXT("Shout"), TEXT("Original console"));
		EXPECT_EQ(Game->GetConsole()->Scrollback, TArray<FString>({NoTransport}));
	}

	TEST_F(SessionExecution, ACommandAfterTheSessionEndedIsNeitherRecordedNorSent)
	{
		// A client's controller outlives the local player it served, so the session still finds it.
		UQel_ConsoleSubsystem* Session = Start(EGame::Client);
		ASSERT_NE(Session, nullptr);
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Kept(Session);
		ASSERT_TRUE(Host->RemoveLocalPlayer(Game->GetLocalPlayer()));
		// The player is still found, so what stops the command below must be the ended session and
		// not a missing player.
		ASSERT_NE(Session->Player(), nullptr);

		Session->Execute(TEXT("Strike"));

		EXPECT_TRUE(Session->History.IsEmpty());
		EXPECT_TRUE(Access::SessionRecordIds(*Session).IsEmpty());
		// Strike runs on the server, so if it had been sent its call would be waiting in this
		// queue. A local command could not show the difference.
		EXPECT_EQ(Client->GetServerConnection()->GetQueuedCallCount(), 0);
	}

	TEST_F(SessionExecution, DescribeSaysWhereALineWouldRun)
	{
		OwnConsoleObjects.Add(TEXT("qel.test.Locked"));
		// Registered directly because it needs the read-only flag. Its value is 1, and the lines
		// that try to set 3 are described as unavailable.
		IConsoleManager::Get().RegisterConsoleVariable(TEXT("qel.test.Locked"), 1, TEXT("A read-only variable of the test."), ECVF_ReadOnly);
		AddVariable(TEXT("qel.test.Open"), 1);
		AddCommand(TEXT("qel.test.Engine"));
		struct FCase
		{
			const TCHAR* Line;
			// The row is checked in the game whose player has this cheat setting, and skipped in
			// the other.
			bool bCheats;
			const TCHAR* Route;
		};
		// On the read-only variable a question mark, quoted or not, and the bare name only read,
		// so they stay local. The prefix ServerExec is matched ignoring case and may be repeated:
		// alone, qel.test.Engine is left to its handler, but forwarded it is described as the
		// server's.
		const FCase Cases[] = {
			{TEXT(""), true, TEXT("")},
			{TEXT(" \t "), true, TEXT("")},
			{TEXT("Shout"), true, TEXT("Local")},
			{TEXT("Shout"), false, TEXT("Local")},
			{TEXT("Strike"), true, TEXT("Server")},
			{TEXT("Count 3"), false, TEXT("Unavailable | cheats disabled")},
			{TEXT("qel.test.Locked 3"), true, TEXT("Unavailable | read-only variable")},
			{TEXT("qel.test.Locked ?"), true, TEXT("Local")},
			{TEXT("qel.test.Locked \"?\""), true, TEXT("Local")},
			{TEXT("qel.test.Locked"), true, TEXT("Local")},
			{TEXT("qel.test.Open 3"), true, TEXT("Local")},
			{TEXT("qel.test.Engine any words"), true, TEXT("Command-defined | routing set by handler")},
			{TEXT("NoSuchCommand"), true, TEXT("Local")},
			// Resolution sends the forwarded line to the server, so it is described as the server's.
			{TEXT("ServerExec Shout"), true, TEXT("Server")},
			{TEXT("serverexec ServerExec qel.test.Engine x"), true, TEXT("Server")},
			{TEXT("ServerExec Shout"), false, TEXT("Unavailable | cheats disabled")},
			{TEXT("ServerExec qel.test.Locked 3"), true, TEXT("Unavailable | read-only variable")},
			// A server Exec function whose receiver is there runs without cheats, as resolution lets it.
			{TEXT("ServerWave"), true, TEXT("Server")},
			{TEXT("ServerWave"), false, TEXT("Server")},
			{TEXT("ServerExec qel.test.Open 3"), false, TEXT("Server")},
		};
		// One game serves all rows with the same cheat setting, since Describe is asked about a
		// line without running it.
		for (const bool bCheats : {true, false})
		{
			FQelPlayerOptions PlayerOptions;
			PlayerOptions.bCheats = bCheats;
			UQel_ConsoleSubsystem* Session = Start(EGame::Standalone, PlayerOptions);
			ASSERT_NE(Session, nullptr);
			for (const FCase& Case : Cases)
			{
				if (Case.bCheats == bCheats)
				{
					EXPECT_EQ(Session->Describe(Case.Line), FString(Case.Route)) << FString(Case.Line).ToUtf8() << (bCheats ? "" : " without cheats");
					// The route says unavailable for want of cheats exactly where resolution refuses for it.
					if (FString(Case.Route).StartsWith(TEXT("Unavailable | cheats")) || (!bCheats && FString(Case.Route) == TEXT("Server")))
					{
						FString Resolved;
						bool bServer = false;
						FString Error;
						const bool bResolved = QelConsole::Resolve(Session->Player(), Case.Line, Resolved, bServer, Error);
						// Reached by four rows, all without cheats. "Count 3" and "ServerExec
						// Shout" must be refused by Resolve; "ServerWave" and "ServerExec
						// qel.test.Open 3" must be accepted. If the two functions drifted apart,
						// the route text would promise something Execute does not do.
						EXPECT_EQ(bResolved, FString(Case.Route) == TEXT("Server")) << FString(Case.Line).ToUtf8() << ": " << Error.ToUtf8();
					}
				}
			}
		}
	}

	TEST_F(SessionExecution, DescribeWithoutATransportOrAPlayer)
	{
		UQel_ConsoleSubsystem* Session = Start(EGame::Standalone, FQelPlayerOptions(), APlayerController::StaticClass());
		ASSERT_NE(Session, nullptr);
		EXPECT_EQ(Session->Describe(TEXT("Shout")), FString(TEXT("Unavailable | no execution transport")));
		// A blank line gives an empty route before the transport or the player is considered, so
		// an empty input shows no complaint.
		EXPECT_EQ(Session->Describe(TEXT("  ")), FString());

		EXPECT_EQ(QelConsole::Describe(nullptr, TEXT("Shout")), FString(TEXT("Unavailable | no player")));
		EXPECT_EQ(QelConsole::Describe(nullptr, TEXT(" ")), FString());
		// Created without a local player, so it has neither a player nor a world. Describe still
		// answers, and Execute returns without making a record.
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Unowned(NewObject<UQel_ConsoleSubsystem>());
		EXPECT_EQ(Unowned->Describe(TEXT("Shout")), FString(TEXT("Unavailable | no player")));
		Unowned->Execute(TEXT("Shout"));
		EXPECT_TRUE(Unowned->History.IsEmpty());
	}

	TEST_F(SessionExecution, GetContextNamesTheKindOfGame)
	{
		struct FCase
		{
			EGame Game;
			const TCHAR* Mode;
		};
		const FCase Cases[] = {
			{EGame::Standalone, TEXT("STANDALONE")},
			{EGame::ListenServer, TEXT("SERVER")},
			{EGame::Client, TEXT("CLIENT")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(GameName(Case.Game));
			UQel_ConsoleSubsystem* Session = Start(Case.Game);
			ASSERT_NE(Session, nullptr);
			// The mode alone. The context stored in a record also has the world's name behind it.
			EXPECT_EQ(Session->GetContext(), FString(Case.Mode));
		}
		const TStrongObjectPtr<UQel_ConsoleSubsystem> Unowned(NewObject<UQel_ConsoleSubsystem>());
		EXPECT_EQ(Unowned->GetContext(), FString(TEXT("NO WORLD")));
	}
}
