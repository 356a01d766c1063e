/*
 * Checks the engine's list of on-screen messages: how keys replace entries, where new ones go, and
 * how removal and time take them out. The fixture's host provides GEngine, and Texts() reads the
 * list in its stored order, so the comparisons cover position as well as content.
 */
#include "EngineTestHost.h"

#include "Engine/Engine.h"

#include <gtest/gtest.h>

namespace
{
	class OnScreenMessageTest : public ::testing::Test
	{
	protected:
		TArray<FString> Texts() const
		{
			TArray<FString> Result;
			for (const FScreenMessageString& Message : GEngine->GetOnScreenDebugMessages())
			{
				Result.Add(Message.ScreenMessage);
			}
			return Result;
		}

		FQelGameHost Host;
	};

	// Uses more than 32 bits, so a key cut to its low half would no longer match.
	constexpr uint64 WideKey = 0x51656C436F6E736CULL;

	TEST_F(OnScreenMessageTest, AMessageUnderAKeyReplacesTheOneBeforeInPlace)
	{
		GEngine->AddOnScreenDebugMessage(WideKey, 5.0f, FColor::Red, TEXT("first"));
		GEngine->AddOnScreenDebugMessage(2, 5.0f, FColor::White, TEXT("other"));
		GEngine->AddOnScreenDebugMessage(WideKey, 9.0f, FColor::Green, TEXT("second"), true, FVector2D(2.0, 2.0));

		// The replacement stays below "other", although it was added last and asked to go on top;
		// only its content changes.
		EXPECT_EQ(Texts(), TArray<FString>({TEXT("other"), TEXT("second")}));
		const FScreenMessageString* Message = GEngine->FindOnScreenDebugMessage(WideKey);
		ASSERT_TRUE(Message);
		EXPECT_EQ(Message->DisplayColor, FColor::Green);
		EXPECT_EQ(Message->TimeToDisplay, 9.0f);
		EXPECT_EQ(Message->TextScale, FVector2D(2.0, 2.0));
		// Keys are 64-bit: one that differs only in its high half is another message.
		EXPECT_EQ(GEngine->FindOnScreenDebugMessage(WideKey & 0xFFFFFFFFULL), nullptr);
	}

	TEST_F(OnScreenMessageTest, NewerMessagesGoOnTopUnlessAskedOtherwise)
	{
		GEngine->AddOnScreenDebugMessage(1, 5.0f, FColor::White, TEXT("one"));
		GEngine->AddOnScreenDebugMessage(2, 5.0f, FColor::White, TEXT("two"));
		// The final false puts the message at the bottom instead of the top.
		GEngine->AddOnScreenDebugMessage(3, 5.0f, FColor::White, TEXT("three"), false);
		EXPECT_EQ(Texts(), TArray<FString>({TEXT("two"), TEXT("one"), TEXT("three")}));
	}

	TEST_F(OnScreenMessageTest, ARemovedMessageIsGoneAndOthersStay)
	{
		GEngine->AddOnScreenDebugMessage(WideKey, 5.0f, FColor::Red, TEXT("failing"));
		GEngine->AddOnScreenDebugMessage(7, 5.0f, FColor::Red, TEXT("stays"));
		GEngine->RemoveOnScreenDebugMessage(WideKey);
		// No message has this key, and removing it must leave the list as it is.
		GEngine->RemoveOnScreenDebugMessage(12345);
		EXPECT_EQ(Texts(), TArray<FString>({TEXT("stays")}));
	}

	TEST_F(OnScreenMessageTest, AMessageLeavesWhenItsTimeRunsOut)
	{
		GEngine->AddOnScreenDebugMessage(1, 0.5f, FColor::White, TEXT("short"));
		GEngine->AddOnScreenDebugMessage(2, 3.4028235e38f, FColor::White, TEXT("forever"));
		// Leaves "short" with 0.5 - 0.25 = 0.25 seconds, so it still shows; the next step of 0.5
		// uses that up.
		Host.Step(0.25f);
		EXPECT_EQ(Texts(), TArray<FString>({TEXT("forever"), TEXT("short")}));
		Host.Step(0.5f);
		EXPECT_EQ(Texts(), TArray<FString>({TEXT("forever")}));

		// Replacing a message starts its time again.
		GEngine->AddOnScreenDebugMessage(3, 1.0f, FColor::White, TEXT("again"));
		Host.Step(0.75f);
		GEngine->AddOnScreenDebugMessage(3, 1.0f, FColor::White, TEXT("again"));
		// 1.5 seconds have passed since the first add, more than its 1.0, but only 0.75 since the
		// replacement.
		Host.Step(0.75f);
		EXPECT_TRUE(GEngine->FindOnScreenDebugMessage(3));
	}
}
