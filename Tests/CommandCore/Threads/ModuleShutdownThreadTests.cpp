#include "Qel_ConsolePersistence.h"

#include "Host/QelGameHost.h"
#include "Tasks/Pipe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// History writes still queued when the module shuts down finish before it is gone.
TEST(ModuleShutdownThreads, ShutDownWaitsForTheStorageWritesStillQueued)
{
	FQelGameHost Host;
	Host.StartStandalone();
	ASSERT_TRUE(Host.StartModules({FName(TEXT("QelDeveloperConsole"))}));
	// Shared, so that a write outliving a failed test still has its counter.
	const std::shared_ptr<std::atomic<int32>> Finished = std::make_shared<std::atomic<int32>>(0);
	for (int32 Write = 0; Write < 3; ++Write)
	{
		QelConsole::StoragePipe().Launch(TEXT("SlowHistoryWrite"), [Finished]
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(30));
				++*Finished;
			});
	}

	Host.StopModules();

	EXPECT_EQ(Finished->load(), 3);
	EXPECT_FALSE(QelConsole::StoragePipe().HasWork());
}
