// The open console window at the size a real game has: the remote client's console over the engine's
// 7,208 console objects and the sample game's declarations, in the client's 1280 x 800 window.
// - One frame of the application with the console open: the view's draw, the layout and the paint of the
//   whole window (the game's own step is not in it). With the default panels, and with history and log
//   shown over 200 records.
// - One keystroke end to end: the key reaches the input line, which reports the edit; the session's
//   suggestions update on the next tick; the frame after draws the new rows. Each iteration types the next
//   character of a line; the median of the iterations is reported beside the mean.
#include "ConsoleSubsystemTestAccess.h"
#include "Containers/Ticker.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleCatalogue.h"
#include "RealScaleBenchmark.h"
#include "Qel_ConsoleSubsystem.h"
#include "Widgets/SWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// The client's console, opened with the toggle command, its catalogue built by a first suggestion.
	UQel_ConsoleSubsystem* OpenConsole(FRealScaleGame& Game, benchmark::State& State, bool bAllPanels)
	{
		if (!StartOrSkip(Game, State))
		{
			return nullptr;
		}
		UQel_ConsoleSubsystem* Console = UQel_ConsoleSubsystem::ForPlayer(Game.GetPlayer());
		if (!Console)
		{
			State.SkipWithError("the client has no console session");
			return nullptr;
		}
		Console->SetPanelVisible(EQel_ConsoleUIToggle::History, bAllPanels);
		Console->SetPanelVisible(EQel_ConsoleUIToggle::Log, bAllPanels);
		Game.GetPlayer()->ConsoleCommand(TEXT("pw.Debug.Console.Toggle"));
		if (!Console->bVisible)
		{
			State.SkipWithError("the console window did not open");
			return nullptr;
		}
		FQel_ConsoleSubsystemTestAccess::ApplyInput(*Console, TEXT("r.Sh"), 4);
		Game.GetGame().Step();
		// The scale measured: every command the client's player can type.
		TArray<FQel_ConsoleCommand> Catalogue;
		QelConsole::BuildCatalogue(Game.GetPlayer(), Catalogue);
		State.counters["catalogue_entries"] = static_cast<double>(Catalogue.Num());
		return Console;
	}

	void BM_ConsoleWindowFrame(benchmark::State& State)
	{
		const bool bAllPanels = State.range(0) != 0;
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Console = OpenConsole(Game, State, bAllPanels);
		if (!Console)
		{
			return;
		}
		if (bAllPanels)
		{
			for (int32 Index = 0; Index < 200; ++Index)
			{
				Console->Execute(FString::Printf(TEXT("r.ScreenPercentage %d"), 50 + Index % 50), TEXT("Console"), true);
			}
			Game.GetGame().Settle();
			// Running a line clears it: the suggestions come back with the next one typed.
			FQel_ConsoleSubsystemTestAccess::ApplyInput(*Console, TEXT("r.Sh"), 4);
			Game.GetGame().Step();
		}
		FSlateApplication& Application = FSlateApplication::Get();
		const int32 Elements = Application.GetLastPaintedElements(Game.GetGame().GetClient()->GetWindow().ToSharedRef()).GetElements().Num();
		for (auto _ : State)
		{
			Application.Tick(FrameSeconds);
		}
		State.counters["elements"] = Elements;
		State.counters["suggestion_rows"] = Console->GetSuggestionCount();
	}
	BENCHMARK(BM_ConsoleWindowFrame)->ArgName("all_panels")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

	void BM_ConsoleWindowKeystroke(benchmark::State& State)
	{
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Console = OpenConsole(Game, State, false);
		if (!Console)
		{
			return;
		}
		const FString Line = TEXT("r.Shadow.MaxResolution");
		FSlateApplication& Application = FSlateApplication::Get();
		std::vector<double> Seconds;
		int32 Typed = 0;
		for (auto _ : State)
		{
			if (Typed == Line.Len())
			{
				State.PauseTiming();
				FQel_ConsoleSubsystemTestAccess::ApplyInput(*Console, FString(), 0);
				Application.Tick(FrameSeconds);
				Typed = 0;
				State.ResumeTiming();
			}
			const auto Start = std::chrono::steady_clock::now();
			const TCHAR Character = Line[Typed++];
			Application.ProcessKeyDownEvent(FKeyEvent(EKeys::Invalid, FModifierKeysState(), 0, false, Character, 0));
			Application.ProcessKeyCharEvent(FCharacterEvent(Character, FModifierKeysState(), 0, false));
			Application.ProcessKeyUpEvent(FKeyEvent(EKeys::Invalid, FModifierKeysState(), 0, false, Character, 0));
			// The suggestions update on the next tick, and the frame draws their rows.
			FTSTicker::GetCoreTicker().Tick(FrameSeconds);
			Application.Tick(FrameSeconds);
			Seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
		}
		if (!Seconds.empty())
		{
			std::nth_element(Seconds.begin(), Seconds.begin() + Seconds.size() / 2, Seconds.end());
			State.counters["median_us"] = Seconds[Seconds.size() / 2] * 1.0e6;
		}
		State.counters["suggestion_rows"] = Console->GetSuggestionCount();
	}
	BENCHMARK(BM_ConsoleWindowKeystroke)->Unit(benchmark::kMicrosecond);
}
