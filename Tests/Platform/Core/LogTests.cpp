/*
 * Tests how log lines travel from UE_LOG or GLog to the registered output devices. A recording
 * device registers on construction, stores each line with its category, verbosity and thread, and
 * can run a callback in the middle of delivery. With it the tests check text, filtering by
 * verbosity, delivery on the calling thread, and changes to the device list or nested logging
 * while a line is on its way. LogTemp and GLog are shared by the whole program, so a test that
 * changes the verbosity has to restore it.
 */
#include "CoreGlobals.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
	struct FLine
	{
		std::string Text;
		ELogVerbosity::Type Verbosity;
		std::string Category;
		std::thread::id Thread;
		// Thread is left out, so expected lines can be written with an empty id and the thread
		// checked separately.
		bool operator==(const FLine& Other) const { return Text == Other.Text && Verbosity == Other.Verbosity && Category == Other.Category; }
	};

	std::ostream& operator<<(std::ostream& Out, const FLine& Line)
	{
		return Out << Line.Category << "/" << static_cast<int>(Line.Verbosity) << "/" << Line.Text;
	}

	// Registers itself with GLog for its lifetime and records what it receives.
	class FRecordingDevice : public FOutputDevice
	{
	public:
		// GLog is given the address of this object, so a device must stay where it was built; Late
		// is therefore held by pointer.
		FRecordingDevice() { GLog->AddOutputDevice(this); }
		~FRecordingDevice() override { GLog->RemoveOutputDevice(this); }

		void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Lines.push_back({FString(Text).ToUtf8(), Verbosity, Category.IsNone() ? std::string() : Category.ToString().ToUtf8(), std::this_thread::get_id()});
			if (OnLine)
			{
				// The line is stored before the callback runs. A callback that logs may make Lines
				// grow, after which its reference to the line must not be used.
				OnLine(Lines.back());
			}
		}

		std::vector<FLine> Lines;
		std::function<void(const FLine&)> OnLine;
	};

	int32 Evaluated = 0;
	int32 CountEvaluation() { return ++Evaluated; }
}

TEST(LogRedirector, DeliversTheBareTextAndCategoryBeforeUeLogReturns)
{
	FRecordingDevice Device;
	UE_LOG(LogTemp, Warning, TEXT("Console declaration: %s (%d)"), TEXT("bad name"), 3);
	// The argument contains %d itself, so the finished text must not be formatted a second time.
	UE_LOG(LogTemp, Display, TEXT("%s"), TEXT("100% literal %d"));
	GLog->Log(TEXT("uncategorised"));
	GLog->Log(FName(TEXT("LogCustom")), ELogVerbosity::Error, FString(TEXT("custom")));
	ASSERT_EQ(Device.Lines.size(), 4u);
	EXPECT_EQ(Device.Lines[0], (FLine{"Console declaration: bad name (3)", ELogVerbosity::Warning, "LogTemp", {}}));
	EXPECT_EQ(Device.Lines[1], (FLine{"100% literal %d", ELogVerbosity::Display, "LogTemp", {}}));
	EXPECT_EQ(Device.Lines[2], (FLine{"uncategorised", ELogVerbosity::Log, "", {}}));
	EXPECT_EQ(Device.Lines[3], (FLine{"custom", ELogVerbosity::Error, "LogCustom", {}}));
	for (const FLine& Line : Device.Lines)
	{
		EXPECT_EQ(Line.Thread, std::this_thread::get_id());
	}

	std::thread Worker([] { UE_LOG(LogTemp, Log, TEXT("from a worker")); });
	// Joining comes first because Lines has no lock, and the worker must be done before this
	// thread reads it.
	Worker.join();
	ASSERT_EQ(Device.Lines.size(), 5u);
	EXPECT_EQ(Device.Lines[4].Text, "from a worker");
	EXPECT_NE(Device.Lines[4].Thread, std::this_thread::get_id());
}

