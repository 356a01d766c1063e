// What the UMG widgets share: a setting is stored, and pushed to the live Slate widget, only when it
// changed; a child is shown as its Slate widget, an empty place as the null widget, also in the live
// Slate widget of a content widget whose slot comes or goes.
#pragma once

#include "Components/PanelSlot.h"
#include "Components/Widget.h"
#include "Widgets/SNullWidget.h"

namespace UMGSettings
{
	// Stores Value; true when it differed, so that the caller pushes it.
	template <typename T>
	bool Assign(T& Stored, const T& Value)
	{
		if (Stored == Value)
		{
			return false;
		}
		Stored = Value;
		return true;
	}

	inline TSharedRef<SWidget> SlateOf(UWidget* Content)
	{
		return Content ? Content->TakeWidget() : SNullWidget::NullWidget;
	}

	// The live Slate widget of a content widget (when it has one) shows the slot's content; nullptr for a
	// slot that went.
	template <typename TSlateWidget>
	void ShowContent(const TSharedPtr<TSlateWidget>& Live, const UPanelSlot* Slot)
	{
		if (Live)
		{
			Live->SetContent(SlateOf(Slot ? Slot->Content : nullptr));
		}
	}
}
