// What was written to the log while a test watched, for the tests that check what is (or is not) reported.
// Header only.
#pragma once

#include "CoreGlobals.h"
#include "Misc/OutputDeviceRedirector.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Collects every line written to GLog while it lives, as "text" (the category and verbosity dropped).
class FWatchedLog final : public FOutputDevice
{
public:
	FWatchedLog() { GLog->AddOutputDevice(this); }
	~FWatchedLog() override { GLog->RemoveOutputDevice(this); }
	FWatchedLog(const FWatchedLog&) = delete;
	FWatchedLog& operator=(const FWatchedLog&) = delete;

	void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override
	{
		std::lock_guard Lock(Mutex);
		Lines.push_back(FString(Text).ToUtf8());
	}
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }

	std::vector<std::string> Take()
	{
		std::lock_guard Lock(Mutex);
		return std::exchange(Lines, {});
	}

private:
	std::mutex Mutex;
	std::vector<std::string> Lines;
};