TEST(LogRedirector, SuppressedLinesAreNeitherFormattedNorDelivered)
{
	FRecordingDevice Device;
	Evaluated = 0;
	// Verbose is more detailed than the default level, Log, so the line is dropped before its
	// arguments are evaluated and the counter stays at 0.
	UE_LOG(LogTemp, Verbose, TEXT("%d"), CountEvaluation());
	EXPECT_EQ(Evaluated, 0);
	EXPECT_TRUE(Device.Lines.empty());

	LogTemp.SetVerbosity(ELogVerbosity::VeryVerbose);
	UE_LOG(LogTemp, Verbose, TEXT("%d"), CountEvaluation());
	LogTemp.SetVerbosity(ELogVerbosity::Error);
	UE_LOG(LogTemp, Warning, TEXT("hidden"));
	UE_LOG(LogTemp, Error, TEXT("shown"));
	LogTemp.ResetToDefault();
	ASSERT_EQ(Device.Lines.size(), 2u);
	EXPECT_EQ(Device.Lines[0].Text, "1");
	EXPECT_EQ(Device.Lines[1].Text, "shown");
	EXPECT_EQ(LogTemp.GetVerbosity(), ELogVerbosity::Log);
}

TEST(LogRedirector, DevicesMayBeAddedAndRemovedWhileALineIsDelivered)
{
	FRecordingDevice First;
	FRecordingDevice Second;
	FRecordingDevice Third;
	std::unique_ptr<FRecordingDevice> Late;
	// Late is registered while "add" is being delivered and must not receive that line. On
	// "remove", First drops Second before its turn and then itself, so Second has seen only "add",
	// First has seen both, and Third goes on to receive all three. The destructors of First and
	// Second later remove them once more.
	First.OnLine = [&](const FLine& Line)
	{
		if (Line.Text == "remove")
		{
			GLog->RemoveOutputDevice(&Second);
			GLog->RemoveOutputDevice(&First);
		}
		if (Line.Text == "add")
		{
			Late = std::make_unique<FRecordingDevice>();
		}
	};

	GLog->Log(TEXT("add"));
	EXPECT_TRUE(Late->Lines.empty());
	GLog->Log(TEXT("remove"));
	GLog->Log(TEXT("after"));
	EXPECT_EQ(First.Lines.size(), 2u);
	EXPECT_EQ(Second.Lines.size(), 1u);
	EXPECT_EQ(Third.Lines.size(), 3u);
	EXPECT_EQ(Late->Lines.size(), 2u);
	EXPECT_FALSE(GLog->IsRedirectingTo(&First));
	EXPECT_TRUE(GLog->IsRedirectingTo(&Third));
}

TEST(LogRedirector, ADeviceMayLogWhileItIsCalled)
{
	FRecordingDevice Echo;
	FRecordingDevice Watcher;
	Echo.OnLine = [](const FLine& Line)
	{
		if (Line.Text == "outer")
		{
			UE_LOG(LogTemp, Log, TEXT("inner"));
		}
	};
	GLog->Log(TEXT("outer"));
	ASSERT_EQ(Watcher.Lines.size(), 2u);
	EXPECT_EQ(Echo.Lines.size(), 2u);
	// Echo comes first and logs "inner" before Watcher has been given "outer", so the nested line
	// reaches Watcher first.
	EXPECT_EQ(Watcher.Lines[0].Text + Watcher.Lines[1].Text, "innerouter");
}

TEST(LogRedirector, AStringDeviceCollectsTheBareText)
{
	FStringOutputDevice Collected;
	Collected.Log(TEXT("one"));
	Collected.Logf(TEXT(" %d"), 2);
	// The cast selects the FString side of the device, where the text collects.
	EXPECT_EQ(static_cast<const FString&>(Collected).ToUtf8(), "one 2");
	FStringOutputDevice Lines(true);
	Lines.Log(TEXT("a"));
	Lines.Log(TEXT("b"));
	EXPECT_EQ(static_cast<const FString&>(Lines).ToUtf8(), "a\nb\n");
}
