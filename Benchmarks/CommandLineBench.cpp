// Tokenize and Quote over command lines of the shape people type: engine console names with values,
// switches and quoted arguments, some of them Chinese help texts.
#include "Qel_ConsoleCommandLine.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{
	struct FCorpus
	{
		TArray<FString> Lines;
		TArray<FString> Arguments;
	};

	// The lines are built once, on the first call, and both benchmarks share them, so reading the
	// file stays outside the timed loops.
	const FCorpus& Corpus()
	{
		static const FCorpus Instance = []
		{
			FCorpus Built;
			std::ifstream File(QEL_DATA_DIR "/engine-console-objects.tsv", std::ios::binary);
			std::string Row;
			// The first row is the table's header and is dropped.
			std::getline(File, Row);
			int32 Index = 0;
			while (std::getline(File, Row) && Built.Lines.Num() < 400)
			{
				TArray<FString> Fields;
				FString::FromUtf8(Row).ParseIntoArray(Fields, TEXT("\t"), false);
				// The short-circuit means Index counts rows with at least four fields, not every
				// row read. Of those, numbers 0, 17, 34 and so on are kept, which spreads the
				// sample over the table.
				if (Fields.Num() < 4 || (Index++ % 17) != 0)
				{
					continue;
				}
				const FString& Name = Fields[1];
				const FString Help = Fields[3].Left(60);
				FString Line;
				// The number of lines already built picks the shape, so the four shapes take
				// turns: the fifth line has case 0 again.
				switch (Built.Lines.Num() % 4)
				{
				case 0: Line = Name + TEXT(" ") + (Fields[2].IsEmpty() ? FString(TEXT("1")) : Fields[2]); break;
				case 1: Line = Name + TEXT(" ") + QelConsole::Quote(Help); break;
				case 2: Line = TEXT("ServerExec ") + Name + TEXT(" -server \"C:\\Saved Games\\slot 1\" 0.25"); break;
				default: Line = TEXT("  ") + Name + TEXT("   =\"") + Help.Replace(TEXT("\""), TEXT("\\\"")) + TEXT("\"  3 "); break;
				}
				Built.Lines.Add(Line);
				Built.Arguments.Add(Help);
				Built.Arguments.Add(Name);
			}
			return Built;
		}();
		return Instance;
	}

	void BM_TokenizeCommandLines(benchmark::State& State)
	{
		const FCorpus& Data = Corpus();
		int64 Units = 0;
		for (auto _ : State)
		{
			for (const FString& Line : Data.Lines)
			{
				benchmark::DoNotOptimize(QelConsole::Tokenize(Line));
				// Summed over every iteration, because the rate counter divides the total by the
				// elapsed time.
				Units += Line.Len();
			}
		}
		State.SetItemsProcessed(State.iterations() * Data.Lines.Num());
		State.counters["units"] = benchmark::Counter(static_cast<double>(Units), benchmark::Counter::kIsRate);
	}
	BENCHMARK(BM_TokenizeCommandLines);

	void BM_QuoteArguments(benchmark::State& State)
	{
		const FCorpus& Data = Corpus();
		for (auto _ : State)
		{
			for (const FString& Argument : Data.Arguments)
			{
				benchmark::DoNotOptimize(QelConsole::Quote(Argument));
			}
		}
		// Items are arguments, and each corpus line supplies two: its help text and its name.
		State.SetItemsProcessed(State.iterations() * Data.Arguments.Num());
	}
	BENCHMARK(BM_QuoteArguments);
}
