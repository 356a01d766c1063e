#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "CoreTypes.h"
#include "Stats/Stats.h"

#include <gtest/gtest.h>

DECLARE_CYCLE_STAT(TEXT("Resolve"), STAT_QelTestResolve, STATGROUP_Game);

namespace
{
	int32 Scoped(const char* DynamicName)
	{
		// Bare names need no declaration, and a name used only here still counts as used.
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_Resolve);
		TRACE_CPUPROFILER_EVENT_SCOPE_STR(DynamicName);
		SCOPE_CYCLE_COUNTER(STAT_QelTestResolve);
		QUICK_SCOPE_CYCLE_COUNTER(STAT_QelTestQuick);
		return 7;
	}
}

TEST(ProfilerScopes, CompileAwayAroundTheCodeTheyMeasure)
{
	EXPECT_EQ(Scoped("QelConsole_RebuildDefinitions"), 7);
}
