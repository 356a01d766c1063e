// GLog: passes every line to each registered device synchronously, on the calling thread.
// Devices that are not usable from several threads are called one at a time.
// Adding and removing devices is safe from any thread, also from inside a device's Serialize.
#pragma once

#include "Misc/OutputDevice.h"

#include <mutex>
#include <vector>

class FOutputDeviceRedirector : public FOutputDevice
{
public:
	void AddOutputDevice(FOutputDevice* Device);
	void RemoveOutputDevice(FOutputDevice* Device);
	bool IsRedirectingTo(FOutputDevice* Device) const;

	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }

	static FOutputDeviceRedirector* Get();

private:
	mutable std::mutex DevicesMutex;
	std::recursive_mutex SerializeMutex;
	std::vector<FOutputDevice*> Devices;
};

// Writes each line to standard output as "Category: Verbosity: text" (the demo host's console).
class FOutputDeviceStdOutput : public FOutputDevice
{
public:
	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
	bool CanBeUsedOnAnyThread() const override { return true; }
};
