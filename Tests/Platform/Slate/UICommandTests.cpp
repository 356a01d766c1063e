// UI commands and the input binding manager: a context's commands with their default and active chords, the
// user's chords read from the key-bindings file and written back, chord lookup within one context, and the
// chord-changed event.
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Misc/ConfigCacheIni.h"

#include "ScopedConfigSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// After the key the flags run shift, ctrl, alt, cmd, so the single true here is Ctrl. The
	// saved text of the Ctrl+Cmd+O chord further down shows the same order.
	const FInputChord CtrlH(EKeys::H, false, true, false, false);
	const FInputChord CtrlJ(EKeys::J, false, true, false, false);
	const FInputChord CtrlL(EKeys::L, false, true, false, false);
	const FInputChord F5(EKeys::F5);

	// Two commands: Open (Ctrl+H, no secondary default) and Close (Ctrl+L, F5 as its secondary default).
	class FTestCommands : public TCommands<FTestCommands>
	{
	public:
		FTestCommands() : TCommands(FName(TEXT("TestContext")), FText::FromString(TEXT("Test")), NAME_None, FName(TEXT("TestStyle"))) {}

		void RegisterCommands() override
		{
			// Counts runs of this method rather than calls to Register(), which is how a repeated
			// Register() is shown to do nothing more.
			++RegisterCount;
			// The two commands are made by different routes on purpose: this one takes plain
			// strings and only a primary chord, the next takes ready-made names and texts and a
			// secondary chord as well.
			MakeUICommand_InternalUseOnly(this, Open, TEXT("Test"), TEXT("Open"), TEXT("Open_ToolTip"), TEXT("Open it"), TEXT("Opens it."), EUserInterfaceActionType::Button, CtrlH);
			FUICommandInfo::MakeCommandInfo(AsShared(), Close, FName(TEXT("Close")), FText::FromString(TEXT("Close it")), FText::FromString(TEXT("Closes it.")),
				EUserInterfaceActionType::ToggleButton, CtrlL, F5);
		}

		// Static, so the count outlives a single registration and carries over between tests; a
		// test that reads it has to reset it first.
		static inline int32 RegisterCount = 0;
		TSharedPtr<FUICommandInfo> Open;
		TSharedPtr<FUICommandInfo> Close;
	};

	// A second context, so that lookups and saves can be seen to keep to their own.
	class FOtherCommands : public TCommands<FOtherCommands>
	{
	public:
		FOtherCommands() : TCommands(FName(TEXT("OtherContext")), FText::FromString(TEXT("Other")), NAME_None, FName(TEXT("TestStyle"))) {}

		void RegisterCommands() override
		{
			FUICommandInfo::MakeCommandInfo(AsShared(), Other, FName(TEXT("Other")), FText::FromString(TEXT("Other")), FText(), EUserInterfaceActionType::Button, CtrlJ);
		}

		TSharedPtr<FUICommandInfo> Other;
	};

	// Only the key decides whether a chord counts as bound. An unbound chord gets a visible
	// marker, so a failed comparison does not show just an empty string.
	std::string Text(const FInputChord& Chord) { return Chord.Key.IsValid() ? Chord.GetInputText().ToString().ToUtf8() : std::string("<unbound>"); }
	// Dereferences the command without a check, so the context must be registered before this is
	// called.
	std::string Active(const TSharedPtr<FUICommandInfo>& Command, EMultipleKeyBindingIndex Index) { return Text(*Command->GetActiveChord(Index)); }

	// Reads the values from the config cache, not from the file, and keeps their order. A test
	// that wants the text on disk uses FScopedConfigSystem::ReadFile instead.
	std::vector<std::string> SavedValues()
	{
		TArray<FString> Values;
		GConfig->GetArray(TEXT("UserDefinedChords"), TEXT("UserDefinedChords"), Values, GEditorKeyBindingsIni);
		std::vector<std::string> Result;
		for (const FString& Value : Values)
		{
			Result.push_back(Value.ToUtf8());
		}
		return Result;
	}

	class UICommands : public testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(Config.IsValid()); }
		// Registrations are global, so both contexts are dropped after each test, whether or not
		// the test registered them. This runs before the fixture's members are destroyed, so the
		// commands go while Config still exists.
		void TearDown() override
		{
			FTestCommands::Unregister();
			FOtherCommands::Unregister();
		}

		// Call this before Register(), because the saved chords are applied when the commands are
		// created. A failing ASSERT here only leaves this helper: the test is marked failed but
		// its body carries on.
		static void WriteBindings(const char* Text) { ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEditorKeyBindingsIni, Text)); }

		FScopedConfigSystem Config;
	};
}

