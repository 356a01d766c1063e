/*
 * Delivers log messages to the registered output devices and holds the process-wide run flags and
 * game thread id. A message enters through QelLog::Log, passes to GLog's Serialize and reaches
 * each device through ForEachDevice, which Flush uses too. DevicesMutex guards both the device
 * list and the record of calls in progress, but it is released while a device runs, so a device
 * may add or remove devices from inside a call. RemoveOutputDevice relies on that record to learn
 * when other threads have left the device.
 */
#include "CoreGlobals.h"
#include "Logging/LogMacros.h"

#include "Containers/StringConv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

DEFINE_LOG_CATEGORY(LogTemp)
DEFINE_LOG_CATEGORY(LogCore)
DEFINE_LOG_CATEGORY(LogConsoleManager)
DEFINE_LOG_CATEGORY(LogInit)
DEFINE_LOG_CATEGORY(LogExec)

FOutputDeviceRedirector* GLog = FOutputDeviceRedirector::Get();
bool GIsEditor = false;
bool GIsRunning = true;
uint64 GFrameCounter = 0;

namespace
{
	// A function-local static, so the id exists on first use, whichever static initialiser asks
	// for it first.
	std::thread::id& GameThreadId()
	{
		static std::thread::id Id = std::this_thread::get_id();
		return Id;
	}
	// Captures the main thread at static initialisation.
	const std::thread::id GInitialThread = GameThreadId();

	bool GRunningCommandlet = false;
	bool GRunningCookCommandlet = false;
	bool GRunningDedicatedServer = false;
}

bool IsInGameThread()
{
	return std::this_thread::get_id() == GameThreadId();
}

void SetGameThreadToCurrent()
{
	GameThreadId() = std::this_thread::get_id();
}

bool IsRunningCommandlet()
{
	return GRunningCommandlet;
}

bool IsRunningCookCommandlet()
{
	// The cook flag counts only together with the commandlet flag: SetRunningCommandlet(false,
	// true) still gives false here.
	return GRunningCommandlet && GRunningCookCommandlet;
}

bool IsRunningDedicatedServer()
{
	return GRunningDedicatedServer;
}

namespace QelRuntime
{
	void SetRunningCommandlet(bool bCommandlet, bool bCook)
	{
		GRunningCommandlet = bCommandlet;
		GRunningCookCommandlet = bCook;
	}

