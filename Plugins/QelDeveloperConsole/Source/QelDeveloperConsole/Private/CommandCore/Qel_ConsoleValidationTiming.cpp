/*
 * Keeps one current timer per thread and charges elapsed counter ticks to its phases.
 */
#include "Qel_ConsoleValidationTiming.h"

#include "HAL/PlatformTime.h"

namespace
{
	thread_local FQel_ConsoleValidationTiming* CurrentTiming = nullptr;

	int64 PerformanceCounter()
	{
		return static_cast<int64>(FPlatformTime::Cycles64());
	}
}

FQel_ConsoleValidationTiming::FQel_ConsoleValidationTiming()
	: Previous(CurrentTiming)
{
	check(IsInGameThread());
}

FQel_ConsoleValidationTiming::~FQel_ConsoleValidationTiming()
{
	// False for an object that was never started, which leaves the current timer alone.
	if (CurrentTiming == this)
	{
		CurrentTiming = Previous;
	}
}

void FQel_ConsoleValidationTiming::Start()
{
	CurrentTiming = this;
	LastMark = PerformanceCounter();
}

bool FQel_ConsoleValidationTiming::IsCurrent() const
{
	return CurrentTiming == this;
}

void FQel_ConsoleValidationTiming::Phase(uint8 NewPhase)
{
	FQel_ConsoleValidationTiming* Timing = CurrentTiming;
	if (!Timing)
	{
		return;
	}
	check(Timing->LastMark.IsSet());
	check(NewPhase < NumPhases);
	const int64 Now = PerformanceCounter();
	// Elapsed ticks go to the phase that is ending: marks at 100 and 160 add 60 to the old phase.
	// Time after the last mark is not counted.
	Timing->Totals[Timing->CurrentPhase] += Now - Timing->LastMark.GetValue();
	Timing->CurrentPhase = NewPhase;
	Timing->LastMark = Now;
}
