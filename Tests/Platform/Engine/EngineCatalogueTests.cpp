/*
 * Checks two lists of names that are shared by the whole process and not owned by a game: show
 * flags and stat groups. The tests put a short list in place of the built-in names, read it back
 * by iteration, lookup or display name, and reset it so that later tests find the built-in names
 * again.
 */
#include "EngineTestTypes.h"

#include "ShowFlags.h"
#include "Stats/Stats2.h"

#include <gtest/gtest.h>

namespace
{
	struct FShowFlagSink
	{
		TArray<FString> Names;
		int32 StopAfter = INDEX_NONE;

		// The return value tells the iteration whether to go on. With StopAfter at 2, the first
		// call compares 1 < 2 and continues, the second compares 2 < 2 and stops; INDEX_NONE means
		// no limit.
		bool HandleShowFlag(uint32 InIndex, const FString& InName)
		{
			Names.Add(InName);
			return StopAfter == INDEX_NONE || Names.Num() < StopAfter;
		}
	};

	class ShowFlagTest : public ::testing::Test
	{
	protected:
		~ShowFlagTest() override { FEngineShowFlags::ResetShowFlagNames(); }
	};

	TEST_F(ShowFlagTest, TheHostsFlagsReplaceTheBuiltInOnesInOrderWithoutRepeats)
	{
		// Five names go in and three stay: "bounds" repeats "Bounds" when case is ignored, and the
		// empty name is dropped. Bounds therefore has index 1, whatever case it is looked up in.
		FEngineShowFlags::SetShowFlagNames({TEXT("StaticMeshes"), TEXT("Bounds"), TEXT("bounds"), TEXT(""), TEXT("AmbientOcclusion")});
		FShowFlagSink Sink;
		FEngineShowFlags::IterateAllFlags(Sink);
		EXPECT_EQ(Sink.Names, TArray<FString>({TEXT("StaticMeshes"), TEXT("Bounds"), TEXT("AmbientOcclusion")}));
		EXPECT_EQ(FEngineShowFlags::FindIndexByName(TEXT("BOUNDS")), 1);
		EXPECT_EQ(FEngineShowFlags::FindIndexByName(TEXT("Fog")), INDEX_NONE);

		FEngineShowFlags::ResetShowFlagNames();
		EXPECT_NE(FEngineShowFlags::FindIndexByName(TEXT("Fog")), INDEX_NONE);
	}

	TEST_F(ShowFlagTest, IterationStopsWhenTheSinkSaysSo)
	{
		FShowFlagSink Sink;
		Sink.StopAfter = 2;
		FEngineShowFlags::IterateAllFlags(Sink);
		EXPECT_EQ(Sink.Names.Num(), 2);

		int32 Calls = 0;
		// The first call already returns false, since 1 < 1 fails, so exactly one call is
		// expected.
		FEngineShowFlags::IterateAllFlags([&Calls](uint32, const FString&) { return ++Calls < 1; });
		EXPECT_EQ(Calls, 1);
	}

	struct FDisplayNameCase
	{
		const TCHAR* Flag;
		const TCHAR* DisplayName;
	};

	TEST_F(ShowFlagTest, ADisplayNameSeparatesTheWordsOfTheFlagsName)
	{
		FEngineShowFlags::SetShowFlagNames({TEXT("PostProcessing"), TEXT("Bounds"), TEXT("HLODColoration"), TEXT("Decals2D")});
		// A space goes before a capital that follows a small letter or a digit, so "Decals2D"
		// becomes "Decals2 D". In "HLODColoration" the capitals stand in one run and nothing is
		// split. The text comes from the registered spelling, not from the one asked for.
		const FDisplayNameCase Cases[] = {
			{TEXT("PostProcessing"), TEXT("Post Processing")},
			{TEXT("postprocessing"), TEXT("Post Processing")},
			{TEXT("Bounds"), TEXT("Bounds")},
			{TEXT("HLODColoration"), TEXT("HLODColoration")},
			{TEXT("Decals2D"), TEXT("Decals2 D")},
		};
		for (const FDisplayNameCase& Case : Cases)
		{
			FText Name;
			ASSERT_TRUE(FEngineShowFlags::FindShowFlagDisplayName(Case.Flag, Name)) << FString(Case.Flag).ToUtf8();
			EXPECT_EQ(Name.ToString(), FString(Case.DisplayName));
		}
		// A failed lookup must leave the caller's text as it was.
		FText Untouched = FText::FromString(TEXT("kept"));
		EXPECT_FALSE(FEngineShowFlags::FindShowFlagDisplayName(TEXT("NotAFlag"), Untouched));
		EXPECT_EQ(Untouched.ToString(), FString(TEXT("kept")));
	}

	TEST(StatGroupTest, StatGroupsKeepTheirOrderAndCanBeReplaced)
	{
		FStatGroupGameThreadNotifier& Notifier = FStatGroupGameThreadNotifier::Get();
		Notifier.SetStatGroupNames({FName(TEXT("STATGROUP_Game")), FName(TEXT("STATGROUP_AI"))});
		// Already in the list, so it keeps its first place; only the Audio group is appended.
		Notifier.NewStatGroup(FName(TEXT("STATGROUP_Game")));
		Notifier.NewStatGroup(FName(TEXT("STATGROUP_Audio")));
		EXPECT_EQ(Notifier.StatGroupNames.Array(), TArray<FName>({FName(TEXT("STATGROUP_Game")), FName(TEXT("STATGROUP_AI")), FName(TEXT("STATGROUP_Audio"))}));

		Notifier.ResetStatGroupNames();
		for (const FName& Group : Notifier.StatGroupNames)
		{
			EXPECT_TRUE(Group.ToString().StartsWith(TEXT("STATGROUP_"), ESearchCase::CaseSensitive));
		}
		// The loop above would also pass on an empty list, so this check gives it its meaning.
		EXPECT_FALSE(Notifier.StatGroupNames.IsEmpty());
	}
}
