// Test support for the widget layer: a window to paint into, queries of what was painted, input that goes
// through FSlateApplication (so routing, focus, capture and drag are the real ones) and the inline paint
// dump of one widget's subtree.
//
//   SlateTest::FScopedWindow Screen(FVector2D(320, 160));   // an application if none runs, one window
//   Screen.Window->SetContent(Widget);
//   Screen.Frame();                                          // tick, prepass, paint, hover
//   EXPECT_EQ(SlateTest::PaintDump(*Widget, Screen.Elements()), "L0 box 4,5 2x2 brush=WhiteBrush tint=(1,1,1,1)\n");
//   SlateTest::ClickWidget(*Button);
//
// Paint dump: one element a line, in layer then call order, relative to the widget's origin and in its own
// units: "L<layer> box <x>,<y> <w>x<h> brush=<resource> tint=(r,g,b,a)" or
// "L<layer> text <x>,<y> <w>x<h> font=<typeface>/<size> tint=(r,g,b,a) "<text>"". Layers count from the
// lowest layer in the dump; numbers are the shortest that give back the float; colours are linear.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputChord.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWindow.h"

#include <string>

namespace SlateTest
{
	class FScopedWindow
	{
	public:
		explicit FScopedWindow(const FVector2D& ClientSize = FVector2D(640.0, 320.0), float ApplicationScale = 1.0f);
		~FScopedWindow();
		FScopedWindow(const FScopedWindow&) = delete;
		FScopedWindow& operator=(const FScopedWindow&) = delete;

		// One application frame.
		void Frame(float DeltaTime = 1.0f / 60.0f);
		const FSlateWindowElementList& Elements() const;

		TSharedRef<SWindow> Window;

	private:
		bool bOwnsApplication = false;
	};

	// Painted elements.
	TArray<const FSlateDrawElement*> ElementsOf(const FSlateWindowElementList& List, const SWidget& Widget, bool bWithDescendants = true);
	TArray<const FSlateDrawElement*> ElementsOfType(const FSlateWindowElementList& List, FName WidgetType);
	TArray<const FSlateDrawElement*> ElementsWithTag(const FSlateWindowElementList& List, FName Tag);
	// Text elements whose text is exactly Text.
	TArray<const FSlateDrawElement*> ElementsWithText(const FSlateWindowElementList& List, const FString& Text);
	// The text elements' texts, in paint order, one per line.
	std::string TextOf(const TArray<const FSlateDrawElement*>& Elements);
	std::string PaintDump(const SWidget& Widget, const FSlateWindowElementList& List);
	std::string ShortNumber(double Value);

	// Input through the application. Positions are window pixels.
	FVector2D CentreOf(const SWidget& Widget);
	bool PressChord(const FInputChord& Chord, uint32 UserIndex = 0);
	// Each character as key down (its key on a US layout where the layer has one), character, key up.
	void TypeText(const FString& Text, uint32 UserIndex = 0);
	bool MouseDown(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton, const FModifierKeysState& Modifiers = FModifierKeysState());
	bool MouseUp(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton, const FModifierKeysState& Modifiers = FModifierKeysState());
	bool MouseMove(const FVector2D& Position, const TSet<FKey>& Held = TSet<FKey>());
	bool ClickAt(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton, const FModifierKeysState& Modifiers = FModifierKeysState());
	bool ClickWidget(const SWidget& Widget, const FKey& Button = EKeys::LeftMouseButton, const FModifierKeysState& Modifiers = FModifierKeysState());
	bool WheelOver(const SWidget& Widget, float Delta);
	// Press at From, move to To in steps of at most 4 pixels with the button held, release at To.
	void DragTo(const FVector2D& From, const FVector2D& To, const FKey& Button = EKeys::LeftMouseButton);
	void DragTo(const SWidget& From, const SWidget& To, const FKey& Button = EKeys::LeftMouseButton);
}
