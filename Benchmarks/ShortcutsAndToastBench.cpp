// The console's per-key and per-frame interface work at the size a real game has (the remote client's
// console over the sample game, its command set registered at start-up, ten favourites):
// - a key typed into the open console passes the view's three chord checks before it types (the worst case:
//   a key no chord has, so every favourite and common command is compared);
// - the toolbar and panels ask for the shortcut text of all 31 commands every frame;
// - output arriving for a closed console's toast, with a record at its 64 KB limit: only the last 1,200
//   characters are laid out, whatever the record's length.
#include "ConsoleSubsystemTestAccess.h"
#include "RealScaleGame.h"

#include "Engine/LocalPlayer.h"
#include "Framework/Commands/InputBindingManager.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleCommandSet.h"
#include "Qel_ConsoleExecutionToast.h"
#include "Qel_ConsoleSubsystem.h"

#include <benchmark/benchmark.h>

namespace
{
	UQel_ConsoleSubsystem* SessionOrSkip(FRealScaleGame& Game, benchmark::State& State)
	{
		APlayerController* Player = Game.IsStarted() ? Game.GetPlayer() : nullptr;
		UQel_ConsoleSubsystem* Session = Player && FQel_ConsoleCommandSet::IsRegistered() ? UQel_ConsoleSubsystem::ForPlayer(Player) : nullptr;
		if (!Session)
		{
			State.SkipWithError(("the sample game did not start with its command set: " + Game.GetError().ToUtf8()).c_str());
		}
		return Session;
	}

	void BM_ChordChecksOfOneTypedKey(benchmark::State& State)
	{
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Session = SessionOrSkip(Game, State);
		if (!Session)
		{
			return;
		}
		FQel_ConsoleSubsystemTestAccess::MarkOpen(*Session);
		for (int32 Index = 0; Index < 10; ++Index)
		{
			Session->Favourites.Add(FString::Printf(TEXT("pw.Player.MoveSpeed %d"), 100 * Index));
		}
		const FKeyEvent Typed(EKeys::A, FModifierKeysState(true, false, false, false, false, false, false, false, false), 0, false, 'A', 0);
		for (auto _ : State)
		{
			FString Line;
			const bool bToggle = QelConsole::MatchesConsoleShortcut(Typed);
			const EQel_ConsoleUIToggle Toggle = QelConsole::MatchUIToggle(Typed);
			const bool bLine = QelConsole::MatchShortcutCommand(Typed, Session, Line);
			benchmark::DoNotOptimize(bToggle);
			benchmark::DoNotOptimize(Toggle);
			benchmark::DoNotOptimize(bLine);
		}
	}
	BENCHMARK(BM_ChordChecksOfOneTypedKey);

	void BM_ShortcutTextsOfOneFrame(benchmark::State& State)
	{
		FRealScaleGame Game;
		if (!SessionOrSkip(Game, State))
		{
			return;
		}
		TArray<TSharedPtr<FUICommandInfo>> Commands;
		FInputBindingManager::Get().GetCommandInfosFromContext(FQel_ConsoleCommandSet::Get().GetContextName(), Commands);
		for (auto _ : State)
		{
			int32 Characters = 0;
			for (const TSharedPtr<FUICommandInfo>& Command : Commands)
			{
				Characters += QelConsole::ShortcutText(Command).Len();
			}
			benchmark::DoNotOptimize(Characters);
		}
		State.counters["commands"] = Commands.Num();
	}
	BENCHMARK(BM_ShortcutTextsOfOneFrame);

	void BM_ToastOutputOfAFullRecord(benchmark::State& State)
	{
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Session = SessionOrSkip(Game, State);
		if (!Session)
		{
			return;
		}
		FQel_ConsoleRecord Record;
		Record.Id = TEXT("Bench");
		while (Record.Output.Len() < FQel_ConsoleRecord::MaxOutputLength - 80)
		{
			Record.AppendOutput(FQel_ConsoleOutputMessage(FString::Printf(TEXT("[LogTemp] line %d of the command's output\n"), Record.Output.Len()), EQel_ConsoleOutputLevel::Display, TEXT("LogTemp")));
		}
		// Two records that differ at the end, so that every update lays the rows out again.
		FQel_ConsoleRecord Other = Record;
		Other.AppendOutput(FQel_ConsoleOutputMessage(TEXT("[LogTemp] one more\n"), EQel_ConsoleOutputLevel::Display, TEXT("LogTemp")));
		const TSharedRef<FQel_ConsoleExecutionToast> Toast = MakeShared<FQel_ConsoleExecutionToast>();
		Toast->Show(Session->GetLocalPlayer(), Record.Id, TEXT("pw.Game.ListPlayers"), Record);
		if (!Toast->IsShown())
		{
			State.SkipWithError("the toast did not show");
			return;
		}
		bool bFlip = false;
		for (auto _ : State)
		{
			Toast->Update(Record.Id, (bFlip = !bFlip) ? Other : Record);
		}
		State.counters["output_chars"] = Record.Output.Len();
	}
	BENCHMARK(BM_ToastOutputOfAFullRecord);
}
