// The process clock. Seconds and Cycles64 are monotonic and count from an arbitrary origin; one cycle is
// one nanosecond. There is one clock per process: by default the machine's monotonic clock, and while a
// manual clock is installed (QelTime below) Seconds, Cycles64 and FDateTime::UtcNow all read the manual
// one instead, so that a test states every step of time. Reading is safe from any thread.
#pragma once

#include "CoreTypes.h"

class FDateTime;

struct FPlatformTime
{
	static double Seconds();
	static uint64 Cycles64();
	static uint32 Cycles() { return static_cast<uint32>(Cycles64()); }
	static constexpr double GetSecondsPerCycle64() { return 1e-9; }
	static constexpr double GetSecondsPerCycle() { return 1e-9; }
	static constexpr double ToSeconds64(uint64 Cycles) { return static_cast<double>(Cycles) * GetSecondsPerCycle64(); }
	static constexpr double ToMilliseconds64(uint64 Cycles) { return static_cast<double>(Cycles) * GetSecondsPerCycle64() * 1000.0; }
	static constexpr float ToMilliseconds(uint32 Cycles) { return static_cast<float>(static_cast<double>(Cycles) * GetSecondsPerCycle() * 1000.0); }
};

// The manual clock: a deterministic seam for tests and scripted hosts. Its seconds change only when set
// or advanced, and never go backwards (a backwards step is a programmer error). Its UTC wall clock is a
// base date that moves with its seconds: UtcNow = base + (Seconds - seconds when the base was set).
// Installing starts the seconds at StartSeconds and the wall clock at DefaultUtcBase.
// Install, uninstall and the setters are for the thread that drives the test.
namespace QelTime
{
	// 2024-01-01T00:00:00.000Z.
	FDateTime DefaultUtcBase();

	void InstallManualClock(double StartSeconds = 0.0);
	// Back to the machine's clock; its values are unrelated to the manual clock's.
	void UninstallManualClock();
	bool IsManualClockInstalled();
	void SetManualSeconds(double Seconds);
	void AdvanceManualSeconds(double DeltaSeconds);
	// From now on UtcNow reads this date, moving on as the manual seconds advance.
	void SetManualUtcNow(const FDateTime& UtcNow);

	// Installs a manual clock for its lifetime and puts back whatever clock was there before.
	class FManualClockScope
	{
	public:
		explicit FManualClockScope(double StartSeconds = 0.0);
		~FManualClockScope();
		FManualClockScope(const FManualClockScope&) = delete;
		FManualClockScope& operator=(const FManualClockScope&) = delete;

		void SetSeconds(double Seconds) { SetManualSeconds(Seconds); }
		void Advance(double DeltaSeconds) { AdvanceManualSeconds(DeltaSeconds); }
		void SetUtcNow(const FDateTime& UtcNow) { SetManualUtcNow(UtcNow); }

	private:
		bool bWasInstalled = false;
		double PreviousSeconds = 0.0;
		int64 PreviousBaseTicks = 0;
		double PreviousBaseSeconds = 0.0;
	};
}