TEST_F(UICommands, RegisteringMakesTheContextOnceWithItsCommandsAtTheirDefaults)
{
	// The fixture registers and unregisters the same class for other tests, so the count may
	// already be above zero here.
	FTestCommands::RegisterCount = 0;
	EXPECT_FALSE(FTestCommands::IsRegistered());
	FTestCommands::Register();
	// The second call finds the context registered and must not run RegisterCommands() again, so
	// the count stays at 1.
	FTestCommands::Register();
	ASSERT_TRUE(FTestCommands::IsRegistered());
	EXPECT_EQ(FTestCommands::RegisterCount, 1);

	const FTestCommands& Commands = FTestCommands::Get();
	EXPECT_EQ(FInputBindingManager::Get().GetContextByName(FName(TEXT("TestContext"))), Commands.AsShared());
	EXPECT_EQ(Commands.GetStyleSetName(), FName(TEXT("TestStyle")));
	EXPECT_EQ(Commands.Open->GetCommandName(), FName(TEXT("Open")));
	EXPECT_EQ(Commands.Open->GetBindingContext(), FName(TEXT("TestContext")));
	EXPECT_EQ(Commands.Open->GetLabel().ToString(), FString(TEXT("Open it")));
	EXPECT_EQ(Commands.Open->GetDescription().ToString(), FString(TEXT("Opens it.")));
	EXPECT_EQ(Commands.Close->GetUserInterfaceType(), EUserInterfaceActionType::ToggleButton);
	EXPECT_EQ(Active(Commands.Open, EMultipleKeyBindingIndex::Primary), "Ctrl+H");
	EXPECT_EQ(Active(Commands.Open, EMultipleKeyBindingIndex::Secondary), "<unbound>");
	EXPECT_EQ(Active(Commands.Close, EMultipleKeyBindingIndex::Secondary), "F5");
	EXPECT_EQ(Text(Commands.Close->GetDefaultChord(EMultipleKeyBindingIndex::Secondary)), "F5");

	TArray<TSharedPtr<FUICommandInfo>> InContext;
	FInputBindingManager::Get().GetCommandInfosFromContext(FName(TEXT("TestContext")), InContext);
	// The expected array fixes the order too: commands come back in the order in which they were
	// registered.
	EXPECT_EQ(InContext, TArray<TSharedPtr<FUICommandInfo>>({Commands.Open, Commands.Close}));

	// Unregistering lets the context and its commands go.
	const TWeakPtr<FUICommandInfo> Open = Commands.Open;
	// InContext holds strong references to both commands. Left filled, it would keep Open alive
	// and the weak pointer check below would fail. Commands refers to the registered object, so it
	// must not be used after Unregister().
	InContext.Empty();
	FTestCommands::Unregister();
	EXPECT_FALSE(FTestCommands::IsRegistered());
	EXPECT_FALSE(Open.IsValid());
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(FName(TEXT("TestContext"))).IsValid());
	FInputBindingManager::Get().GetCommandInfosFromContext(FName(TEXT("TestContext")), InContext);
	EXPECT_TRUE(InContext.IsEmpty());
}