	void SetRunningDedicatedServer(bool bDedicatedServer)
	{
		GRunningDedicatedServer = bDedicatedServer;
	}
}

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	// The mask drops any bits outside the level, so a level combined with other flags still finds
	// its name.
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
	case ELogVerbosity::NoLogging: return TEXT("NoLogging");
	case ELogVerbosity::Fatal: return TEXT("Fatal");
	case ELogVerbosity::Error: return TEXT("Error");
	case ELogVerbosity::Warning: return TEXT("Warning");
	case ELogVerbosity::Display: return TEXT("Display");
	case ELogVerbosity::Log: return TEXT("Log");
	case ELogVerbosity::Verbose: return TEXT("Verbose");
	case ELogVerbosity::VeryVerbose: return TEXT("VeryVerbose");
	default: return TEXT("Unknown");
	}
}

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Built on first use, so static initialisers that run before GLog is set can still call Get().
	static FOutputDeviceRedirector Instance;
	return &Instance;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
	if (!Device)
	{
		return;
	}
	std::lock_guard Lock(DevicesMutex);
	if (std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
	{
		Devices.push_back(Device);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
	std::unique_lock Lock(DevicesMutex);
	// Erasing comes before waiting: ForEachDevice looks the device up under this same mutex before
	// each call, so no new call can start and the wait only has to drain those already recorded.
	std::erase(Devices, Device);
	// The caller may destroy the device next: wait out the calls other threads are making into it.
	const std::thread::id Self = std::this_thread::get_id();
	// The wait releases DevicesMutex while it sleeps, which lets delivering threads take their
	// records out. Calls made by this thread are left out, because a device that removes itself
	// from inside its own Serialize would otherwise wait for itself forever.
	CallFinished.wait(Lock, [this, Device, Self]
		{
			return std::none_of(Calls.begin(), Calls.end(), [Device, Self](const FCall& Call) { return Call.Device == Device && Call.Thread != Self; });
		});
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* Device) const
{
	std::lock_guard Lock(DevicesMutex);
	return std::find(Devices.begin(), Devices.end(), Device) != Devices.end();
}

template <typename DeliverType>
void FOutputDeviceRedirector::ForEachDevice(DeliverType Deliver)
{
	// The pass walks a copy, since a device may change Devices during its call and invalidate the
	// iteration. A device added during the pass is first called in the next one.
	std::vector<FOutputDevice*> Snapshot;
	{
		std::lock_guard Lock(DevicesMutex);
		Snapshot = Devices;
	}
	const std::thread::id Self = std::this_thread::get_id();
	for (FOutputDevice* Device : Snapshot)
	{
		{
			std::lock_guard Lock(DevicesMutex);
			// A device removed meanwhile (by an earlier device in this pass, or by another thread) is not called.
			if (std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
			{
				continue;
			}
			// Recorded under the same lock as the lookup above. With a gap between the two,
			// RemoveOutputDevice could find no call, return, and let the device be destroyed just
			// before Deliver uses it.
			Calls.push_back(FCall{Device, Self});
		}
		Deliver(*Device);
		{
			std::lock_guard Lock(DevicesMutex);
			// Nested logging can leave several equal records for one device and thread. Exactly
			// one is erased per finished call, so the outer calls stay counted.
			const auto Call = std::find_if(Calls.begin(), Calls.end(), [Device, Self](const FCall& Each) { return Each.Device == Device && Each.Thread == Self; });
			check(Call != Calls.end());
			Calls.erase(Call);
		}
		CallFinished.notify_all();
	}
}

void FOutputDeviceRedirector::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
	ForEachDevice([this, Text, Verbosity, &Category](FOutputDevice& Device)
		{
			if (Device.CanBeUsedOnAnyThread() && Device.CanBeUsedOnMultipleThreads())
			{
				Device.Serialize(Text, Verbosity, Category);
			}
			else
			{
				// One mutex is shared by all devices that lack either capability, so at most one
				// thread at a time is serializing into that whole group.
				std::lock_guard Lock(SerializeMutex);
				Device.Serialize(Text, Verbosity, Category);
			}
		});
}

void FOutputDeviceRedirector::Flush()
{
	ForEachDevice([](FOutputDevice& Device) { Device.Flush(); });
}

void FOutputDeviceStdOutput::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const std::string Line = FString(Text).ToUtf8();
	const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
	// A category named Net prints "Net: text" at Log level and "Net: Warning: text" at Warning;
	// with no category the text stands alone.
	if (Category.IsNone())
	{
		std::printf("%s\n", Line.c_str());
	}
	else if (Level == ELogVerbosity::Log)
	{
		std::printf("%s: %s\n", Category.ToString().ToUtf8().c_str(), Line.c_str());
	}
	else
	{
		std::printf("%s: %s: %s\n", Category.ToString().ToUtf8().c_str(), FString(ToString(Level)).ToUtf8().c_str(), Line.c_str());
	}
	// Flushed line by line because abort, which ends a fatal message, need not write out buffered
	// output.
	std::fflush(stdout);
}

namespace QelLog
{
	void Log(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message)
	{
		GLog->Serialize(*Message, Verbosity, Category.GetCategoryName());
		// The devices have received the message by now; the stderr copy shows it even when none is
		// registered. Abort runs no destructors or exit handlers.
		if ((Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)
		{
			std::fprintf(stderr, "Fatal error: %s\n", Message.ToUtf8().c_str());
			std::abort();
		}
	}
}
