#include "Qel_ConsoleInputLayer.h"

IMPLEMENT_CLASS(UQel_ConsoleInputLayer)
{
	Class.Property(TEXT("FocusTarget"), &ThisClass::FocusTarget);
}

UQel_ConsoleInputLayer::UQel_ConsoleInputLayer()
{
	// Each opening makes a new layer, so the flag is never acted on; it is the layer's declared wish.
	bAutoRestoreFocus = true;
}

void UQel_ConsoleInputLayer::SetView(UWidget* InView)
{
	WidgetTree->RootWidget = InView;
	FocusTarget = InView;
}
