// The calling thread's scheduling. Sleep is real time, whatever clock FPlatformTime reads.
#pragma once

struct FPlatformProcess
{
	// Sleeps at least this many seconds; 0 or less only yields.
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds) { Sleep(Seconds); }
	static void YieldThread();
};
