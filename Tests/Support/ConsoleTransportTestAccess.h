// The server side of a transport's state summary, for tests and benchmarks that follow the server's pass.
// One definition for every binary: add accessors here rather than in a test file.
#pragma once

#include "Qel_ConsoleTransport.h"

struct FQel_ConsoleTransportTestAccess
{
	// The server's pass for the current state request; null when none runs.
	static const FQel_ConsoleStateSampler* StateSampler(const UQel_ConsoleTransport& T) { return T.Sampler.Get(); }
};
