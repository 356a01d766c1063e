// Phase timing of one definition rebuild, switched on by pw.Debug.Console.ProfileValidation. A stack object
// of the rebuild; while it is the thread's current timing object, Phase marks add the performance-counter
// ticks since the last mark to the phase being counted. With no current object a mark costs one
// thread-local read. Game thread only.
#pragma once

#include "CoreMinimal.h"

struct FQel_ConsoleValidationTiming
{
	static constexpr uint8 Reset = 0;
	static constexpr uint8 Classes = 1;
	static constexpr uint8 Providers = 2;
	static constexpr uint8 Declarations = 3;
	static constexpr uint8 States = 4;
	static constexpr uint8 Arguments = 5;
	static constexpr uint8 Names = 6;
	static constexpr uint8 Registration = 7;
	static constexpr uint8 Reporting = 8;
	static constexpr int32 NumPhases = 9;

	// Remembers the thread's current timing object; nothing is counted until Start.
	FQel_ConsoleValidationTiming();
	// Puts the remembered object back when this one is still current, on every way out of the rebuild.
	~FQel_ConsoleValidationTiming();
	FQel_ConsoleValidationTiming(const FQel_ConsoleValidationTiming&) = delete;
	FQel_ConsoleValidationTiming& operator=(const FQel_ConsoleValidationTiming&) = delete;

	// Makes this the thread's current timing object and takes the first mark (phase Reset).
	void Start();
	bool IsCurrent() const;
	// Marks a phase boundary on the thread's current timing object; nothing when there is none.
	static void Phase(uint8 NewPhase);

	FQel_ConsoleValidationTiming* Previous = nullptr;
	uint8 CurrentPhase = Reset;
	TOptional<int64> LastMark;
	int64 Totals[NumPhases] = {};
};
