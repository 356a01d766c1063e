// Small widgets and pre-processors that write what reaches them into a shared trace, and a fixture that
// runs each test inside its own application.
#pragma once

#include "Framework/Application/SlateApplication.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace SlateTest
{
	using FTrace = std::vector<std::string>;

	inline std::string KeyName(const FKey& Key) { return Key.ToString().ToUtf8(); }

	// The modifier state with exactly these modifier keys held.
	inline FModifierKeysState Held(std::initializer_list<FKey> Keys, bool bCapsLocked = false)
	{
		// Holds the key list by reference, which is fine because the lambda is used only before
		// Held returns. A key that is not one of the eight modifiers is ignored without notice.
		auto Has = [&Keys](const FKey& Key)
		{
			for (const FKey& K : Keys)
			{
				if (K == Key)
				{
					return true;
				}
			}
			return false;
		};
		// The arguments go by position, left before right for each pair. Both sides are separate
		// flags: Held({EKeys::LeftShift}) sets left shift and leaves right shift clear. Caps lock
		// is a state and not a held key, so it comes in as its own parameter.
		return FModifierKeysState(Has(EKeys::LeftShift), Has(EKeys::RightShift), Has(EKeys::LeftControl), Has(EKeys::RightControl),
			Has(EKeys::LeftAlt), Has(EKeys::RightAlt), Has(EKeys::LeftCommand), Has(EKeys::RightCommand), bCapsLocked);
	}

	inline FKeyEvent KeyEvent(const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState(), bool bRepeat = false, uint32 User = 0)
	{
		// The constructor takes the user before the repeat flag, the reverse of this helper's
		// parameters. The two zeros are the character code and the key code, so the FKey alone
		// identifies the key.
		return FKeyEvent(Key, Modifiers, User, bRepeat, 0, 0);
	}

	inline FCharacterEvent CharEvent(TCHAR Character, uint32 User = 0)
	{
		return FCharacterEvent(Character, FModifierKeysState(), User, false);
	}

	// A compound widget that records every key and focus event it gets as "Name:Event". Which events it
	// handles is set per test; OnKeyDownReply lets a test answer with a reply of its own.
	class SProbe : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SProbe) {}
			SLATE_ARGUMENT(std::string, Name)
			SLATE_ARGUMENT(bool, bFocusable)
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, std::shared_ptr<FTrace> InTrace)
		{
			Name = InArgs._Name;
			bFocusable = InArgs._bFocusable;
			Trace = std::move(InTrace);
			ChildSlot[InArgs._Content.Widget];
		}

		// Replaces the child of a probe that already exists, so a test can change the tree without
		// building the probe again.
		void SetContent(const TSharedRef<SWidget>& Content) { ChildSlot[Content]; }

		// Read on every call, so a test may change bFocusable after construction and the next
		// query sees it.
		bool SupportsKeyboardFocus() const override { return bFocusable; }

		FReply OnPreviewKeyDown(const FGeometry&, const FKeyEvent& Event) override
		{
			// Written before the answer is chosen, so the trace also shows events that the probe
			// lets pass.
			Record("Preview(" + KeyName(Event.GetKey()) + ")");
			return bHandlePreview ? FReply::Handled() : FReply::Unhandled();
		}
		FReply OnKeyDown(const FGeometry&, const FKeyEvent& Event) override
		{
			Record("KeyDown(" + KeyName(Event.GetKey()) + ")");
			// A set reply takes precedence over bHandleKeyDown. It runs from a copy, so the
			// function may assign a new OnKeyDownReply without destroying itself while it
			// executes.
			if (const std::function<FReply()> Reply = OnKeyDownReply)
			{
				return Reply();
			}
			return bHandleKeyDown ? FReply::Handled() : FReply::Unhandled();
		}
		FReply OnKeyUp(const FGeometry&, const FKeyEvent& Event) override
		{
			Record("KeyUp(" + KeyName(Event.GetKey()) + ")");
			return bHandleKeyUp ? FReply::Handled() : FReply::Unhandled();
		}
		FReply OnKeyChar(const FGeometry&, const FCharacterEvent& Event) override
		{
			Record(std::string("Char(") + static_cast<char>(Event.GetCharacter()) + ")");
			return bHandleChar ? FReply::Handled() : FReply::Unhandled();
		}
		FReply OnFocusReceived(const FGeometry&, const FFocusEvent&) override
		{
			// The entry goes in before the hook runs. Whatever the hook sets off, such as another
			// change of focus, therefore comes after it in the trace.
			Record("FocusReceived");
			if (const std::function<void()> Hook = OnFocusReceivedHook)
			{
				Hook();
			}
			return FReply::Unhandled();
		}
		void OnFocusLost(const FFocusEvent&) override
		{
			Record("FocusLost");
			// A copy: the hook may replace itself.
			if (const std::function<void()> Hook = OnFocusLostHook)
			{
				Hook();
			}
		}
		void OnFocusChanging(const FWeakWidgetPath&, const FWidgetPath&, const FFocusEvent&) override { Record("FocusChanging"); }

		std::string Name;
		bool bFocusable = false;
		bool bHandlePreview = false;
		bool bHandleKeyDown = false;
		bool bHandleKeyUp = false;
		bool bHandleChar = false;
		std::function<FReply()> OnKeyDownReply;
		std::function<void()> OnFocusLostHook;
		std::function<void()> OnFocusReceivedHook;

	private:
		void Record(const std::string& Event)
		{
			// A probe built with a null trace still works and just records nothing.
			if (Trace)
			{
				Trace->push_back(Name + ":" + Event);
			}
		}

		std::shared_ptr<FTrace> Trace;
	};

	class FProbeProcessor : public IInputProcessor
	{
	public:
		// The trace must not be null here: the handlers write to it without the check that SProbe
		// makes.
		FProbeProcessor(std::string InName, std::shared_ptr<FTrace> InTrace) : Name(std::move(InName)), Trace(std::move(InTrace)) {}

		void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override
		{
			// std::to_string writes a float with six decimals, so a step of 0.5 gives
			// "Tick(0.500000)".
			Trace->push_back(Name + ":Tick(" + std::to_string(DeltaTime) + ")");
			// Both pointers are kept so that a test can compare which objects were passed in. They
			// own nothing and must not be followed once the application is gone.
			TickApplication = &SlateApp;
			TickCursor = &Cursor.Get();
		}
		bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& Event) override
		{
			Trace->push_back(Name + ":KeyDown(" + KeyName(Event.GetKey()) + ")");
			if (const std::function<void()> Hook = OnKeyDown)
			{
				Hook();
			}
			// Read after the hook has run, so the hook can still decide whether this very event is
			// consumed.
			return bConsumeKeyDown;
		}
		bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent& Event) override
		{
			Trace->push_back(Name + ":KeyUp(" + KeyName(Event.GetKey()) + ")");
			return bConsumeKeyUp;
		}

		std::string Name;
		bool bConsumeKeyDown = false;
		bool bConsumeKeyUp = false;
		std::function<void()> OnKeyDown;
		FSlateApplication* TickApplication = nullptr;
		ICursor* TickCursor = nullptr;

	private:
		std::shared_ptr<FTrace> Trace;
	};

	class FSlateFixture : public testing::Test
	{
	public:
		void SetUp() override { App = FSlateApplication::Create(); }
		void TearDown() override
		{
			// The fixture drops its own reference before the shutdown, so it does not keep the
			// application alive past it.
			App.Reset();
			FSlateApplication::Shutdown();
		}

		TSharedRef<SProbe> Probe(const std::string& Name, bool bFocusable = false)
		{
			// Every probe and processor made by the fixture writes to the same trace, so one list
			// shows the order between them.
			return SNew(SProbe, Trace).Name(Name).bFocusable(bFocusable);
		}
		TSharedRef<FProbeProcessor> Processor(const std::string& Name)
		{
			return MakeShared<FProbeProcessor>(Name, Trace);
		}
		TSharedRef<SWindow> Window(const TSharedRef<SWidget>& Content)
		{
			TSharedRef<SWindow> NewWindow = SNew(SWindow)[Content];
			// Needs the application, so windows can be made only after SetUp has run. The
			// application is given the window here, and the returned reference is for the test to
			// work with.
			App->AddWindow(NewWindow);
			return NewWindow;
		}

		TSharedPtr<FSlateApplication> App;
		std::shared_ptr<FTrace> Trace = std::make_shared<FTrace>();
	};
}
