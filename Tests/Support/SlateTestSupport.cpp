/*
 * Drives widgets the way a user would and reports what they painted, through the running
 * FSlateApplication. A scoped window supplies the place to paint; after a frame has run, its
 * element list feeds the queries and the textual dump, while cached widget geometry supplies the
 * origin for dumps and the points to aim input at. A frame therefore has to come before dumping,
 * clicking or dragging a widget, and another one before reading the effect of that input on the
 * picture. The input helpers share the application's cursor position and pressed buttons, so the
 * order of calls matters.
 */
#include "SlateTestSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace SlateTest
{
	FScopedWindow::FScopedWindow(const FVector2D& ClientSize, float ApplicationScale)
		: Window(SNew(SWindow).ClientSize(ClientSize))
	{
		// An application that already runs is reused, and only one created here is marked as
		// owned, so that nested or later windows don't have it shut down under them by this
		// object's destructor.
		if (!FSlateApplication::IsInitialized())
		{
			FSlateApplication::Create();
			bOwnsApplication = true;
		}
		FSlateApplication::Get().SetApplicationScale(ApplicationScale);
		FSlateApplication::Get().AddWindow(Window);
	}

	FScopedWindow::~FScopedWindow()
	{
		// A test may have shut the application down itself; Get() must not be called then.
		// Otherwise the window goes first, while the application that holds it still exists.
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().DestroyWindowImmediately(Window);
			if (bOwnsApplication)
			{
				FSlateApplication::Shutdown();
			}
		}
	}

	void FScopedWindow::Frame(float DeltaTime)
	{
		FSlateApplication::Get().Tick(DeltaTime);
	}

	const FSlateWindowElementList& FScopedWindow::Elements() const
	{
		return FSlateApplication::Get().GetLastPaintedElements(Window);
	}

	namespace
	{
		bool IsWithin(const SWidget* Painter, const SWidget& Root)
		{
			// The walk starts at the painter itself, so a widget counts as within itself. A null
			// painter skips the loop and gives false.
			for (TSharedPtr<const SWidget> Current = Painter ? Painter->AsShared().ToSharedPtr() : nullptr; Current; Current = Current->GetParentWidget())
			{
				if (Current.Get() == &Root)
				{
					return true;
				}
			}
			return false;
		}

		// Keeps the order of the sorted elements. The result holds pointers into List, not copies,
		// so it must not outlive the elements.
		template <typename Predicate>
		TArray<const FSlateDrawElement*> Select(const FSlateWindowElementList& List, Predicate Pred)
		{
			TArray<const FSlateDrawElement*> Result;
			for (const FSlateDrawElement* Element : List.GetSortedElements())
			{
				if (Pred(*Element))
				{
					Result.Add(Element);
				}
			}
			return Result;
		}

		FPointerEvent PointerAt(const FVector2D& Position, const TSet<FKey>& Held, const FKey& Button, float Wheel, const FModifierKeysState& Modifiers)
		{
			// The previous position comes from the application's cursor, so the event carries the
			// real movement since the last one. Without an application both positions are the same
			// and the movement is zero.
			const FVector2D Last = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetCursorPos() : Position;
			return FPointerEvent(0, 0, Position, Last, Held, Button, Wheel, Modifiers);
		}

		FKey KeyForCharacter(TCHAR Character, bool& bOutShift)
		{
			bOutShift = false;
			if (Character >= u'a' && Character <= u'z')
			{
				// Letter keys are named by their capital: 'q' is 16 past 'a', which gives the key
				// "Q" without Shift, while 'Q' gives the same key with it.
				return FKey(FName(FString::Chr(static_cast<TCHAR>(Character - u'a' + u'A'))));
			}
			if (Character >= u'A' && Character <= u'Z')
			{
				bOutShift = true;
				return FKey(FName(FString::Chr(Character)));
			}
			static const FKey Digits[] = {EKeys::Zero, EKeys::One, EKeys::Two, EKeys::Three, EKeys::Four, EKeys::Five, EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine};
			if (Character >= u'0' && Character <= u'9')
			{
				return Digits[Character - u'0'];
			}
			if (Character == u' ')
			{
				return EKeys::SpaceBar;
			}
			if (Character == u'`' || Character == u'~')
			{
				bOutShift = Character == u'~';
				return EKeys::Tilde;
			}
			// Punctuation outside the cases above ends here, even where it shares a key with a
			// digit: '!' does not become One with Shift.
			return EKeys::Invalid;
		}

		FModifierKeysState ModifiersOf(const FInputChord& Chord)
		{
			// The chord doesn't tell left from right, so each modifier is reported as its
			// left-hand key.
			return FModifierKeysState(Chord.bShift, false, Chord.bCtrl, false, Chord.bAlt, false, Chord.bCmd, false, false);
		}
	}

	TArray<const FSlateDrawElement*> ElementsOf(const FSlateWindowElementList& List, const SWidget& Widget, bool bWithDescendants)
	{
		return Select(List, [&Widget, bWithDescendants](const FSlateDrawElement& Element) {
			// Elements refer to their painter weakly; one whose widget has since been destroyed
			// matches nothing.
			const TSharedPtr<const SWidget> Painter = Element.Widget.Pin();
			return Painter && (Painter.Get() == &Widget || (bWithDescendants && IsWithin(Painter.Get(), Widget)));
		});
	}

	TArray<const FSlateDrawElement*> ElementsOfType(const FSlateWindowElementList& List, FName WidgetType)
	{
		// FName comparison ignores case, unlike the text query below.
		return Select(List, [WidgetType](const FSlateDrawElement& Element) { return Element.WidgetType == WidgetType; });
	}

	TArray<const FSlateDrawElement*> ElementsWithTag(const FSlateWindowElementList& List, FName Tag)
	{
		return Select(List, [Tag](const FSlateDrawElement& Element) { return Element.WidgetTag == Tag; });
	}

	TArray<const FSlateDrawElement*> ElementsWithText(const FSlateWindowElementList& List, const FString& Text)
	{
		return Select(List, [&Text](const FSlateDrawElement& Element) { return Element.IsText() && Element.Text.Equals(Text, ESearchCase::CaseSensitive); });
	}

	std::string TextOf(const TArray<const FSlateDrawElement*>& Elements)
	{
		std::string Result;
		for (const FSlateDrawElement* Element : Elements)
		{
			if (Element->IsText())
			{
				Result += Element->Text.ToUtf8() + "\n";
			}
		}
		return Result;
	}

	std::string ShortNumber(double Value)
	{
		// Narrowing to float drops the noise of double arithmetic: 0.30000000000000004 prints as
		// "0.3". The comparison with zero also catches negative zero, which would otherwise print
		// as "-0".
		const float Rounded = static_cast<float>(Value);
		if (Rounded == 0.0f)
		{
			return "0";
		}
		char Buffer[32];
		const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Rounded);
		// to_chars writes no terminating null, so the end of the text is taken from the returned
		// pointer.
		return std::string(Buffer, Result.ptr);
	}

	std::string PaintDump(const SWidget& Widget, const FSlateWindowElementList& List)
	{
		const TArray<const FSlateDrawElement*> Elements = ElementsOf(List, Widget);
		const FGeometry& Origin = Widget.GetCachedGeometry();
		// Layers are made relative so that a dump doesn't depend on how deep the widget sits in
		// the window: layers 7 and 9 print as L0 and L2. With no elements the dump is empty and
		// this start value goes unused.
		int32 LowestLayer = MAX_int32;
		for (const FSlateDrawElement* Element : Elements)
		{
			LowestLayer = std::min(LowestLayer, Element->Layer);
		}
		std::string Dump;
		for (const FSlateDrawElement* Element : Elements)
		{
			const FVector2D Local = Origin.AbsoluteToLocal(Element->Position);
			// Undoes the widget's scale: 32 pixels at scale 2 print as 16.
			const FVector2D Size = Element->GetAbsoluteSize() / Origin.Scale;
			const FLinearColor& Tint = Element->Tint;
			Dump += "L" + std::to_string(Element->Layer - LowestLayer) + (Element->IsBox() ? " box " : " text ") + ShortNumber(Local.X) + "," + ShortNumber(Local.Y) + " " +
				ShortNumber(Size.X) + "x" + ShortNumber(Size.Y);
			if (Element->IsBox())
			{
				Dump += " brush=" + Element->ResourceName.ToString().ToUtf8();
			}
			else
			{
				Dump += " font=" + Element->Font.TypefaceFontName.ToString().ToUtf8() + "/" + ShortNumber(Element->Font.Size);
			}
			Dump += " tint=(" + ShortNumber(Tint.R) + "," + ShortNumber(Tint.G) + "," + ShortNumber(Tint.B) + "," + ShortNumber(Tint.A) + ")";
			if (Element->IsText())
			{
				Dump += " \"" + Element->Text.ToUtf8() + "\"";
			}
			Dump += "\n";
		}
		return Dump;
	}

	FVector2D CentreOf(const SWidget& Widget)
	{
		const FGeometry& Geometry = Widget.GetCachedGeometry();
		// Halves the size in local units before converting, so scale is applied once: a 100x40
		// widget at (10,20) and scale 2 has its centre at (110,60).
		return Geometry.LocalToAbsolute(Geometry.GetLocalSize() * 0.5);
	}

	bool PressChord(const FInputChord& Chord, uint32 UserIndex)
	{
		FSlateApplication& App = FSlateApplication::Get();
		const FModifierKeysState Modifiers = ModifiersOf(Chord);
		// The result tells only whether the key down was handled; the key up is sent either way so
		// that the key doesn't stay pressed.
		const bool bHandled = App.ProcessKeyDownEvent(FKeyEvent(Chord.Key, Modifiers, UserIndex, false, 0, 0));
		App.ProcessKeyUpEvent(FKeyEvent(Chord.Key, Modifiers, UserIndex, false, 0, 0));
		return bHandled;
	}

	void TypeText(const FString& Text, uint32 UserIndex)
	{
		FSlateApplication& App = FSlateApplication::Get();
		for (const TCHAR Character : Text)
		{
			bool bShift = false;
			const FKey Key = KeyForCharacter(Character, bShift);
			const FModifierKeysState Modifiers(bShift, false, false, false, false, false, false, false, false);
			App.ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, UserIndex, false, Character, 0));
			// The character event is sent even when no key was found, so text such as 'é' still
			// reaches the focused widget.
			App.ProcessKeyCharEvent(FCharacterEvent(Character, Modifiers, UserIndex, false));
			App.ProcessKeyUpEvent(FKeyEvent(Key, Modifiers, UserIndex, false, Character, 0));
		}
	}

	bool MouseDown(const FVector2D& Position, const FKey& Button, const FModifierKeysState& Modifiers)
	{
		TSet<FKey> Held = FSlateApplication::Get().GetPressedMouseButtons();
		// The held set describes the state after the event: it includes the button on a press and
		// lacks it on a release. It is a copy, so the application's own set is left to the
		// application.
		Held.Add(Button);
		return FSlateApplication::Get().ProcessMouseButtonDownEvent(PointerAt(Position, Held, Button, 0.0f, Modifiers));
	}

	bool MouseUp(const FVector2D& Position, const FKey& Button, const FModifierKeysState& Modifiers)
	{
		TSet<FKey> Held = FSlateApplication::Get().GetPressedMouseButtons();
		Held.Remove(Button);
		return FSlateApplication::Get().ProcessMouseButtonUpEvent(PointerAt(Position, Held, Button, 0.0f, Modifiers));
	}

	bool MouseMove(const FVector2D& Position, const TSet<FKey>& Held)
	{
		return FSlateApplication::Get().ProcessMouseMoveEvent(PointerAt(Position, Held, FKey(), 0.0f, FModifierKeysState()));
	}

	bool ClickAt(const FVector2D& Position, const FKey& Button, const FModifierKeysState& Modifiers)
	{
		MouseMove(Position);
		// Moving first puts hover and the cursor under the press. The two results are kept apart
		// because joining the calls with || would skip the release once the press was handled,
		// leaving the button down.
		const bool bDown = MouseDown(Position, Button, Modifiers);
		const bool bUp = MouseUp(Position, Button, Modifiers);
		return bDown || bUp;
	}

	bool ClickWidget(const SWidget& Widget, const FKey& Button, const FModifierKeysState& Modifiers)
	{
		return ClickAt(CentreOf(Widget), Button, Modifiers);
	}

	bool WheelOver(const SWidget& Widget, float Delta)
	{
		const FVector2D Position = CentreOf(Widget);
		MouseMove(Position);
		return FSlateApplication::Get().ProcessMouseWheelOrGestureEvent(PointerAt(Position, FSlateApplication::Get().GetPressedMouseButtons(), FKey(), Delta, FModifierKeysState()));
	}

	void DragTo(const FVector2D& From, const FVector2D& To, const FKey& Button)
	{
		MouseMove(From);
		MouseDown(From, Button);
		const FVector2D Delta = To - From;
		// Steps are counted along the longer axis: a move of (10,-3) gives 10 / 4 = 2.5, rounded
		// up to 3 steps. The minimum of 1 still sends a move when both points coincide.
		const int32 Steps = std::max(1, static_cast<int32>(std::ceil(std::max(std::abs(Delta.X), std::abs(Delta.Y)) / 4.0)));
		for (int32 Step = 1; Step <= Steps; ++Step)
		{
			// The last step has the fraction 1, so the pointer reaches To before the button is
			// released there.
			MouseMove(From + Delta * (static_cast<double>(Step) / Steps), TSet<FKey>{Button});
		}
		MouseUp(To, Button);
	}

	void DragTo(const SWidget& From, const SWidget& To, const FKey& Button)
	{
		// Both centres are worked out before the press, so a layout change during the drag doesn't
		// shift the target.
		DragTo(CentreOf(From), CentreOf(To), Button);
	}
}
