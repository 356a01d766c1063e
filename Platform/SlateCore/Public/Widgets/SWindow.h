// SWindow: the root of a widget tree. A window takes part in focus and input only once the application
// has it (FSlateApplication::AddWindow). A window never has a parent and can itself hold keyboard focus.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow) {}
		SLATE_ATTRIBUTE(FText, Title)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	TSharedRef<SWidget> GetContent() const { return ChildSlot.GetWidget(); }
	FText GetTitle() const { return Title.Get(); }
	void SetTitle(const TAttribute<FText>& InTitle) { Title = InTitle; }

	bool SupportsKeyboardFocus() const override { return true; }

private:
	TAttribute<FText> Title;
};
