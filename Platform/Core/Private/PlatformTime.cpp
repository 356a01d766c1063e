/*
 * Serves time from the steady clock, or from a settable manual clock while one is installed. Time
 * reads check the installed flag first; the manual seconds and a UTC base sit beside it in shared
 * atomics. Manual UTC is derived as the base date plus the seconds passed since that base was set.
 * Installing must come before setting or advancing, which check for it.
 */
#include "HAL/PlatformTime.h"

#include "ManualClock.h"

#include "Misc/AssertionMacros.h"
#include "Misc/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace
{
	// Atomics so that worker threads may read the clock while the test thread moves it.
	std::atomic<bool> GManualInstalled{false};
	std::atomic<double> GManualSeconds{0.0};
	std::atomic<int64> GUtcBaseTicks{0};
	std::atomic<double> GUtcBaseSeconds{0.0};

	double RealSeconds()
	{
		const auto Since = std::chrono::steady_clock::now().time_since_epoch();
		return std::chrono::duration<double>(Since).count();
	}
}

double FPlatformTime::Seconds()
{
	if (GManualInstalled.load(std::memory_order_acquire))
	{
		return GManualSeconds.load(std::memory_order_acquire);
	}
	return RealSeconds();
}

uint64 FPlatformTime::Cycles64()
{
	if (GManualInstalled.load(std::memory_order_acquire))
	{
		const double Manual = GManualSeconds.load(std::memory_order_acquire);
		// One cycle is one nanosecond on both paths, so a manual 1.5 s reads as 1500000000.
		// Negative manual times are clamped to 0 because the result is unsigned.
		return Manual <= 0.0 ? 0 : static_cast<uint64>(std::llround(Manual * 1e9));
	}
	const auto Since = std::chrono::steady_clock::now().time_since_epoch();
	return static_cast<uint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(Since).count());
}

namespace QelTime
{
	FDateTime DefaultUtcBase()
	{
		return FDateTime(2024, 1, 1);
	}

	void InstallManualClock(double StartSeconds)
	{
		check(std::isfinite(StartSeconds));
		GManualSeconds.store(StartSeconds, std::memory_order_release);
		GUtcBaseTicks.store(DefaultUtcBase().GetTicks(), std::memory_order_release);
		GUtcBaseSeconds.store(StartSeconds, std::memory_order_release);
		// Stored last, with release, so that a thread which acquires true also sees the start time
		// and UTC base written above.
		GManualInstalled.store(true, std::memory_order_release);
	}

	void UninstallManualClock()
	{
		GManualInstalled.store(false, std::memory_order_release);
	}

	bool IsManualClockInstalled()
	{
		return GManualInstalled.load(std::memory_order_acquire);
	}

	void SetManualSeconds(double Seconds)
	{
		check(IsManualClockInstalled());
		// Time may stand still here but not go back, as callers expect of a steady clock.
		check(std::isfinite(Seconds) && Seconds >= GManualSeconds.load(std::memory_order_acquire));
		GManualSeconds.store(Seconds, std::memory_order_release);
	}

	void AdvanceManualSeconds(double DeltaSeconds)
	{
		check(IsManualClockInstalled());
		check(std::isfinite(DeltaSeconds) && DeltaSeconds >= 0.0);
		GManualSeconds.store(GManualSeconds.load(std::memory_order_acquire) + DeltaSeconds, std::memory_order_release);
	}

	void SetManualUtcNow(const FDateTime& UtcNow)
	{
		check(IsManualClockInstalled());
		GUtcBaseTicks.store(UtcNow.GetTicks(), std::memory_order_release);
		// Ties the new date to the current manual second, so UTC jumps while Seconds() stays
		// unchanged.
		GUtcBaseSeconds.store(GManualSeconds.load(std::memory_order_acquire), std::memory_order_release);
	}

	bool Private::ReadManualUtcNow(FDateTime& Out)
	{
		if (!IsManualClockInstalled())
		{
			return false;
		}
		// With a start at 10 s and an advance of 5 s, Elapsed is 5 and the result is the base date
		// plus five seconds.
		const double Elapsed = GManualSeconds.load(std::memory_order_acquire) - GUtcBaseSeconds.load(std::memory_order_acquire);
		Out = FDateTime(GUtcBaseTicks.load(std::memory_order_acquire)) + FTimespan::FromSeconds(Elapsed);
		return true;
	}

	FManualClockScope::FManualClockScope(double StartSeconds)
		: bWasInstalled(IsManualClockInstalled())
		, PreviousSeconds(GManualSeconds.load())
		, PreviousBaseTicks(GUtcBaseTicks.load())
		, PreviousBaseSeconds(GUtcBaseSeconds.load())
	{
		InstallManualClock(StartSeconds);
	}

	FManualClockScope::~FManualClockScope()
	{
		if (!bWasInstalled)
		{
			UninstallManualClock();
			return;
		}
		// Written directly, since the outer scope's time may be earlier than the current one and
		// SetManualSeconds would reject it.
		GManualSeconds.store(PreviousSeconds, std::memory_order_release);
		GUtcBaseTicks.store(PreviousBaseTicks, std::memory_order_release);
		GUtcBaseSeconds.store(PreviousBaseSeconds, std::memory_order_release);
	}
}
