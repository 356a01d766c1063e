/*
 * Pauses or yields the calling thread through the standard library; a zero, negative or NaN
 * duration only yields.
 */
#include "HAL/PlatformProcess.h"

#include <chrono>
#include <thread>

void FPlatformProcess::Sleep(float Seconds)
{
	if (!(Seconds > 0.0f))
	{
		std::this_thread::yield();
		return;
	}
	std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(Seconds)));
}

void FPlatformProcess::YieldThread()
{
	std::this_thread::yield();
}
