/*
 * Builds a chord's display text; the long or short choice reaches only the key's name, so modifier
 * prefixes never change.
 */
#include "Framework/Commands/InputChord.h"

FText FInputChord::GetInputText(bool bLongDisplayName) const
{
	if (!Key.IsValid())
	{
		return FText::GetEmpty();
	}
	FString Text;
	if (bCtrl)
	{
		Text += TEXT("Ctrl+");
	}
	if (bAlt)
	{
		Text += TEXT("Alt+");
	}
	if (bShift)
	{
		Text += TEXT("Shift+");
	}
	if (bCmd)
	{
		Text += TEXT("Cmd+");
	}
	Text += Key.GetDisplayName(bLongDisplayName).ToString();
	return FText::FromString(std::move(Text));
}
