// SQel_ConsoleEditableText: the Slate field of the console's input line. It reports every caret move to its
// console, drops typed characters while bSuppressNextCharacter is set (from its construction, and after a
// handled shortcut, until the next key down or key up), completes the selected suggestion on a bare Right
// arrow while a ghost suffix shows, and paints that suffix dimly right after the caret.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/Input/SEditableText.h"

class UQel_ConsoleSubsystem;

class SQel_ConsoleEditableText : public SEditableText
{
public:
	// What the ghost suffix's colour is: the widget's tint times this, channel by channel.
	static constexpr FLinearColor GhostTint = FLinearColor(0.3f, 0.53f, 0.67f, 0.65f);

	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	void OnCursorMoved(const FTextLocation& InLocation) override;

	// The rest of the selected suggestion, as the console offers it; empty without focus, without a
	// console, with text selected or during an input-method composition.
	FString GhostSuffix() const;

	TWeakObjectPtr<UQel_ConsoleSubsystem> Console;
	int32 CursorColumn = 0;
	bool bSuppressNextCharacter = true;

protected:
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;
};