TEST_F(UICommands, TheUsersSavedChordsReplaceTheDefaultsOfTheirContextCommandAndSlot)
{
	// The first value spells out its flags, while the second has none and still has to give a
	// plain F5. The third stores Key=None, which is a deliberate unbinding. The remaining four
	// must leave the commands as they are.
	WriteBindings(
		"[UserDefinedChords]\n"
		"+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Open\",ChordIndex=0,Key=J,bShift=True,bCtrl=False,bAlt=True,bCmd=False)\n"
		"+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Open\",ChordIndex=1,Key=F5)\n"
		"+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Close\",ChordIndex=1,Key=None,bShift=False,bCtrl=False,bAlt=False,bCmd=False)\n"
		"+UserDefinedChords=(BindingContext=\"OtherContext\",CommandName=\"Close\",ChordIndex=0,Key=K)\n"
		"+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Close\",ChordIndex=2,Key=K)\n"
		"+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Close\",Key=K)\n"
		"+UserDefinedChords=garbage\n");
	FTestCommands::Register();
	const FTestCommands& Commands = FTestCommands::Get();
	// The saved chord replaces the default as a whole instead of merging with it: Ctrl+H becomes
	// Alt+Shift+J, with no Ctrl left over.
	EXPECT_EQ(Active(Commands.Open, EMultipleKeyBindingIndex::Primary), "Alt+Shift+J");
	EXPECT_EQ(Active(Commands.Open, EMultipleKeyBindingIndex::Secondary), "F5");
	// Another context's value, a slot that does not exist and a value without its slot change nothing.
	EXPECT_EQ(Active(Commands.Close, EMultipleKeyBindingIndex::Primary), "Ctrl+L");
	// A stored empty chord wins over the default. If it were taken for a missing value, F5 would
	// show here.
	EXPECT_EQ(Active(Commands.Close, EMultipleKeyBindingIndex::Secondary), "<unbound>");
	// User chords touch only the active chord; the default stays available for comparison when
	// saving.
	EXPECT_EQ(Text(Commands.Close->GetDefaultChord(EMultipleKeyBindingIndex::Secondary)), "F5");
}

TEST_F(UICommands, SavingKeepsWhatDiffersFromTheDefaultsAndOtherContextsValuesInTheCacheOnly)
{
	// No context of this name is registered in the test, so the save has no commands to rebuild
	// this value from and must carry it over as it stands.
	const std::string Foreign = "(BindingContext=\"Elsewhere\",CommandName=\"Any\",ChordIndex=0,Key=Q,bShift=False,bCtrl=True,bAlt=False,bCmd=False)";
	WriteBindings(("[UserDefinedChords]\n+UserDefinedChords=" + Foreign + "\n+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Close\",ChordIndex=0,Key=M)\n").c_str());
	// Taken before any change, to show later that saving leaves the file alone.
	const std::string Before = FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni);
	FTestCommands::Register();
	FOtherCommands::Register();
	const FTestCommands& Commands = FTestCommands::Get();

	// Back at its default, Close's primary chord is no longer a user chord; the unbound secondary is one.
	Commands.Close->SetActiveChord(CtrlL, EMultipleKeyBindingIndex::Primary);
	// Removing the chord differs from the F5 default, so it has to be saved as an explicit
	// Key=None; otherwise F5 would return at the next registration.
	Commands.Close->RemoveActiveChord(EMultipleKeyBindingIndex::Secondary);
	Commands.Open->SetActiveChord(FInputChord(EKeys::O, false, true, false, true), EMultipleKeyBindingIndex::Primary);
	FInputBindingManager::Get().SaveInputBindings();

	// Three values remain. Close's old Key=M entry is gone because its primary chord equals the
	// default again, and Open's empty secondary and Other's Ctrl+J are left out for the same
	// reason.
	EXPECT_EQ(SavedValues(), (std::vector<std::string>{
		Foreign,
		"(BindingContext=\"TestContext\",CommandName=\"Open\",ChordIndex=0,Key=O,bShift=False,bCtrl=True,bAlt=False,bCmd=True)",
		"(BindingContext=\"TestContext\",CommandName=\"Close\",ChordIndex=1,Key=None,bShift=False,bCtrl=False,bAlt=False,bCmd=False)",
	}));
	EXPECT_EQ(FScopedConfigSystem::ReadFile(GEditorKeyBindingsIni), Before);

	// What was saved is what the next registration applies.
	GConfig->Flush(false, GEditorKeyBindingsIni);
	// The chords are read back from the flushed file, so the check covers the written text and not
	// just the values SaveInputBindings() left in the cache.
	ASSERT_TRUE(GConfig->LoadFile(GEditorKeyBindingsIni));
	// Register() does nothing while the context is registered, so the commands have to be dropped
	// before they can be created again with the saved chords.
	FTestCommands::Unregister();
	FTestCommands::Register();
	EXPECT_EQ(Active(FTestCommands::Get().Open, EMultipleKeyBindingIndex::Primary), "Ctrl+Cmd+O");
	EXPECT_EQ(Active(FTestCommands::Get().Close, EMultipleKeyBindingIndex::Primary), "Ctrl+L");
	EXPECT_EQ(Active(FTestCommands::Get().Close, EMultipleKeyBindingIndex::Secondary), "<unbound>");
}

