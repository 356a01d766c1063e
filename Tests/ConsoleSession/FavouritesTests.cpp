/*
 * Runs the favourites list through toggling, moving, replacing and shutting down, checking the
 * stored lines and the change notifications, and for replacing also the settings file's text. The
 * fixture writes a starting list straight into the settings' default object, which raises no
 * notification, and reads the result back through Get. The tables seed the list and zero the
 * counter before every call, as one fixture serves all rows. The shutdown test does without the
 * fixture and reports from a child process through stderr.
 */
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleFavourites.h"

#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
	using FLines = std::vector<FString>;

	// A settings file of its own, the settings restored afterwards, and a count of the notifications.
	class Favourites : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Config.IsValid());
			Handle = FQel_ConsoleFavourites::OnChanged().AddLambda([this] { ++Notified; });
		}
		// The lambda holds this, so it has to be unbound before the fixture is destroyed; a later
		// broadcast would otherwise write to a dead counter.
		void TearDown() override { FQel_ConsoleFavourites::OnChanged().Remove(Handle); }

		static void Store(const FLines& Lines)
		{
			TArray<FString>& List = GetMutableDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands;
			List.Empty();
			for (const FString& Line : Lines)
			{
				List.Add(Line);
			}
		}
		static FLines Stored()
		{
			const TArray<FString>& List = FQel_ConsoleFavourites::Get();
			return FLines(List.begin(), List.end());
		}
		static std::string FileText() { return FScopedConfigSystem::ReadFile(GEditorPerProjectIni); }

		FScopedConfigSystem Config;
		// Declared after Config and so destroyed before it: the settings are put back while the
		// test's own config system is still in place.
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		FDelegateHandle Handle;
		int32 Notified = 0;
	};

	// Lines compare exactly here: the list keeps letter case and blanks as they were given.
	TEST_F(Favourites, ToggleAddsALineAsGivenAndRemovesEveryEntryEqualToItIgnoringCase)
	{
		struct FCase
		{
			const char* What;
			FLines Before;
			FString Line;
			FLines After;
			// Counts broadcasts, not entries: removing both "God" and "GOD" with one Toggle
			// expects 1.
			int32 Notifications;
		};
		const FCase Cases[] = {
			{"adds to an empty list", {}, TEXT("stat fps"), {TEXT("stat fps")}, 1},
			{"appends", {TEXT("stat fps")}, TEXT("God"), {TEXT("stat fps"), TEXT("God")}, 1},
			{"removes the same line", {TEXT("stat fps"), TEXT("God")}, TEXT("stat fps"), {TEXT("God")}, 1},
			{"removes a line differing in case", {TEXT("stat fps")}, TEXT("STAT FPS"), {}, 1},
			{"removes every equal entry", {TEXT("God"), TEXT("stat fps"), TEXT("GOD")}, TEXT("god"), {TEXT("stat fps")}, 1},
			{"keeps blanks around a line", {}, TEXT("  Fly  "), {TEXT("  Fly  ")}, 1},
			{"removes a line with its blanks", {TEXT("  Fly  ")}, TEXT("  Fly  "), {}, 1},
			{"compares untrimmed", {TEXT("  Fly  ")}, TEXT("Fly"), {TEXT("  Fly  "), TEXT("Fly")}, 1},
			{"ignores a line of blanks", {TEXT("God")}, TEXT(" \t "), {TEXT("God")}, 0},
			{"ignores an empty line", {TEXT("God")}, TEXT(""), {TEXT("God")}, 0},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			Store(Case.Before);
			Notified = 0;
			FQel_ConsoleFavourites::Toggle(Case.Line);
			EXPECT_EQ(Stored(), Case.After);
			EXPECT_EQ(Notified, Case.Notifications);
		}
	}

	TEST_F(Favourites, MoveTakesOneEntryOutAndPutsItAtTheTargetIndex)
	{
		struct FCase
		{
			int32 From;
			// An index into the list as it stands afterwards: moving 0 to 2 in A, B, C gives B, C,
			// A. The valid range ends at 2, so 3 is refused even as a place to append.
			int32 To;
			FLines After;
		};
		const FLines Abc = {TEXT("A"), TEXT("B"), TEXT("C")};
		const FCase Cases[] = {
			{0, 2, {TEXT("B"), TEXT("C"), TEXT("A")}},
			{2, 0, {TEXT("C"), TEXT("A"), TEXT("B")}},
			{0, 1, {TEXT("B"), TEXT("A"), TEXT("C")}},
			{1, 1, Abc},
			{-1, 0, Abc},
			{0, 3, Abc},
			{3, 0, Abc},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << Case.From << " to " << Case.To);
			Store(Abc);
			Notified = 0;
			FQel_ConsoleFavourites::Move(Case.From, Case.To);
			EXPECT_EQ(Stored(), Case.After);
			EXPECT_EQ(Notified, Case.After == Abc ? 0 : 1);
		}
	}

	TEST_F(Favourites, ReplaceWritesTheFileAndNotifiesUnlessOnlyLetterCaseDiffers)
	{
		Store({TEXT("stat fps"), TEXT("God")});
		FQel_ConsoleFavourites::Replace({TEXT("STAT FPS"), TEXT("god")});
		EXPECT_EQ(Stored(), FLines({TEXT("stat fps"), TEXT("God")}));
		EXPECT_EQ(Notified, 0);
		// Store changes memory alone, so a missing key shows that Replace wrote nothing.
		EXPECT_EQ(FileText().find("FavouriteCommands"), std::string::npos);

		FQel_ConsoleFavourites::Replace({TEXT("God"), TEXT("Ghost")});
		EXPECT_EQ(Stored(), FLines({TEXT("God"), TEXT("Ghost")}));
		EXPECT_EQ(Notified, 1);
		const std::string Text = FileText();
		EXPECT_NE(Text.find("+FavouriteCommands=God\n+FavouriteCommands=Ghost\n"), std::string::npos) << Text;

		FQel_ConsoleFavourites::Replace({});
		EXPECT_TRUE(Stored().empty());
		// The counter runs on from the replacement above, so emptying the list adds one
		// notification of its own.
		EXPECT_EQ(Notified, 2);
	}

	// Listeners run most recently bound first; one that goes mid-broadcast does not stop the others.
	TEST_F(Favourites, ListenersRunNewestFirst)
	{
		std::vector<int> Order;
		FDelegateHandle First = FQel_ConsoleFavourites::OnChanged().AddLambda([&Order] { Order.push_back(1); });
		// Bound after First, this listener runs before it and unbinds it in the first broadcast,
		// so 1 never reaches Order. The fixture's listener is the oldest and still counts both
		// broadcasts.
		FDelegateHandle Second = FQel_ConsoleFavourites::OnChanged().AddLambda([&Order, &First]
			{
				Order.push_back(2);
				FQel_ConsoleFavourites::OnChanged().Remove(First);
			});
		FQel_ConsoleFavourites::Toggle(TEXT("God"));
		FQel_ConsoleFavourites::Toggle(TEXT("God"));
		// The lambda refers to locals of this test, so it must be unbound before they go out of
		// scope.
		FQel_ConsoleFavourites::OnChanged().Remove(Second);
		EXPECT_EQ(Order, std::vector<int>({2, 2}));
		EXPECT_EQ(Notified, 2);
	}

	// Shutting down is for the rest of the process, so it runs in a child of its own.
	TEST(FavouritesShutDown, NothingChangesTheListOrNotifiesAfterShutDown)
	{
		// This style runs the test binary afresh for the child instead of carrying on from a bare
		// fork.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		auto Run = []
		{
			FScopedConfigSystem Config;
			int32 Notified = 0;
			FQel_ConsoleFavourites::OnChanged().AddLambda([&Notified] { ++Notified; });
			GetMutableDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands = {TEXT("A"), TEXT("B")};
			FQel_ConsoleFavourites::Shutdown();
			FQel_ConsoleFavourites::Shutdown();
			FQel_ConsoleFavourites::Toggle(TEXT("C"));
			FQel_ConsoleFavourites::Toggle(TEXT("A"));
			FQel_ConsoleFavourites::Move(0, 1);
			FQel_ConsoleFavourites::Replace({TEXT("D")});
			FQel_ConsoleFavourites::Publish();
			const TArray<FString>& List = FQel_ConsoleFavourites::Get();
			std::fprintf(stderr, "list=%s notified=%d bound=%d\n", FString::Join(List, TEXT(",")).ToUtf8().c_str(), Notified,
				FQel_ConsoleFavourites::OnChanged().IsBound() ? 1 : 0);
			std::fflush(stderr);
			// _Exit runs no destructors or exit handlers, hence the explicit flush before it.
			std::_Exit(0);
		};
		EXPECT_EXIT(Run(), ::testing::ExitedWithCode(0), "list=A,B notified=0 bound=0\n");
	}
}
