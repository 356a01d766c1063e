// A full pass of the state summary at the size a real game has, frame by frame as the open console runs it
// on the remote client: the client's own pass and the server's pass for the same request, side by side. The
// frames are 60 Hz on a manual clock, so that the client's request interval and the server's gate count in
// frames while each call does all its budgeted reads; "frames" is how long a player waits for the rows.
#include "ConsoleSubsystemTestAccess.h"
#include "ConsoleTransportTestAccess.h"
#include "RealScaleGame.h"

#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Host/QelGameHost.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleStateSampler.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleTransport.h"

#include <benchmark/benchmark.h>

namespace
{
	using Access = FQel_ConsoleSubsystemTestAccess;
	constexpr float FrameSeconds = 1.0f / 60.0f;

	bool IsWhole(const FQel_ConsoleStateSampler* Sampler)
	{
		return Sampler && Sampler->Mask.IsSet() && !Sampler->bBuilding && Sampler->PendingReads == 0;
	}

	// Arg 0: the client's own pass; arg 1: the server's pass for the client's request.
	void BM_StateSummaryFullPass(benchmark::State& State)
	{
		FRealScaleGame Game;
		APlayerController* Player = Game.IsStarted() ? Game.GetPlayer() : nullptr;
		UQel_ConsoleSubsystem* Session = Player && QelConsole::CurrentRegistry() ? UQel_ConsoleSubsystem::ForPlayer(Player) : nullptr;
		FQelHostedGame* Client = Game.IsStarted() ? Game.GetGame().GetClient() : nullptr;
		const UQel_ConsoleTransport* OnServer = Client ? UQel_ConsoleTransport::ForPlayer(Client->GetControllerOnServer()) : nullptr;
		if (!Session || !OnServer)
		{
			State.SkipWithError(("the sample game did not start: " + Game.GetError().ToUtf8()).c_str());
			return;
		}
		const bool bServer = State.range(0) != 0;
		QelTime::FManualClockScope Clock(1000.0);
		Access::MarkOpen(*Session);
		int32 Frames = 0;
		int64 Passes = 0;
		int64 TotalFrames = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Access::StopStateSummary(*Session);
			// Past the server's gate for the previous pass's last request.
			Clock.Advance(1.0);
			State.ResumeTiming();
			Frames = 0;
			do
			{
				Session->UpdateStateSummary();
				Game.GetGame().Step(FrameSeconds);
				Clock.Advance(FrameSeconds);
				++Frames;
			} while (!IsWhole(bServer ? FQel_ConsoleTransportTestAccess::StateSampler(*OnServer) : Access::StateSampler(*Session).Get()) && Frames < 100000);
			++Passes;
			TotalFrames += Frames;
		}
		const FQel_ConsoleStateSampler* Sampler = bServer ? FQel_ConsoleTransportTestAccess::StateSampler(*OnServer) : Access::StateSampler(*Session).Get();
		State.counters["frames"] = Passes > 0 ? static_cast<double>(TotalFrames) / static_cast<double>(Passes) : 0.0;
		State.counters["reads"] = Sampler ? static_cast<double>(Sampler->Reads.Num()) : 0.0;
		State.counters["rows"] = Sampler ? static_cast<double>(Sampler->Current.Num()) : 0.0;
		Access::StopStateSummary(*Session);
	}
	BENCHMARK(BM_StateSummaryFullPass)->ArgName("server")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}
