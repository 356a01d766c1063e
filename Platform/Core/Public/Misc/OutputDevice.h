// FOutputDevice: where log lines and command output go. Serialize receives the bare message,
// its verbosity and its category (NAME_None for plain Log calls).
#pragma once

#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#define LINE_TERMINATOR TEXT("\n")

class FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice() = default;

	virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category, double)
	{
		Serialize(Text, Verbosity, Category);
	}
	virtual void Flush() {}
	virtual void TearDown() {}
	// A device that answers true to both is called synchronously on the logging thread.
	virtual bool CanBeUsedOnAnyThread() const { return false; }
	virtual bool CanBeUsedOnMultipleThreads() const { return false; }

	void Log(const TCHAR* Text) { Serialize(Text, ELogVerbosity::Log, NAME_None); }
	void Log(const FString& Text) { Serialize(*Text, ELogVerbosity::Log, NAME_None); }
	void Log(ELogVerbosity::Type Verbosity, const FString& Text) { Serialize(*Text, Verbosity, NAME_None); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& Text) { Serialize(*Text, Verbosity, Category); }
	template <typename... Types>
	void Logf(const TCHAR* Fmt, Types... Args) { Log(FString::Printf(Fmt, Args...)); }
	template <typename... Types>
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types... Args) { Log(Verbosity, FString::Printf(Fmt, Args...)); }
	template <typename... Types>
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types... Args)
	{
		Log(Category, Verbosity, FString::Printf(Fmt, Args...));
	}
};

// Collects everything written to it; no line terminators unless asked for.
class FStringOutputDevice : public FString, public FOutputDevice
{
public:
	explicit FStringOutputDevice(bool bInAutoEmitLineTerminator = false) : bAutoEmitLineTerminator(bInAutoEmitLineTerminator) {}
	void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override
	{
		FString::operator+=(Text);
		if (bAutoEmitLineTerminator)
		{
			FString::operator+=(LINE_TERMINATOR);
		}
	}
	void SetAutoEmitLineTerminator(bool bValue) { bAutoEmitLineTerminator = bValue; }

private:
	bool bAutoEmitLineTerminator = false;
};

// Discards everything.
class FOutputDeviceNull : public FOutputDevice
{
public:
	void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
};
