// The console's typed line: what the input widget reports, the command-length limit, the keys the open
// console handles (history browsing, completion cycles, Enter and Escape), submitting with its pre-check,
// the ghost text, and the script entry points Insert and Select.
#include "ConsoleSubsystemTestAccess.h"
#include "EngineTypePrinters.h"
#include "RegistryTestSupport.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SessionTestTypes.h"
#include "SuggestionTestTypes.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Containers/Ticker.h"
#include "Engine/LocalPlayer.h"
#include "Host/QelGameHost.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Misc/Paths.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsolePersistence.h"
#include "Qel_ConsoleResolve.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;

	const TCHAR* const Truncated = TEXT("Input truncated to the 4096-character command limit.");

	enum class EMod
	{
		None,
		Shift,
		Ctrl,
	};

	FKeyEvent KeyEvent(const FKey& Key, EMod Modifier = EMod::None)
	{
		const bool bShift = Modifier == EMod::Shift;
		const bool bCtrl = Modifier == EMod::Ctrl;
		// The right-hand modifier: either key counts.
		return FKeyEvent(Key, FModifierKeysState(false, bShift, false, bCtrl, false, false, false, false, false), 0, false, 0, 0);
	}

	std::string Text(const FString& Value)
	{
		return Value.ToUtf8();
	}

	// A settings file and a saved folder of its own, and these local commands declared by scripts: Shout
	// takes nothing; Count an integer from 1 to 10; Pick one of the colours Blue, Black and Brown; Give an
	// item (Sword, Shield or Big Sword) and then an amount from 1 to 10; Equip a weapon from a provider that
	// offers Swordfish (resolved) and Sword (status unknown) and accepts any name; Find a name from a provider
	// whose options the test sets and that keeps answering that more are on their way. The console is open for
	// the player of a standalone game.
	class InputLine : public FRegistryTest
	{
	protected:
		void SetUp() override
		{
			FRegistryTest::SetUp();
			ASSERT_TRUE(Config.IsValid());
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(RegistryTest::HandlerCheatBuilder(TEXT("InputShout"), TEXT("Shout"), false,
				[](UQel_ConsoleExecution* Execution) { Execution->Write(TEXT("shouted")); })));

			FAngelscriptClassBuilder Count(TEXT("InputCount"), UQel_ConsoleCheat::StaticClass());
			Count.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Count"))->Local()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Amount"), UQel_ConsoleArgs::Int()->Range(1, 10));
				});
			Count.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, int32) {}, TEXT("Execution"), TEXT("Amount"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Count));

			FAngelscriptClassBuilder Pick(TEXT("InputPick"), UQel_ConsoleCheat::StaticClass());
			Pick.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Pick"))->Local()->ExecuteByName(TEXT("Run"))->Arg(TEXT("Colour"),
						UQel_ConsoleArgs::String()->Choice(TEXT("Blue"))->Choice(TEXT("Black"))->Choice(TEXT("Brown")));
				});
			Pick.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString) {}, TEXT("Execution"), TEXT("Colour"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Pick));

			FAngelscriptClassBuilder Give(TEXT("InputGive"), UQel_ConsoleCheat::StaticClass());
			Give.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Give"))
						->Local()
						->ExecuteByName(TEXT("Run"))
						->Arg(TEXT("Item"), UQel_ConsoleArgs::String()->Choice(TEXT("Sword"))->Choice(TEXT("Shield"))->Choice(TEXT("Big Sword")))
						->Arg(TEXT("Amount"), UQel_ConsoleArgs::Int()->Range(1, 10));
				});
			Give.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString, int32) {}, TEXT("Execution"), TEXT("Item"), TEXT("Amount"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Give));

			FAngelscriptClassBuilder Weapons(TEXT("InputWeapons"), UQel_ConsoleValueProvider::StaticClass());
			Weapons.Default(TEXT("TypeId"), TEXT("Weapon"));
			Weapons.Override(TEXT("Complete"), [](const UQel_ConsoleValueProvider*, const FQel_ConsoleValueContext&)
				{
					FQel_ConsoleOption Known;
					Known.Value = TEXT("Swordfish");
					Known.Resolution = EQel_ConsoleValueStatus::Resolved;
					FQel_ConsoleOption Plain;
					Plain.Value = TEXT("Sword");
					return TArray<FQel_ConsoleOption>({Known, Plain});
				});
			Weapons.Override(TEXT("ResolveValue"), [](const UQel_ConsoleValueProvider*, const FQel_ConsoleValueContext&, const FString& Value)
				{
					FQel_ConsoleValueResult Result;
					Result.bValid = true;
					Result.Value = Value;
					return Result;
				});
			UClass* WeaponValues = Weapons.Register();
			ASSERT_NE(WeaponValues, nullptr);
			FAngelscriptClassBuilder Equip(TEXT("InputEquip"), UQel_ConsoleCheat::StaticClass());
			Equip.Override(TEXT("Define"), [WeaponValues](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Equip"))->Local()->ExecuteByName(TEXT("Run"))->ArgProvider(TEXT("Weapon"), WeaponValues);
				});
			Equip.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString) {}, TEXT("Execution"), TEXT("Weapon"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Equip));

			GetMutableDefault<USuggestionTestPendingValues>()->TypeId = TEXT("InputPending");
			USuggestionTestPendingValues::Values = {TEXT("Bat"), TEXT("Bell"), TEXT("Box")};
			USuggestionTestPendingValues::bPending = true;
			FAngelscriptClassBuilder Find(TEXT("InputFind"), UQel_ConsoleCheat::StaticClass());
			Find.Override(TEXT("Define"), [](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
				{
					Command->Name(TEXT("Find"))->Local()->ExecuteByName(TEXT("Run"))->ArgProvider(TEXT("Name"), USuggestionTestPendingValues::StaticClass());
				});
			Find.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*, FString) {}, TEXT("Execution"), TEXT("Name"));
			ASSERT_TRUE(FAngelscriptClassGenerator::AddClass(Find));

			QelConsole::StoragePipe().WaitUntilEmpty();
			IFileManager::Get().DeleteDirectory(*(FPaths::ProjectSavedDir() / TEXT("DeveloperConsole")), false, true);
			FQelGameHostOptions Options;
			Options.PlayerControllerClass = ASessionTestController::StaticClass();
			Host = MakeUnique<FQelGameHost>(Options);
			Host->StartStandalone();
			const TArray<FString>& Errors = QelConsole::DefinitionRegistry()->GetValidationErrors();
			ASSERT_TRUE(Errors.IsEmpty()) << Text(FString::Join(Errors, TEXT("\n")));
			Session = UQel_ConsoleSubsystem::ForPlayer(Host->GetGames()[0]->GetPlayerController());
			ASSERT_NE(Session, nullptr);
			Access::MarkOpen(*Session);
		}

		void TearDown() override
		{
			Host.Reset();
			QelConsole::StoragePipe().WaitUntilEmpty();
			FRegistryTest::TearDown();
		}

		bool Press(const FKey& Key, EMod Modifier = EMod::None) { return Session->HandleKey(KeyEvent(Key, Modifier)); }

		// The widget reports the text with the caret at its end, or at Caret.
		void Type(const FString& Line, int32 Caret = -1) { Session->TextChanged(Line, Caret < 0 ? Line.Len() : Caret); }

		// Types the line and lets its suggestions update run.
		void TypeAndTick(const FString& Line, int32 Caret = -1)
		{
			Type(Line, Caret);
			Host->Step();
		}

		// A record of an earlier command, placed as the newest of the history.
		void AddRecord(const TCHAR* Id, const TCHAR* Command)
		{
			FQel_ConsoleRecord Record;
			Record.Id = Id;
			Record.Command = Command;
			Record.State = TEXT("Dispatched");
			Session->History.Insert(Record, 0);
		}

		// The values of the suggestion rows, in order.
		std::vector<std::string> Rows() const
		{
			std::vector<std::string> Values;
			for (int32 Row = 0; Row < Session->GetSuggestionCount(); ++Row)
			{
				Values.push_back(Text(Session->GetSuggestion(Row).Value));
			}
			return Values;
		}

		FString Refusal(const FString& Line) const
		{
			FString Resolved;
			bool bServer = false;
			FString Error;
			EXPECT_FALSE(QelConsole::Resolve(Session->Player(), Line, Resolved, bServer, Error)) << Text(Line);
			return Error;
		}

		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		FScopedDefaultObjectRestore PendingRestore{USuggestionTestPendingValues::StaticClass()};
		QelTime::FManualClockScope Clock;
		TUniquePtr<FQelGameHost> Host;
		UQel_ConsoleSubsystem* Session = nullptr;
	};

	TEST_F(InputLine, TypingWithinOneFrameCostsOneSuggestionsUpdateOnTheNextTick)
	{
		const int32 Revision = Session->SuggestionsRevision;
		Type(TEXT("P"));
		Type(TEXT("Pi"));
		Type(TEXT("Pic"));
		EXPECT_EQ(Session->Input, FString(TEXT("Pic")));
		EXPECT_EQ(Access::CursorPosition(*Session), 3);
		EXPECT_TRUE(Access::SuggestionsPending(*Session));
		EXPECT_EQ(Session->SuggestionsRevision, Revision);

		Host->Step();
		EXPECT_FALSE(Access::SuggestionsPending(*Session));
		EXPECT_EQ(Session->SuggestionsRevision, Revision + 1);
		EXPECT_EQ(Rows(), std::vector<std::string>({"Pick"}));
		Host->Step();
		EXPECT_EQ(Session->SuggestionsRevision, Revision + 1);
	}

	TEST_F(InputLine, TextChangedTakesOnlyRealEditsWhileTheConsoleIsOpen)
	{
		AddRecord(TEXT("R1"), TEXT("shout"));
		Session->SelectHistory(TEXT("R1"));
		ASSERT_EQ(Session->Input, FString(TEXT("shout")));
		Host->Step();

		struct FCase
		{
			const char* Name;
			const TCHAR* Text;
			int32 Caret;
			// The line, the caret, an update pending and the record still shown, afterwards.
			const TCHAR* Input;
			int32 CursorPosition;
			bool bPending;
			bool bBrowsing;
		};
		// Each case starts from "shout" with the caret at 5, the record selected.
		const FCase Cases[] = {
			{"the same text and caret", TEXT("shout"), 5, TEXT("shout"), 5, false, true},
			// The widget shows the new case: the line that runs must be that one, and it is still the record.
			{"a change of case alone", TEXT("Shout"), 5, TEXT("Shout"), 5, true, true},
			{"a caret move", TEXT("shout"), 2, TEXT("shout"), 2, true, true},
			{"an edit", TEXT("shouts"), 6, TEXT("shouts"), 6, true, false},
			{"a caret beyond the text", TEXT("shou"), 9, TEXT("shou"), 4, true, false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Session->SelectHistory(TEXT("R1"));
			Access::ApplyInput(*Session, TEXT("shout"), 5);
			Session->SelectHistory(TEXT("R1"));
			ASSERT_FALSE(Access::SuggestionsPending(*Session));

			Type(Case.Text, Case.Caret);
			EXPECT_EQ(Session->Input, FString(Case.Input));
			EXPECT_EQ(Access::CursorPosition(*Session), Case.CursorPosition);
			EXPECT_EQ(Access::SuggestionsPending(*Session), Case.bPending);
			EXPECT_EQ(Session->SelectedHistoryId.IsSet(), Case.bBrowsing);
			Host->Step();
		}

		// The widget echoing a push of the session's own text, and any report while the console is closed,
		// change nothing.
		Access::ApplyInput(*Session, TEXT("shout"), 5);
		Access::ApplyingInput(*Session) = true;
		Type(TEXT("echo"));
		Access::ApplyingInput(*Session) = false;
		EXPECT_EQ(Session->Input, FString(TEXT("shout")));
		EXPECT_FALSE(Access::SuggestionsPending(*Session));
		Session->Close();
		Type(TEXT("closed"));
		EXPECT_EQ(Session->Input, FString(TEXT("shout")));
		EXPECT_FALSE(Access::SuggestionsPending(*Session));
	}

	TEST_F(InputLine, ALineOverTheCommandLimitIsCutWithAnErrorHint)
	{
		const FString Long = TEXT("Shout ") + FString::ChrN(4994, TEXT('x'));
		// A surrogate pair across the limit is not split in two.
		const FString Straddling = FString::ChrN(4095, TEXT('y')) + FString(TEXT("\xD83D\xDE00")) + TEXT("zz");
		struct FCase
		{
			const char* Name;
			FString Line;
			int32 Caret;
			int32 Length;
			int32 CursorPosition;
			bool bHint;
		};
		const FCase Cases[] = {
			{"5000 characters, caret at the end", Long, 5000, 4096, 4096, true},
			{"5000 characters, caret inside the kept part", Long, 10, 4096, 10, true},
			{"exactly the limit", Long.Left(4096), 4096, 4096, 4096, false},
			{"a character pair across the limit", Straddling, Straddling.Len(), 4095, 4095, true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			TypeAndTick(TEXT("Shout"));
			ASSERT_EQ(Session->Hint, FString());

			Type(Case.Line, Case.Caret);
			Host->Step();
			EXPECT_EQ(Session->Input, Case.Line.Left(Case.Length));
			EXPECT_EQ(Access::CursorPosition(*Session), Case.CursorPosition);
			EXPECT_EQ(Session->Hint, Case.bHint ? FString(Truncated) : FString());
			EXPECT_EQ(Session->bHintError, Case.bHint);
		}
	}

	TEST_F(InputLine, UpAndDownWalkTheHistoryAndBringTheTypedLineBack)
	{
		// Up and Down walk the history while no rows are shown. Nothing to walk: the keys are still the console's.
		TypeAndTick(TEXT("Sh"));
		ASSERT_GT(Session->GetSuggestionCount(), 0);
		Press(EKeys::Escape);
		EXPECT_TRUE(Press(EKeys::Up));
		EXPECT_TRUE(Press(EKeys::Down));
		EXPECT_EQ(Session->Input, FString(TEXT("Sh")));

		AddRecord(TEXT("Oldest"), TEXT("Count 1"));
		AddRecord(TEXT("Middle"), TEXT("Pick Blue"));
		AddRecord(TEXT("Newest"), TEXT("Give Sword 2"));
		struct FStep
		{
			FKey Key;
			const TCHAR* Input;
			// The record shown; null for none.
			const TCHAR* Record;
		};
		const FStep Steps[] = {
			{EKeys::Up, TEXT("Give Sword 2"), TEXT("Newest")},
			{EKeys::Up, TEXT("Pick Blue"), TEXT("Middle")},
			{EKeys::Up, TEXT("Count 1"), TEXT("Oldest")},
			{EKeys::Up, TEXT("Count 1"), TEXT("Oldest")},
			{EKeys::Down, TEXT("Pick Blue"), TEXT("Middle")},
			{EKeys::Down, TEXT("Give Sword 2"), TEXT("Newest")},
			{EKeys::Down, TEXT("Sh"), nullptr},
			{EKeys::Down, TEXT("Sh"), nullptr},
		};
		int32 Index = 0;
		for (const FStep& Step : Steps)
		{
			SCOPED_TRACE(testing::Message() << "step " << Index++);
			EXPECT_TRUE(Press(Step.Key));
			EXPECT_EQ(Session->Input, FString(Step.Input));
			EXPECT_EQ(Access::CursorPosition(*Session), FString(Step.Input).Len());
			EXPECT_EQ(Session->SelectedHistoryId.Get(TEXT("none")), FString(Step.Record ? Step.Record : TEXT("none")));
			// While a record is shown there are no rows, so the next Up or Down walks on.
			EXPECT_EQ(Session->GetSuggestionCount(), 0);
			EXPECT_FALSE(Session->Selected.IsSet());
		}

		// Typing over a record ends the walk: Down no longer goes back, Up starts again at the newest.
		Press(EKeys::Up);
		Press(EKeys::Up);
		Type(TEXT("Pick Bl"));
		EXPECT_FALSE(Session->SelectedHistoryId.IsSet());
		Host->Step();
		Press(EKeys::Escape);
		EXPECT_TRUE(Press(EKeys::Up));
		EXPECT_EQ(Session->Input, FString(TEXT("Give Sword 2")));
		EXPECT_TRUE(Press(EKeys::Down));
		EXPECT_EQ(Session->Input, FString(TEXT("Pick Bl")));
	}

	TEST_F(InputLine, UpAndDownMoveTheSelectedRowWithWrapAround)
	{
		TypeAndTick(TEXT("Pick "));
		ASSERT_EQ(Rows(), std::vector<std::string>({"Black", "Blue", "Brown"}));
		ASSERT_EQ(Session->Selected.Get(-1), 0);
		const struct
		{
			FKey Key;
			int32 Selected;
		} Steps[] = {{EKeys::Up, 2}, {EKeys::Up, 1}, {EKeys::Down, 2}, {EKeys::Down, 0}, {EKeys::Down, 1}};
		for (const auto& Step : Steps)
		{
			EXPECT_TRUE(Press(Step.Key));
			EXPECT_EQ(Session->Selected.Get(-1), Step.Selected);
		}
		// The line is not touched by moving the selection.
		EXPECT_EQ(Session->Input, FString(TEXT("Pick ")));
	}

	TEST_F(InputLine, KeysTheConsoleDoesNotHandleOrThatFindNothingToDo)
	{
		TypeAndTick(TEXT("Pick "));
		ASSERT_EQ(Session->GetSuggestionCount(), 3);
		// Shift+Tab is swallowed and does nothing.
		EXPECT_TRUE(Press(EKeys::Tab, EMod::Shift));
		EXPECT_EQ(Session->Input, FString(TEXT("Pick ")));
		EXPECT_FALSE(Access::Completing(*Session));
		EXPECT_FALSE(Press(EKeys::A));
		EXPECT_FALSE(Press(EKeys::Left));

		// Tab without rows is still handled.
		TypeAndTick(TEXT("Nothing "));
		ASSERT_EQ(Session->GetSuggestionCount(), 0);
		EXPECT_TRUE(Press(EKeys::Tab));
		EXPECT_EQ(Session->Input, FString(TEXT("Nothing ")));

		// A closed console handles no keys.
		Session->Close();
		for (const FKey& Key : {EKeys::Tab, EKeys::Enter, EKeys::Escape, EKeys::Up, EKeys::Down})
		{
			EXPECT_FALSE(Press(Key)) << Text(Key.ToString());
		}
		EXPECT_EQ(Session->Input, FString(TEXT("Nothing ")));
		EXPECT_TRUE(Session->History.IsEmpty());
	}

	TEST_F(InputLine, EscapeDismissesTheRowsAndThenClosesTheConsole)
	{
		TypeAndTick(TEXT("Pick "));
		ASSERT_EQ(Session->GetSuggestionCount(), 3);
		const int32 Revision = Session->SuggestionsRevision;
		EXPECT_TRUE(Press(EKeys::Escape));
		EXPECT_TRUE(Session->bVisible);
		EXPECT_EQ(Session->GetSuggestionCount(), 0);
		EXPECT_FALSE(Session->Selected.IsSet());
		EXPECT_GT(Session->SuggestionsRevision, Revision);
		EXPECT_EQ(Session->Input, FString(TEXT("Pick ")));

		EXPECT_TRUE(Press(EKeys::Escape));
		EXPECT_FALSE(Session->bVisible);
	}

	TEST_F(InputLine, EscapeDropsAPendingUpdateWithoutRunningIt)
	{
		TypeAndTick(TEXT("Pick "));
		Type(TEXT("Pick B"));
		ASSERT_TRUE(Access::SuggestionsPending(*Session));
		const int32 Revision = Session->SuggestionsRevision;
		// The rows of the line before the last keystroke are dismissed, not rebuilt.
		EXPECT_TRUE(Press(EKeys::Escape));
		EXPECT_FALSE(Access::SuggestionsPending(*Session));
		EXPECT_TRUE(Session->bVisible);
		EXPECT_EQ(Session->GetSuggestionCount(), 0);
		EXPECT_EQ(Session->SuggestionsRevision, Revision + 1);
		Host->Step();
		EXPECT_EQ(Session->GetSuggestionCount(), 0);

		// Without rows, the pending update goes with the console.
		Type(TEXT("Pick Bl"));
		EXPECT_TRUE(Press(EKeys::Escape));
		EXPECT_FALSE(Session->bVisible);
		EXPECT_FALSE(Access::SuggestionsPending(*Session));
	}

	TEST_F(InputLine, TabOnACommandNameMovesOnToItsFirstArgument)
	{
		TypeAndTick(TEXT("Giv"));
		ASSERT_EQ(Rows(), std::vector<std::string>({"Give"}));
		EXPECT_TRUE(Press(EKeys::Tab));
		EXPECT_EQ(Session->Input, FString(TEXT("Give ")));
		EXPECT_EQ(Access::CursorPosition(*Session), 5);
		EXPECT_FALSE(Access::Completing(*Session));
		EXPECT_EQ(Session->ActiveArgument, FString(TEXT("Item")));
		ASSERT_EQ(Rows(), std::vector<std::string>({"Big Sword", "Shield", "Sword"}));

		// The value is quoted, and the next argument follows.
		EXPECT_TRUE(Press(EKeys::Tab));
		EXPECT_EQ(Session->Input, FString(TEXT("Give \"Big Sword\" ")));
		EXPECT_EQ(Access::CursorPosition(*Session), 17);
		EXPECT_EQ(Session->ActiveArgument, FString(TEXT("Amount")));

		// With the next argument already typed, the caret moves to its end instead of adding a blank.
		TypeAndTick(TEXT("Give Sh 3"), 7);
		EXPECT_TRUE(Press(EKeys::Tab));
		EXPECT_EQ(Session->Input, FString(TEXT("Give Shield 3")));
		EXPECT_EQ(Access::CursorPosition(*Session), 13);
	}

	TEST_F(InputLine, TabOnTheLastArgumentCyclesThroughTheRowsOverTheSameSpan)
	{
		struct FCase
		{
			const char* Name;
			const TCHAR* Line;
			int32 Caret;
			// The line after each Tab, wrapping after the last row.
			std::vector<const TCHAR*> Lines;
		};
		const FCase Cases[] = {
			{"after a blank", TEXT("Pick "), 5, {TEXT("Pick Black"), TEXT("Pick Blue"), TEXT("Pick Brown"), TEXT("Pick Black")}},
			{"over a typed prefix with text after it", TEXT("Pick B tail"), 6,
				{TEXT("Pick Black tail"), TEXT("Pick Blue tail"), TEXT("Pick Brown tail"), TEXT("Pick Black tail")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			TypeAndTick(Case.Line, Case.Caret);
			for (const TCHAR* Expected : Case.Lines)
			{
				EXPECT_TRUE(Press(EKeys::Tab));
				EXPECT_EQ(Session->Input, FString(Expected));
				EXPECT_EQ(Access::CursorPosition(*Session), 5 + Session->GetSuggestion(Session->Selected.Get(0)).Value.Len());
				EXPECT_TRUE(Access::Completing(*Session));
				EXPECT_EQ(Session->GetSuggestionCount(), 3);
			}
			// Shift+Tab does not go back.
			EXPECT_TRUE(Press(EKeys::Tab, EMod::Shift));
			EXPECT_EQ(Session->Input, FString(Case.Lines.back()));
		}
	}

	TEST_F(InputLine, RowsRebuiltDuringACycleDoNotLoseTheRestOfTheLine)
	{
		// A late provider answer or a refresh rebuilds the rows while a completed value is shown.
		TypeAndTick(TEXT("Pick B tail"), 6);
		EXPECT_TRUE(Press(EKeys::Tab));
		ASSERT_EQ(Session->Input, FString(TEXT("Pick Black tail")));
		Access::UpdateSuggestions(*Session);

		EXPECT_TRUE(Press(EKeys::Tab));
		EXPECT_TRUE(Session->Input.EndsWith(TEXT(" tail"))) << Text(Session->Input);
		EXPECT_EQ(Session->Input, FString(TEXT("Pick ")) + Session->GetSuggestion(Session->Selected.Get(0)).Value + TEXT(" tail"));
	}

	// Tab steps through the rows as they stood when the cycle began, whatever rebuilds them under it: a
	// provider still answering (asked again 0.05 s later) or a refresh. Shown values never narrow them.
	TEST_F(InputLine, ACompletionCycleKeepsItsRowsWhenTheyAreRebuiltUnderIt)
	{
		struct FCase
		{
			const char* Name;
			const TCHAR* Line;
			int32 Caret;
			std::function<void()> Rebuild;
			std::vector<const TCHAR*> Lines;
		};
		const FCase Cases[] = {
			{"a provider still answering", TEXT("Find B"), 6, [] { FTSTicker::GetCoreTicker().Tick(0.05f); },
				{TEXT("Find Bat"), TEXT("Find Bell"), TEXT("Find Box"), TEXT("Find Bat")}},
			{"a refresh", TEXT("Pick B tail"), 6, [this] { Session->Refresh(); },
				{TEXT("Pick Black tail"), TEXT("Pick Blue tail"), TEXT("Pick Brown tail"), TEXT("Pick Black tail")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			TypeAndTick(Case.Line, Case.Caret);
			ASSERT_EQ(Session->GetSuggestionCount(), 3);
			for (const TCHAR* Expected : Case.Lines)
			{
				EXPECT_TRUE(Press(EKeys::Tab));
				EXPECT_EQ(Session->Input, FString(Expected));
				Case.Rebuild();
				EXPECT_EQ(Session->GetSuggestionCount(), 3);
				EXPECT_TRUE(Access::Completing(*Session));
			}
		}

		// An edit ends the cycle: the next one starts from the line as edited.
		TypeAndTick(TEXT("Find Bo"));
		EXPECT_TRUE(Press(EKeys::Tab));
		EXPECT_EQ(Session->Input, FString(TEXT("Find Box")));
		FTSTicker::GetCoreTicker().Tick(0.05f);
		EXPECT_EQ(Rows(), std::vector<std::string>({"Box"}));
	}

	// The row chosen with Down is remembered by its value: a provider asked again meanwhile rebuilds the rows,
	// and Enter still runs the choice rather than the row equal to the typed value.
	TEST_F(InputLine, TheRowThePlayerChoseSurvivesTheOptionsBeingAskedForAgain)
	{
		USuggestionTestPendingValues::Values = {TEXT("Sword"), TEXT("Swordfish")};
		TypeAndTick(TEXT("Find Sword"));
		ASSERT_EQ(Rows(), std::vector<std::string>({"Sword", "Swordfish"}));
		EXPECT_TRUE(Press(EKeys::Down));
		// Asked again twice; meanwhile the provider puts the choice elsewhere.
		USuggestionTestPendingValues::Values = {TEXT("Swordfish"), TEXT("Sword"), TEXT("Swordsman")};
		FTSTicker::GetCoreTicker().Tick(0.05f);
		FTSTicker::GetCoreTicker().Tick(0.05f);
		ASSERT_EQ(Rows(), std::vector<std::string>({"Sword", "Swordfish", "Swordsman"}));
		EXPECT_EQ(Session->Selected.Get(-1), 1);
		EXPECT_TRUE(Press(EKeys::Enter, EMod::Ctrl));
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("Find Swordfish")));

		// Once the choice is no longer offered it is forgotten: a value typed in full runs as typed.
		TypeAndTick(TEXT("Find Sword"));
		EXPECT_TRUE(Press(EKeys::Down));
		USuggestionTestPendingValues::Values = {TEXT("Swordsman"), TEXT("Sword")};
		FTSTicker::GetCoreTicker().Tick(0.05f);
		USuggestionTestPendingValues::Values = {TEXT("Swordfish"), TEXT("Sword")};
		FTSTicker::GetCoreTicker().Tick(0.05f);
		EXPECT_TRUE(Press(EKeys::Enter, EMod::Ctrl));
		ASSERT_EQ(Session->History.Num(), 2);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("Find Sword")));
	}

	TEST_F(InputLine, EnterWithoutAPlayerControllerSaysWhyNothingRan)
	{
		TypeAndTick(TEXT("Shout"));
		ULocalPlayer* Local = Host->GetGames()[0]->GetLocalPlayer();
		ASSERT_NE(Local, nullptr);
		APlayerController* Controller = Local->PlayerController;
		Local->PlayerController = nullptr;
		EXPECT_TRUE(Press(EKeys::Enter));
		Local->PlayerController = Controller;
		EXPECT_TRUE(Session->History.IsEmpty());
		EXPECT_TRUE(Session->bHintError);
		EXPECT_EQ(Session->Hint, FString(TEXT("No player controller to run the line for.")));
	}

	TEST_F(InputLine, EnterSubmitsTheLineOrSaysWhyItCannotRun)
	{
		struct FCase
		{
			const char* Name;
			const TCHAR* Line;
			int32 Caret;
			EMod Modifier;
			// The command recorded, or null when nothing runs.
			const TCHAR* Recorded;
			// The line and caret left; the hint is the refusal of the line as completed when Hint is set.
			const TCHAR* Input;
			int32 CursorPosition;
			bool bHint;
			bool bOpen;
		};
		const FCase Cases[] = {
			{"a valid line", TEXT("Shout"), 5, EMod::None, TEXT("Shout"), TEXT(""), 0, false, false},
			{"Ctrl keeps the console open", TEXT("Count 3"), 7, EMod::Ctrl, TEXT("Count 3"), TEXT(""), 0, false, true},
			{"a typed command name is completed first", TEXT("shou"), 4, EMod::None, TEXT("Shout"), TEXT(""), 0, false, false},
			{"a refused line gets one blank", TEXT("Count 99"), 8, EMod::None, nullptr, TEXT("Count 99 "), 9, true, true},
			{"and not a second one", TEXT("Count 99 "), 9, EMod::None, nullptr, TEXT("Count 99 "), 9, true, true},
			{"a missing argument", TEXT("Give Sword"), 10, EMod::None, nullptr, TEXT("Give Sword "), 11, true, true},
			{"the caret in the first of three tokens", TEXT("Give Sword 3"), 2, EMod::None, nullptr, TEXT("Give Sword 3"), 10, false, true},
			{"the caret before the last token", TEXT("Give Sword 3"), 10, EMod::None, nullptr, TEXT("Give Sword 3"), 12, false, true},
			// The completion of "99" would take the caret to the end; no rows follow a surplus token.
			{"a refusal with the caret before the end", TEXT("Count 3 x"), 8, EMod::None, nullptr, TEXT("Count 3 x"), 8, true, true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Session->History.Empty();
			Access::MarkOpen(*Session);
			TypeAndTick(Case.Line, Case.Caret);

			EXPECT_TRUE(Press(EKeys::Enter, Case.Modifier));
			if (Case.Recorded)
			{
				ASSERT_EQ(Session->History.Num(), 1);
				EXPECT_EQ(Session->History[0].Command, FString(Case.Recorded));
				EXPECT_EQ(Session->History[0].Source, FString(TEXT("Console")));
				EXPECT_EQ(Session->History[0].State, FString(TEXT("Dispatched")));
			}
			else
			{
				EXPECT_TRUE(Session->History.IsEmpty());
			}
			EXPECT_EQ(Session->Input, FString(Case.Input));
			EXPECT_EQ(Access::CursorPosition(*Session), Case.CursorPosition);
			EXPECT_EQ(Session->Hint, Case.bHint ? Refusal(FString(Case.Input).TrimEnd()) : FString());
			EXPECT_EQ(Session->bHintError, Case.bHint);
			EXPECT_EQ(Session->bVisible, Case.bOpen);
		}
	}

	TEST_F(InputLine, SubmitInputDoesNothingOnAClosedConsole)
	{
		TypeAndTick(TEXT("Shout"));
		Session->Close();
		Session->SubmitInput();
		EXPECT_TRUE(Session->History.IsEmpty());
		EXPECT_EQ(Session->Input, FString(TEXT("Shout")));

		// The keep-open flag of the script call.
		Access::MarkOpen(*Session);
		Session->SubmitInput(true);
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_TRUE(Session->bVisible);
	}

	TEST_F(InputLine, EnterFirstRunsAnUpdateThatIsStillPending)
	{
		// Typed and submitted within one frame: the row for "shou" completes the name before it runs.
		Type(TEXT("shou"));
		ASSERT_TRUE(Access::SuggestionsPending(*Session));
		EXPECT_TRUE(Press(EKeys::Enter));
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("Shout")));
	}

	TEST_F(InputLine, EnterRunsAValueTypedInFullUnlessThePlayerChoseAnotherRow)
	{
		// The provider knows Swordfish better than Sword: by status it ranks first even for "Sword" typed in full.
		TypeAndTick(TEXT("Equip Sword"));
		ASSERT_EQ(Rows(), std::vector<std::string>({"Swordfish", "Sword"}));
		ASSERT_EQ(Session->Selected.Get(-1), 0);
		EXPECT_TRUE(Press(EKeys::Enter, EMod::Ctrl));
		ASSERT_EQ(Session->History.Num(), 1);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("Equip Sword")));

		// A prefix is completed with the first row.
		TypeAndTick(TEXT("Equip Swo"));
		EXPECT_TRUE(Press(EKeys::Enter, EMod::Ctrl));
		ASSERT_EQ(Session->History.Num(), 2);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("Equip Swordfish")));

		// A row chosen with Up or Down is what runs.
		TypeAndTick(TEXT("Equip Sword"));
		EXPECT_TRUE(Press(EKeys::Down));
		EXPECT_TRUE(Press(EKeys::Down));
		ASSERT_EQ(Session->Selected.Get(-1), 0);
		EXPECT_TRUE(Press(EKeys::Enter, EMod::Ctrl));
		ASSERT_EQ(Session->History.Num(), 3);
		EXPECT_EQ(Session->History[0].Command, FString(TEXT("Equip Swordfish")));
	}

	TEST_F(InputLine, SelectWritesAClickedRowIntoTheLine)
	{
		TypeAndTick(TEXT("Pick B tail"), 6);
		ASSERT_EQ(Rows(), std::vector<std::string>({"Black", "Blue", "Brown"}));
		for (const int32 Outside : {-1, 3})
		{
			Session->Select(Outside);
			EXPECT_EQ(Session->Input, FString(TEXT("Pick B tail")));
			EXPECT_EQ(Session->Selected.Get(-1), 0);
		}
		Session->Select(2);
		EXPECT_EQ(Session->Input, FString(TEXT("Pick Brown tail")));
		EXPECT_EQ(Access::CursorPosition(*Session), 10);
		EXPECT_EQ(Session->Selected.Get(-1), 2);
		// A second click replaces the same span, the rows unchanged.
		Session->Select(1);
		EXPECT_EQ(Session->Input, FString(TEXT("Pick Blue tail")));
		EXPECT_EQ(Session->GetSuggestionCount(), 3);
	}

	TEST_F(InputLine, InsertPutsACommandInTheLineAndLeavesTheHistory)
	{
		AddRecord(TEXT("R1"), TEXT("Count 1"));
		Press(EKeys::Up);
		ASSERT_TRUE(Session->SelectedHistoryId.IsSet());
		// Even the record's own line, clicked as a favourite, is no longer the record.
		Session->Insert(TEXT("Count 1"));
		EXPECT_FALSE(Session->SelectedHistoryId.IsSet());
		EXPECT_EQ(Session->Input, FString(TEXT("Count 1")));
		EXPECT_EQ(Access::CursorPosition(*Session), 7);
		Session->Insert(TEXT("Pick "));
		EXPECT_EQ(Session->Input, FString(TEXT("Pick ")));
		EXPECT_EQ(Session->GetSuggestionCount(), 3);
	}

	TEST_F(InputLine, TheGhostTextContinuesTheSelectedRowAtTheEndOfTheLine)
	{
		struct FCase
		{
			const char* Name;
			const TCHAR* Line;
			int32 Caret;
			const TCHAR* Suffix;
		};
		const FCase Cases[] = {
			{"a command name", TEXT("Gi"), 2, TEXT("ve")},
			{"in another case", TEXT("gI"), 2, TEXT("ve")},
			{"an argument", TEXT("Pick Bla"), 8, TEXT("ck")},
			{"a quoted value typed with its quote", TEXT("Give \"Big"), 9, TEXT(" Sword\"")},
			{"the caret not at the end", TEXT("Pick Bla"), 7, TEXT("")},
			{"the caret after a blank", TEXT("Pick "), 5, TEXT("Black")},
			// Only a true continuation: a value that does not start with what was typed has no ghost.
			{"a match inside the value", TEXT("Pick lue"), 8, TEXT("")},
			{"a quoted value typed without its quote", TEXT("Give Big"), 8, TEXT("")},
			{"a prefix in another case", TEXT("Pick bLA"), 8, TEXT("ck")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			TypeAndTick(Case.Line, Case.Caret);
			ASSERT_GT(Session->GetSuggestionCount(), 0);
			EXPECT_EQ(Session->GetCompletionSuffix(), FString(Case.Suffix));
		}

		// Hidden while an update is pending, while a cycle shows a value, and while the console is closed.
		Type(TEXT("Pick Bl"));
		EXPECT_EQ(Session->GetCompletionSuffix(), FString());
		Host->Step();
		EXPECT_EQ(Session->GetCompletionSuffix(), FString(TEXT("ack")));
		Press(EKeys::Tab);
		EXPECT_EQ(Session->GetCompletionSuffix(), FString());
		TypeAndTick(TEXT("Pick Bl"));
		Session->Close();
		EXPECT_EQ(Session->GetCompletionSuffix(), FString());
	}
}