TEST_F(UICommands, AChordIsLookedUpWithinOneContextAmongActiveOrDefaultChords)
{
	FTestCommands::Register();
	FOtherCommands::Register();
	const FTestCommands& Commands = FTestCommands::Get();
	// F5 now sits in two slots of one context: Open's primary and Close's secondary. Ctrl+H is
	// left only as Open's default.
	Commands.Open->SetActiveChord(F5, EMultipleKeyBindingIndex::Primary);
	FInputBindingManager& Manager = FInputBindingManager::Get();
	const FName Context(TEXT("TestContext"));

	struct FCase
	{
		const char* What;
		FInputChord Chord;
		bool bCheckDefault;
		TSharedPtr<FUICommandInfo> Expected;
	};
	// F5 gives Open because it was registered before Close. Ctrl+H depends on the flag: nothing
	// among the active chords, Open among the defaults. The empty chord finds nothing although
	// Open's secondary slot is itself unbound, so unbound slots must not count as matches.
	const FCase Cases[] = {
		{"an active primary chord", CtrlL, false, Commands.Close},
		{"the first command with the chord in any slot", F5, false, Commands.Open},
		{"a default no longer active", CtrlH, false, nullptr},
		{"the same chord among the defaults", CtrlH, true, Commands.Open},
		{"another context's chord", CtrlJ, false, nullptr},
		{"a chord that differs in one flag", FInputChord(EKeys::L, true, true, false, false), false, nullptr},
		{"the empty chord", FInputChord(), false, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		// Adds the case's name to a failure message, since the cases share one EXPECT line.
		SCOPED_TRACE(Case.What);
		EXPECT_EQ(Manager.GetCommandInfoFromInputChord(Context, Case.Chord, Case.bCheckDefault), Case.Expected);
	}
	EXPECT_EQ(Manager.GetCommandInfoFromInputChord(FName(TEXT("NoSuchContext")), CtrlL, false), nullptr);
}

TEST_F(UICommands, EveryChangeOfAnActiveChordIsToldWithItsCommandButCreationIsNot)
{
	// Gives Open a chord that differs from its default, so that creation really applies a user
	// chord and the silence checked below means something.
	WriteBindings("[UserDefinedChords]\n+UserDefinedChords=(BindingContext=\"TestContext\",CommandName=\"Open\",ChordIndex=0,Key=J)\n");
	std::vector<std::string> Told;
	// The lambda keeps a reference to the local Told, and the manager outlives this test, so the
	// handle is needed to take the delegate off again before Told is destroyed.
	const FDelegateHandle Handle = FInputBindingManager::Get().RegisterUserDefinedChordChanged(
		FOnUserDefinedChordChanged::FDelegate::CreateLambda([&Told](const FUICommandInfo& Command) { Told.push_back(Command.GetCommandName().ToString().ToUtf8()); }));
	FTestCommands::Register();
	EXPECT_TRUE(Told.empty());

	const FTestCommands& Commands = FTestCommands::Get();
	// Held across the change below, to show that a later SetActiveChord() does not alter it.
	const TSharedRef<const FInputChord> Earlier = Commands.Close->GetActiveChord(EMultipleKeyBindingIndex::Primary);
	Commands.Close->SetActiveChord(CtrlJ, EMultipleKeyBindingIndex::Primary);
	Commands.Open->RemoveActiveChord(EMultipleKeyBindingIndex::Primary);
	EXPECT_EQ(Told, (std::vector<std::string>{"Close", "Open"}));
	// A chord handed out earlier is a copy of what it was.
	EXPECT_EQ(Text(*Earlier), "Ctrl+L");
	// With both of its slots unbound, Open gives an empty text; the "<unbound>" marker comes only
	// from the helper above.
	EXPECT_EQ(Commands.Open->GetInputText().ToString(), FString());
	EXPECT_EQ(Commands.Close->GetInputText().ToString(), FString(TEXT("Ctrl+J")));

	// The chord change after this must go unheard, so Told stays at two entries.
	FInputBindingManager::Get().UnregisterUserDefinedChordChanged(Handle);
	Commands.Close->SetActiveChord(CtrlL, EMultipleKeyBindingIndex::Primary);
	EXPECT_EQ(Told.size(), 2u);
}
