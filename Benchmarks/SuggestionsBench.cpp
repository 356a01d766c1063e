// The suggestions of one keystroke at the size a real game has: the remote client's console over the
// engine's 7,208 console objects and the sample game's declarations. Typing runs one update per frame, so
// an update with the catalogue built (warm) must stay far below a 60 Hz frame. The catalogue is built again
// only after a change of world, receivers, Refresh or a script reload (cold): that update is the one a
// player may feel. A script reload also drops every description kept from earlier builds, so its keystroke
// is measured apart. Each iteration is one keystroke of the line, as the session sees it after the frame's
// text changes.
#include "ConsoleSubsystemTestAccess.h"
#include "RealScaleGame.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "GameFramework/PlayerController.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSubsystem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;

	// The client player's open console, its catalogue built by a first update.
	UQel_ConsoleSubsystem* OpenOrSkip(FRealScaleGame& Game, benchmark::State& State)
	{
		APlayerController* Player = Game.IsStarted() ? Game.GetPlayer() : nullptr;
		UQel_ConsoleSubsystem* Session = Player && QelConsole::CurrentRegistry() ? UQel_ConsoleSubsystem::ForPlayer(Player) : nullptr;
		if (!Session)
		{
			State.SkipWithError(("the sample game did not start: " + Game.GetError().ToUtf8()).c_str());
			return nullptr;
		}
		Access::MarkOpen(*Session);
		Access::ApplyInput(*Session, TEXT("r"), 1);
		return Session;
	}

	// The line after each keystroke of Line, from its first character on.
	std::vector<FString> Keystrokes(const FString& Prefix, const FString& Line)
	{
		std::vector<FString> Lines;
		for (int32 Length = 1; Length <= Line.Len(); ++Length)
		{
			Lines.push_back(Prefix + Line.Left(Length));
		}
		return Lines;
	}

	// What happens before each keystroke.
	enum class EBefore
	{
		Nothing,
		// The catalogue is built again (a world, receivers or Refresh).
		CatalogueChange,
		// The registry is rebuilt from the scripts, outside the measured time, and the catalogue with it.
		ScriptReload,
	};

	void TypeLines(benchmark::State& State, const FString& Prefix, const FString& Typed, EBefore Before)
	{
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Session = OpenOrSkip(Game, State);
		if (!Session)
		{
			return;
		}
		const std::vector<FString> Lines = Keystrokes(Prefix, Typed);
		size_t Next = 0;
		int64 Rows = 0;
		for (auto _ : State)
		{
			if (Before == EBefore::CatalogueChange)
			{
				Access::ForgetCatalogue(*Session);
			}
			else if (Before == EBefore::ScriptReload)
			{
				State.PauseTiming();
				FAngelscriptClassGenerator::PerformReload(false, {});
				State.ResumeTiming();
			}
			const FString& Line = Lines[Next];
			Next = (Next + 1) % Lines.size();
			Access::ApplyInput(*Session, Line, Line.Len());
			Rows += Session->GetSuggestionCount();
		}
		State.counters["rows_per_keystroke"] = State.iterations() > 0 ? static_cast<double>(Rows) / static_cast<double>(State.iterations()) : 0.0;
		Access::ApplyInput(*Session, TEXT(""), 0);
	}

	// A command name typed forward: each keystroke ranks the commands the previous one matched (the first
	// keystroke of the line ranks them all).
	void BM_SuggestCommandName(benchmark::State& State)
	{
		TypeLines(State, FString(), TEXT("r.Shadow.MaxResolution"), EBefore::Nothing);
	}
	BENCHMARK(BM_SuggestCommandName)->Unit(benchmark::kMicrosecond);

	// Each keystroke a new first letter: no earlier filter narrows the search, so every command is ranked.
	void BM_SuggestCommandNameFirstLetter(benchmark::State& State)
	{
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Session = OpenOrSkip(Game, State);
		if (!Session)
		{
			return;
		}
		const FString Letters[] = {TEXT("r"), TEXT("s"), TEXT("p"), TEXT("a")};
		int32 Next = 0;
		int64 Rows = 0;
		for (auto _ : State)
		{
			const FString& Line = Letters[Next];
			Next = (Next + 1) % 4;
			Access::ApplyInput(*Session, Line, Line.Len());
			Rows += Session->GetSuggestionCount();
		}
		State.counters["rows_per_keystroke"] = State.iterations() > 0 ? static_cast<double>(Rows) / static_cast<double>(State.iterations()) : 0.0;
	}
	BENCHMARK(BM_SuggestCommandNameFirstLetter)->Unit(benchmark::kMicrosecond);

	// An argument value from a value provider (the sample game's team values): the options stay cached while
	// the filter changes, so a keystroke ranks the cached list.
	void BM_SuggestProviderArgument(benchmark::State& State)
	{
		TypeLines(State, TEXT("JoinSquad "), TEXT("Red"), EBefore::Nothing);
	}
	BENCHMARK(BM_SuggestProviderArgument)->Unit(benchmark::kMicrosecond);

	// An engine variable's value: its declared examples and its current value as the default, numeric.
	void BM_SuggestVariableValue(benchmark::State& State)
	{
		TypeLines(State, TEXT("sg.ShadowQuality "), TEXT("3"), EBefore::Nothing);
	}
	BENCHMARK(BM_SuggestVariableValue)->Unit(benchmark::kMicrosecond);

	// The same keystrokes each with the catalogue built again first.
	void BM_SuggestCommandNameCold(benchmark::State& State)
	{
		TypeLines(State, FString(), TEXT("r.Shadow.MaxResolution"), EBefore::CatalogueChange);
	}
	BENCHMARK(BM_SuggestCommandNameCold)->Unit(benchmark::kMillisecond);

	void BM_SuggestProviderArgumentCold(benchmark::State& State)
	{
		TypeLines(State, TEXT("JoinSquad "), TEXT("Red"), EBefore::CatalogueChange);
	}
	BENCHMARK(BM_SuggestProviderArgumentCold)->Unit(benchmark::kMillisecond);

	void BM_SuggestCommandNameAfterScriptReload(benchmark::State& State)
	{
		TypeLines(State, FString(), TEXT("r.Shadow.MaxResolution"), EBefore::ScriptReload);
	}
	BENCHMARK(BM_SuggestCommandNameAfterScriptReload)->Unit(benchmark::kMillisecond);

	// The favourite test the view makes for each shown line: one identity per favourite.
	void BM_IsFavourite(benchmark::State& State)
	{
		FRealScaleGame Game;
		UQel_ConsoleSubsystem* Session = OpenOrSkip(Game, State);
		if (!Session)
		{
			return;
		}
		Session->Favourites = {TEXT("stat fps"), TEXT("r.ScreenPercentage 50"), TEXT("Fly"), TEXT("SpawnBot Grunt 3"), TEXT("JoinSquad Red Alpha"),
			TEXT("InfiniteAmmoOn"), TEXT("pw.Player.MoveSpeed 900"), TEXT("sg.ShadowQuality 2"), TEXT("Echo hello"), TEXT("SetSky Dusk")};
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Session->IsFavourite(TEXT("setsky dusk")));
		}
		State.counters["favourites"] = static_cast<double>(Session->Favourites.Num());
	}
	BENCHMARK(BM_IsFavourite)->Unit(benchmark::kMicrosecond);
}
