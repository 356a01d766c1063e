// SInputKeySelector: what a click starts, what each key or button then selects or cancels, what it shows,
// and who decides the chord it shows.
#include "Widgets/Input/SInputKeySelector.h"

#include "SlateTestSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	FModifierKeysState Held(bool bShift, bool bCtrl, bool bAlt)
	{
		return FModifierKeysState(bShift, false, bCtrl, false, bAlt, false, false, false, false);
	}

	void Key(const FKey& Key, const FModifierKeysState& Modifiers, bool bDown)
	{
		FSlateApplication& App = FSlateApplication::Get();
		const FKeyEvent Event(Key, Modifiers, 0, false, 0, 0);
		bDown ? App.ProcessKeyDownEvent(Event) : App.ProcessKeyUpEvent(Event);
	}

	class InputKeySelector : public testing::Test
	{
	public:
		void SetUp() override
		{
			Screen.Window->SetContent(SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()
				[
					SAssignNew(Selector, SInputKeySelector)
					.SelectedKey(FInputChord(EKeys::H, false, true, false, false))
					.KeySelectionText(FText::FromString(TEXT("waiting")))
					.NoKeySpecifiedText(FText::FromString(TEXT("none")))
					.OnKeySelected_Lambda([this](const FInputChord& Chord) { Selected.push_back(Chord.Key.IsValid() ? Chord.GetInputText().ToString().ToUtf8() : "<empty>"); })
				]
				+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Other, SButton).Text(FText::FromString(TEXT("other")))]);
			Screen.Frame();
		}
		std::string Shown()
		{
			Screen.Frame();
			return SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Selector));
		}

		SlateTest::FScopedWindow Screen{FVector2D(320.0, 120.0)};
		TSharedPtr<SInputKeySelector> Selector;
		TSharedPtr<SButton> Other;
		std::vector<std::string> Selected;
	};
}

TEST_F(InputKeySelector, AClickWaitsForAChordAndWhatComesNextSelectsOrCancelsIt)
{
	struct FCase
	{
		const char* What;
		TFunction<void(InputKeySelector&)> Then;
		std::vector<std::string> Selected;
		const char* ShownAfter;
	};
	const FCase Cases[] = {
		{"a key with the modifiers held", [](InputKeySelector&) { SlateTest::PressChord(FInputChord(EKeys::K, true, false, true, false)); }, {"Alt+Shift+K"}, "Alt+Shift+K\n"},
		{"a modifier held, then a key", [](InputKeySelector&) {
			 Key(EKeys::LeftControl, Held(false, true, false), true);
			 Key(EKeys::J, Held(false, true, false), true);
			 Key(EKeys::J, Held(false, true, false), false);
			 Key(EKeys::LeftControl, FModifierKeysState(), false);
		 }, {"Ctrl+J"}, "Ctrl+J\n"},
		{"a modifier pressed and let go alone", [](InputKeySelector&) {
			 Key(EKeys::LeftShift, Held(true, false, false), true);
			 Key(EKeys::LeftShift, FModifierKeysState(), false);
		 }, {"Left Shift"}, "Left Shift\n"},
		{"Escape", [](InputKeySelector&) { SlateTest::PressChord(FInputChord(EKeys::Escape)); }, {}, "Ctrl+H\n"},
		{"a mouse button over it", [](InputKeySelector& Test) { SlateTest::ClickWidget(*Test.Selector, EKeys::RightMouseButton, Held(false, true, false)); }, {"Ctrl+Right Mouse Button"},
			"Ctrl+Right Mouse Button\n"},
		{"a click elsewhere, which takes the focus", [](InputKeySelector& Test) { SlateTest::ClickWidget(*Test.Other); }, {}, "Ctrl+H\n"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Selector->SetSelectedKey(FInputChord(EKeys::H, false, true, false, false));
		Selected.clear();
		ASSERT_TRUE(SlateTest::ClickWidget(*Selector));
		EXPECT_TRUE(Selector->GetIsSelectingKey());
		EXPECT_TRUE(Selector->HasKeyboardFocus());
		EXPECT_EQ(Shown(), "waiting\n");

		Case.Then(*this);

		EXPECT_FALSE(Selector->GetIsSelectingKey());
		EXPECT_EQ(Selected, Case.Selected);
		EXPECT_EQ(Shown(), Case.ShownAfter);
	}
}

TEST_F(InputKeySelector, KeysOnlySelectWhileWaitingAndABoundChordIsTheOwnersToChange)
{
	SlateTest::PressChord(FInputChord(EKeys::K));
	SlateTest::ClickWidget(*Selector, EKeys::RightMouseButton);
	EXPECT_TRUE(Selected.empty());
	EXPECT_FALSE(Selector->GetIsSelectingKey());

	FInputChord Owned;
	Selector->SetSelectedKey(TAttribute<FInputChord>::CreateLambda([&Owned] { return Owned; }));
	EXPECT_EQ(Shown(), "none\n");
	SlateTest::ClickWidget(*Selector);
	SlateTest::PressChord(FInputChord(EKeys::F5));
	EXPECT_EQ(Selected, std::vector<std::string>({"F5"}));
	EXPECT_EQ(Shown(), "none\n");
	Owned = FInputChord(EKeys::F6);
	EXPECT_EQ(Shown(), "F6\n");
}

TEST_F(InputKeySelector, ADisabledSelectorIgnoresTheMouse)
{
	Selector->SetEnabled(false);
	Screen.Frame();
	SlateTest::ClickWidget(*Selector);
	EXPECT_FALSE(Selector->GetIsSelectingKey());
	EXPECT_EQ(Shown(), "Ctrl+H\n");
}
