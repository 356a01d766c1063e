// The favourite grips: dragging one handle onto another reorders the favourites, every drop that would move
// the wrong entry (or none) is refused, and the handle's dots say whether it would take the drop.
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleFavouriteGrip.h"
#include "Qel_ConsoleFavourites.h"

#include "EngineTypePrinters.h"
#include "ScopedConfigSystem.h"
#include "ScopedDefaultObjectRestore.h"
#include "SlateTestSupport.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	using FSlots = TArray<TOptional<int32>>;

	// Favourites A, B, C, D, a settings file of its own, and a column of one grip per given slot index
	// (unset: SetSlotIndex is never called), each 24 units tall.
	class FavouriteGrip : public testing::Test
	{
	protected:
		// The favourites are assigned straight into the settings' default object before the
		// listener is added, so Notified starts at 0 and counts what the test itself causes.
		void SetUp() override
		{
			// A fatal failure here leaves SetUp at once and the test body is skipped; TearDown
			// still runs.
			ASSERT_TRUE(Config.IsValid());
			GetMutableDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands = {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")};
			// The lambda holds a raw this and the delegate outlives the fixture, so TearDown has
			// to remove it by this handle.
			Handle = FQel_ConsoleFavourites::OnChanged().AddLambda([this] { ++Notified; });
			Build({0, 1, 2, 3});
		}
		void TearDown() override
		{
			// The Slate application is shared between tests; a drag left over from a failed test
			// would otherwise carry into the next one.
			FSlateApplication::Get().CancelDragDrop();
			FQel_ConsoleFavourites::OnChanged().Remove(Handle);
		}

		// Can be called again within a test: it drops the earlier grips and replaces the window's
		// content. The frame at the end arranges the new column before the mouse is aimed at it.
		void Build(const FSlots& Slots)
		{
			Grips.Empty();
			const TSharedRef<SVerticalBox> Column = SNew(SVerticalBox);
			for (const TOptional<int32>& Slot : Slots)
			{
				UQel_ConsoleFavouriteGrip* Grip = NewObject<UQel_ConsoleFavouriteGrip>();
				if (Slot.IsSet())
				{
					// Set before TakeWidget, so the handle is built with its index. The last test
					// covers the other order.
					Grip->SetSlotIndex(*Slot);
				}
				// The strong pointer keeps the grip object from being garbage collected while its
				// widget is on screen.
				Grips.Emplace(Grip);
				Column->AddSlot().AutoHeight()[Grip->TakeWidget()];
			}
			Screen.Window->SetContent(Column);
			Screen.Frame();
		}
		// Row is the place in the column, not the slot index: with slots {0, 1, 7, 3}, Grip(2) is
		// the handle that carries 7. The unchecked cast relies on the grip's cached widget being
		// the handle itself, and Build must have taken it first.
		SFavouriteGrip& Grip(int32 Row) const { return static_cast<SFavouriteGrip&>(*Grips[Row]->GetCachedWidget()); }
		static TArray<FString> List() { return FQel_ConsoleFavourites::Get(); }

		// Presses on one grip, moves onto another in steps (the drag starts after 5 units), runs Over there
		// with the button still held, then releases.
		void Drag(int32 FromRow, int32 ToRow, const std::function<void()>& Over = [] {}, const FVector2D& Nudge = FVector2D(0, 0))
		{
			const FVector2D From = SlateTest::CentreOf(Grip(FromRow));
			const FVector2D To = SlateTest::CentreOf(Grip(ToRow)) + Nudge;
			SlateTest::MouseMove(From);
			SlateTest::MouseDown(From);
			const FVector2D Delta = To - From;
			// At most 4 units a step along the longer axis, and at least 2 steps. From row 0 to
			// row 2 is 48 units, so 12 steps; onto its own handle with a nudge of 4 the quotient
			// is 1, raised to 2.
			const int32 Steps = FMath::Max(2, FMath::CeilToInt(FMath::Max(FMath::Abs(Delta.X), FMath::Abs(Delta.Y)) / 4.0));
			for (int32 Step = 1; Step <= Steps; ++Step)
			{
				SlateTest::MouseMove(From + Delta * (static_cast<double>(Step) / Steps), TSet<FKey>{EKeys::LeftMouseButton});
			}
			Over();
			SlateTest::MouseUp(To);
		}

		// The six dots, in one colour.
		static std::string Dots(const char* Tint)
		{
			// Two columns (x 4 and 9) by three rows (y 5, 10 and 15), in the order they are
			// painted, since the dump is compared as one string.
			std::string Dump;
			for (const char* Position : {"4,5", "9,5", "4,10", "9,10", "4,15", "9,15"})
			{
				Dump += std::string("L0 box ") + Position + " 2x2 brush=WhiteBrush tint=" + Tint + "\n";
			}
			return Dump;
		}

		// Members are destroyed in reverse order, so the grips and the window go before the
		// settings object is restored, and the config scope ends last.
		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		SlateTest::FScopedWindow Screen{FVector2D(64, 120)};
		TArray<TStrongObjectPtr<UQel_ConsoleFavouriteGrip>> Grips;
		FDelegateHandle Handle;
		int32 Notified = 0;
	};

	TEST_F(FavouriteGrip, DroppingOneHandleOnAnotherMovesThatFavouriteToItsPosition)
	{
		bool bTargetLit = false;
		// Read while the button is still held, because the drop itself clears the highlight.
		Drag(0, 2, [&] { bTargetLit = Grip(2).IsDropHighlighted(); });
		EXPECT_TRUE(bTargetLit);
		EXPECT_FALSE(Grip(2).IsDropHighlighted()) << "the drop clears the highlight";
		// A leaves index 0, which shifts B and C down, and goes back in at index 2: it takes the
		// target's index, not the place in front of C.
		EXPECT_EQ(List(), TArray<FString>({TEXT("B"), TEXT("C"), TEXT("A"), TEXT("D")}));
		EXPECT_EQ(Notified, 1);
		// SetUp changed the list in memory alone, so finding an entry in the file shows that the
		// drop saved it.
		EXPECT_NE(FScopedConfigSystem::ReadFile(GEditorPerProjectIni).find("FavouriteCommands=B"), std::string::npos) << "saved at once";
		EXPECT_FALSE(FSlateApplication::Get().IsDragDropping());
	}

	TEST_F(FavouriteGrip, EveryRefusedDropLeavesTheFavouritesAsTheyAre)
	{
		struct FCase
		{
			const char* What;
			FSlots Slots;
			int32 From;
			int32 To;
			// What else happens while the drag hovers over its target.
			std::function<void()> Meanwhile;
			TArray<FString> After;
		};
		const TArray<FString> Unchanged = {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")};
		// Slots gives the index each handle carries, while From and To are rows. "From a handle
		// beyond the list" therefore drags row 0, which carries 7 in a list of four.
		const FCase Cases[] = {
			{"onto its own handle", {0, 1, 2, 3}, 1, 1, [] {}, Unchanged},
			{"onto a handle beyond the list", {0, 1, 7, 3}, 0, 2, [] {}, Unchanged},
			{"onto a handle without a position", {0, 1, TOptional<int32>(), 3}, 0, 2, [] {}, Unchanged},
			{"from a handle beyond the list", {7, 1, 2, 3}, 0, 2, [] {}, Unchanged},
			{"from a negative position", {-1, 1, 2, 3}, 0, 2, [] {}, Unchanged},
			{"after the list changed under the drag", {0, 1, 2, 3}, 0, 2, [] { FQel_ConsoleFavourites::Toggle(TEXT("E")); },
				{TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E")}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			// Undoes what an earlier case did to the list. Plain assignment raises no
			// notification, so the total checked at the end is not disturbed.
			GetMutableDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands = Unchanged;
			Build(Case.Slots);
			// Starts true so that the check below fails if the hover code does not run.
			bool bTargetLit = true;
			Drag(Case.From, Case.To,
				[&]
				{
					// Runs after the drag has reached the target, so a toggle here makes the list
					// differ from the one the drag began with.
					Case.Meanwhile();
					// Entering the target again tests the drop against the list as it is now.
					SlateTest::MouseMove(SlateTest::CentreOf(Grip(Case.To)) + FVector2D(0, 40), TSet<FKey>{EKeys::LeftMouseButton});
					// For row 2, centred at 60, the pointer goes to 100, below the 96 units of the
					// column, and back to 64. For the drag onto its own handle, the 4 units of the
					// nudge are too few to start a drag, and the 40-unit move starts it.
					SlateTest::MouseMove(SlateTest::CentreOf(Grip(Case.To)) + FVector2D(0, 4), TSet<FKey>{EKeys::LeftMouseButton});
					bTargetLit = Grip(Case.To).IsDropHighlighted();
				},
				FVector2D(0, 4));
			EXPECT_FALSE(bTargetLit);
			EXPECT_EQ(List(), Case.After);
			EXPECT_FALSE(FSlateApplication::Get().IsDragDropping()) << "an unhandled drop cancels the drag";
		}
		// Summed over all six cases: five add nothing and the toggle adds one, so a refused drop
		// that still notified would make it 2.
		EXPECT_EQ(Notified, 1) << "only the toggle made during a drag announced a change";
	}

	TEST(FavouriteDrag, CanDropOnlyOnAnotherPositionOfTheUnchangedList)
	{
		FScopedConfigSystem Config;
		FScopedDefaultObjectRestore Restore{UQel_ConsoleEditorSettings::StaticClass()};
		struct FCase
		{
			const char* What;
			TOptional<int32> Dragged;
			int32 Target;
			TArray<FString> Current;
			bool bCanDrop;
		};
		const TArray<FString> Same = {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")};
		// Four entries make 0 to 3 the valid positions, so 4 is the first one past the end, for
		// the target and the dragged entry alike. The letter-case row passes because FString's ==
		// ignores case.
		const FCase Cases[] = {
			{"another position", 0, 2, Same, true},
			{"the last position", 3, 0, Same, true},
			{"its own position", 1, 1, Same, false},
			{"nothing dragged", TOptional<int32>(), 1, Same, false},
			{"a target past the end", 0, 4, Same, false},
			{"a negative target", 0, -1, Same, false},
			{"a dragged position past the end", 4, 0, Same, false},
			{"the list differs only in letter case", 0, 2, {TEXT("a"), TEXT("B"), TEXT("c"), TEXT("D")}, true},
			{"the list lost an entry", 0, 2, {TEXT("A"), TEXT("B"), TEXT("C")}, false},
			{"an entry was replaced", 0, 2, {TEXT("A"), TEXT("B"), TEXT("X"), TEXT("D")}, false},
		};
		for (const FCase& Case : Cases)
		{
			GetMutableDefault<UQel_ConsoleEditorSettings>()->FavouriteCommands = Case.Current;
			FFavouriteDrag Drag;
			Drag.DraggedIndex = Case.Dragged;
			// Snapshot stands for the list when the drag began; CanDrop compares it with the
			// settings' current list.
			Drag.Snapshot = Same;
			EXPECT_EQ(Drag.CanDrop(Case.Target), Case.bCanDrop) << Case.What;
		}
		EXPECT_TRUE(FFavouriteDrag().IsOfTypeImpl(TEXT("ffavouritedrag"))) << "the type test ignores case";
	}

	TEST_F(FavouriteGrip, TheDotsAreGreyWhiteWhenHoveredAndOrangeUnderADragTheyWouldTake)
	{
		EXPECT_EQ(SlateTest::PaintDump(Grip(1), Screen.Elements()), Dots("(0.35,0.45,0.5,1)"));
		EXPECT_EQ(Grip(1).GetDesiredSize(), FVector2D(16, 24));

		SlateTest::MouseMove(SlateTest::CentreOf(Grip(1)));
		// The colour is chosen when painting, so the hover shows in the dump after another frame.
		Screen.Frame();
		EXPECT_EQ(SlateTest::PaintDump(Grip(1), Screen.Elements()), Dots("(1,1,1,1)"));
		EXPECT_EQ(FSlateApplication::Get().GetHoveredCursor(), EMouseCursor::GrabHand);
		EXPECT_EQ(FSlateApplication::Get().GetHoveredToolTipText().ToString(),
			FString(TEXT("Drag onto another favourite's handle to reorder. Shortcuts follow the numbered positions.")));

		Drag(1, 3,
			[&]
			{
				// Drag sends mouse events without drawing; this frame paints the highlight and the
				// decorator while the button is down.
				Screen.Frame();
				EXPECT_EQ(SlateTest::PaintDump(Grip(3), Screen.Elements()), Dots("(1,0.75,0.2,1)"));
				EXPECT_EQ(SlateTest::PaintDump(Grip(1), Screen.Elements()), Dots("(0.35,0.45,0.5,1)")) << "its own handle is never lit";
				EXPECT_EQ(SlateTest::TextOf(SlateTest::ElementsWithText(Screen.Elements(), TEXT("B"))), "B\n") << "the decorator shows the dragged line";
			});
		EXPECT_EQ(List(), TArray<FString>({TEXT("A"), TEXT("C"), TEXT("D"), TEXT("B")}));
	}

	TEST_F(FavouriteGrip, OnlyTheLeftButtonStartsADrag)
	{
		const FVector2D From = SlateTest::CentreOf(Grip(0));
		SlateTest::MouseMove(From);
		EXPECT_FALSE(SlateTest::MouseDown(From, EKeys::RightMouseButton)) << "passed on";
		// The move covers 48 units, far beyond the 5 that start a drag with the left button.
		SlateTest::MouseMove(SlateTest::CentreOf(Grip(2)), TSet<FKey>{EKeys::RightMouseButton});
		SlateTest::MouseUp(SlateTest::CentreOf(Grip(2)), EKeys::RightMouseButton);
		EXPECT_FALSE(FSlateApplication::Get().IsDragDropping());
		EXPECT_EQ(List(), TArray<FString>({TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")}));

		EXPECT_TRUE(SlateTest::MouseDown(From)) << "the left button is taken, to watch for a drag";
		SlateTest::MouseUp(From);
	}

	TEST_F(FavouriteGrip, TheSlotIndexReachesTheShownHandleAndSurvivesARebuild)
	{
		// The widget already exists here, so the setter has to pass the index on to it as well as
		// keep it for a rebuild.
		Grips[1]->SetSlotIndex(3);
		EXPECT_EQ(Grip(1).GetSlotIndex(), TOptional<int32>(3));
		// Lets go of the built handle, so the next TakeWidget makes a new one from the index kept
		// in the grip.
		Grips[1]->ReleaseSlateResources(true);
		const TSharedRef<SWidget> Rebuilt = Grips[1]->TakeWidget();
		EXPECT_EQ(static_cast<SFavouriteGrip&>(*Rebuilt).GetSlotIndex(), TOptional<int32>(3));
	}
}
