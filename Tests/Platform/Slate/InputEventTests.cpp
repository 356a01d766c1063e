#include "SlateProbes.h"

using namespace SlateTest;

TEST(SlateInputEvents, EachModifierCountsAsHeldFromEitherSide)
{
	struct FCase
	{
		const char* Name;
		FModifierKeysState Modifiers;
		bool bShift, bCtrl, bAlt, bCmd, bAny;
	};
	// Either side alone is enough, and holding both sides of one modifier changes nothing. Caps
	// lock is kept apart: the last row locks it and still expects no modifier to be down.
	const FCase Cases[] = {
		{"none", Held({}), false, false, false, false, false},
		{"left shift", Held({EKeys::LeftShift}), true, false, false, false, true},
		{"right shift", Held({EKeys::RightShift}), true, false, false, false, true},
		{"left ctrl", Held({EKeys::LeftControl}), false, true, false, false, true},
		{"right ctrl", Held({EKeys::RightControl}), false, true, false, false, true},
		{"left alt", Held({EKeys::LeftAlt}), false, false, true, false, true},
		{"right alt", Held({EKeys::RightAlt}), false, false, true, false, true},
		{"left cmd", Held({EKeys::LeftCommand}), false, false, false, true, true},
		{"right cmd", Held({EKeys::RightCommand}), false, false, false, true, true},
		{"both ctrl and right shift", Held({EKeys::LeftControl, EKeys::RightControl, EKeys::RightShift}), true, true, false, false, true},
		{"caps lock only", Held({}, true), false, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FKeyEvent Event = KeyEvent(EKeys::H, Case.Modifiers);

		EXPECT_EQ(Event.IsShiftDown(), Case.bShift);
		EXPECT_EQ(Event.IsControlDown(), Case.bCtrl);
		EXPECT_EQ(Event.IsAltDown(), Case.bAlt);
		EXPECT_EQ(Event.IsCommandDown(), Case.bCmd);
		EXPECT_EQ(Event.GetModifierKeys().AnyModifiersDown(), Case.bAny);
	}
}

TEST(SlateInputEvents, EventsKeepTheSideOfEachModifierAndTheirOtherDetails)
{
	// Control and alt are held on opposite sides, so an accessor that mixed up left and right
	// would fail. The remaining arguments differ from a default event's values, so a dropped one
	// would show.
	const FKeyEvent Event(EKeys::Tilde, Held({EKeys::RightControl, EKeys::LeftAlt}, true), 3, true, TEXT('`'), 192);

	EXPECT_EQ(Event.GetKey(), EKeys::Tilde);
	EXPECT_TRUE(Event.IsRightControlDown());
	EXPECT_FALSE(Event.IsLeftControlDown());
	EXPECT_TRUE(Event.IsLeftAltDown());
	EXPECT_FALSE(Event.IsRightAltDown());
	EXPECT_TRUE(Event.AreCapsLocked());
	EXPECT_TRUE(Event.IsRepeat());
	EXPECT_EQ(Event.GetUserIndex(), 3u);
	EXPECT_EQ(Event.GetCharacter(), static_cast<uint32>(TEXT('`')));
	EXPECT_EQ(Event.GetKeyCode(), 192u);

	const FCharacterEvent Char(TEXT('h'), Held({EKeys::LeftShift}), 0, false);
	EXPECT_EQ(Char.GetCharacter(), TEXT('h'));
	EXPECT_TRUE(Char.IsShiftDown());
	EXPECT_FALSE(Char.IsRepeat());

	// A default event carries no valid key, is not a repeat and belongs to user 0.
	const FKeyEvent Default;
	EXPECT_FALSE(Default.GetKey().IsValid());
	EXPECT_FALSE(Default.IsRepeat());
	EXPECT_EQ(Default.GetUserIndex(), 0u);
}
