// Widget paths: the chain of widgets from a window down to one widget, first entry the window.
// FWidgetPath holds its widgets strongly, so a path taken for routing keeps every widget on it alive while
// an event travels along it, even when a handler removes them from the tree. FWeakWidgetPath remembers a
// path without keeping it alive.
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedChildren.h"

class SWidget;
class SWindow;

class FWidgetPath
{
public:
	FWidgetPath() = default;
	FWidgetPath(TSharedPtr<SWindow> InTopLevelWindow, const FArrangedChildren& InWidgetPath)
		: Widgets(InWidgetPath), TopLevelWindow(std::move(InTopLevelWindow))
	{
	}

	bool IsValid() const { return Widgets.Num() > 0; }
	bool ContainsWidget(const SWidget* WidgetToFind) const;
	TSharedRef<SWidget> GetLastWidget() const;
	TSharedRef<SWindow> GetWindow() const { return TopLevelWindow.ToSharedRef(); }

	FArrangedChildren Widgets;
	TSharedPtr<SWindow> TopLevelWindow;
};

class FWeakWidgetPath
{
public:
	FWeakWidgetPath() = default;
	FWeakWidgetPath(const FWidgetPath& InWidgetPath);

	bool IsValid() const { return Widgets.Num() > 0 && Window.IsValid(); }
	bool ContainsWidget(const SWidget* WidgetToFind) const;
	TWeakPtr<SWidget> GetLastWidget() const { return Widgets.Num() > 0 ? Widgets.Last() : TWeakPtr<SWidget>(); }

	TArray<TWeakPtr<SWidget>> Widgets;
	TWeakPtr<SWindow> Window;
};
