#include "Qel_ConsoleResolve.h"

#include <gtest/gtest.h>

#include <thread>

// A thread deep in nested resolution does not spend the nesting budget of another.
TEST(ResolveDepthThreads, EachThreadCountsItsOwnNesting)
{
	QelConsole::ResolveDepth = QelConsole::MaxResolveDepth;
	int32 OtherThreadDepth = -1;
	std::thread([&OtherThreadDepth] { OtherThreadDepth = QelConsole::ResolveDepth; }).join();
	EXPECT_EQ(OtherThreadDepth, 0);
	EXPECT_EQ(QelConsole::ResolveDepth, QelConsole::MaxResolveDepth);
	QelConsole::ResolveDepth = 0;
}
