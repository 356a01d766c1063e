/*
 * Turns a visibility value into its enumerator's name; a value outside the enumeration gives an
 * empty string.
 */
#include "Layout/Visibility.h"

FString EVisibility::ToString() const
{
	switch (Value)
	{
		case EValue::Visible: return TEXT("Visible");
		case EValue::Collapsed: return TEXT("Collapsed");
		case EValue::Hidden: return TEXT("Hidden");
		case EValue::HitTestInvisible: return TEXT("HitTestInvisible");
		case EValue::SelfHitTestInvisible: return TEXT("SelfHitTestInvisible");
	}
	return FString();
}
