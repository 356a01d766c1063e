#include "CoreGlobals.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace
{
	// Holds the thread that logs inside Serialize until released.
	class FBlockingDevice : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Entered.set_value();
			Release.get_future().wait();
			bLeft = true;
		}
		bool CanBeUsedOnAnyThread() const override { return true; }
		bool CanBeUsedOnMultipleThreads() const override { return true; }

		std::promise<void> Entered;
		std::promise<void> Release;
		std::atomic<bool> bLeft{false};
	};
}

// A device is removed and then destroyed by its owner; a line still being written into it on another
// thread must have left it by then.
TEST(LogRedirectorThreads, RemovingADeviceWaitsForTheCallsOfOtherThreads)
{
	FBlockingDevice Device;
	std::future<void> Entered = Device.Entered.get_future();
	GLog->AddOutputDevice(&Device);
	std::thread Logger([] { GLog->Log(TEXT("slow line")); });
	Entered.wait();

	std::atomic<bool> bRemoved{false};
	bool bLeftWhenRemoved = false;
	std::thread Remover([&]
		{
			GLog->RemoveOutputDevice(&Device);
			bLeftWhenRemoved = Device.bLeft;
			bRemoved = true;
		});
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	EXPECT_FALSE(bRemoved) << "removal returned while the device was still in use";
	Device.Release.set_value();
	Remover.join();
	Logger.join();

	EXPECT_TRUE(bLeftWhenRemoved);
	EXPECT_FALSE(GLog->IsRedirectingTo(&Device));
}
