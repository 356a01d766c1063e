// GLog: passes every line to each registered device synchronously, on the calling thread.
// Devices that are not usable from several threads are called one at a time.
// Adding and removing devices is safe from any thread, also from inside a device's Serialize.
// RemoveOutputDevice returns only once no other thread is still inside that device, so the caller may
// destroy it right after; a device removing itself from inside its own Serialize does not wait for itself.
#pragma once

#include "Misc/OutputDevice.h"

#include <condition_variable>
#include <mutex>
#include <thread>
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
	struct FCall
	{
		FOutputDevice* Device = nullptr;
		std::thread::id Thread;
	};

	// Calls Deliver on each registered device, recording the call while it runs.
	template <typename DeliverType>
	void ForEachDevice(DeliverType Deliver);

	mutable std::mutex DevicesMutex;
	std::condition_variable CallFinished;
	std::recursive_mutex SerializeMutex;
	std::vector<FOutputDevice*> Devices;
	// The calls into devices now running, on every thread.
	std::vector<FCall> Calls;
};

// Writes each line to standard output as "Category: Verbosity: text".
class FOutputDeviceStdOutput : public FOutputDevice
{
public:
	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
	bool CanBeUsedOnAnyThread() const override { return true; }
};
