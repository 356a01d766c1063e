// FSlateApplicationBase: what widgets may ask of the running application, chiefly who has focus.
// The application (FSlateApplication, in Slate) registers itself here while it exists; IsInitialized is
// false before the host creates it and after it shuts down. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class SWidget;

class FSlateApplicationBase
{
public:
	static bool IsInitialized() { return CurrentBaseApplication != nullptr; }
	static FSlateApplicationBase& Get()
	{
		check(CurrentBaseApplication);
		return *CurrentBaseApplication;
	}

	virtual ~FSlateApplicationBase() = default;

	virtual TSharedPtr<SWidget> GetKeyboardFocusedWidget() const = 0;
	virtual TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const = 0;
	// Set, with the cause of the focus, when the widget is the end of the user's focus path.
	virtual TOptional<EFocusCause> HasUserFocus(const SWidget& Widget, int32 UserIndex) const = 0;
	// True when the widget is on the user's focus path before its end.
	virtual bool HasUserFocusedDescendants(const SWidget& Widget, int32 UserIndex) const = 0;
	virtual bool HasMouseCapture(const SWidget& Widget) const = 0;
	// The application's scale: a window's root geometry has it, so a unit of layout is this many pixels.
	virtual float GetApplicationScale() const = 0;

protected:
	static FSlateApplicationBase* CurrentBaseApplication;
};
