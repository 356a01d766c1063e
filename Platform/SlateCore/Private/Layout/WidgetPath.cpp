/*
 * Searches widget paths by object address, from the first entry on, and copies a strong path into
 * a weak one in the same order.
 */
#include "Layout/WidgetPath.h"

#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

bool FWidgetPath::ContainsWidget(const SWidget* WidgetToFind) const
{
	for (const FArrangedWidget& Arranged : Widgets)
	{
		if (Arranged.GetWidgetPtr() == WidgetToFind)
		{
			return true;
		}
	}
	return false;
}

TSharedRef<SWidget> FWidgetPath::GetLastWidget() const
{
	// An empty path has no last widget, so callers must test IsValid first.
	check(IsValid());
	return Widgets.Last().Widget;
}

FWeakWidgetPath::FWeakWidgetPath(const FWidgetPath& InWidgetPath)
	: Window(InWidgetPath.TopLevelWindow)
{
	for (const FArrangedWidget& Arranged : InWidgetPath.Widgets)
	{
		Widgets.Add(TWeakPtr<SWidget>(Arranged.Widget));
	}
}

bool FWeakWidgetPath::ContainsWidget(const SWidget* WidgetToFind) const
{
	for (const TWeakPtr<SWidget>& Weak : Widgets)
	{
		// An expired entry pins to null, so it cannot match a live widget.
		if (Weak.Pin().Get() == WidgetToFind)
		{
			return true;
		}
	}
	return false;
}
