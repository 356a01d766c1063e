// The value column of a property's default row: what the user sees of one value and edits it with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"
#include "Widgets/SWidget.h"

class SDetailsView;

namespace QelDetails
{
	// A bool: a check box showing the value and setting it when toggled; any other single value: a text
	// field showing the value and committing what was typed with Enter.
	TSharedRef<SWidget> MakeValueWidget(const TSharedRef<SDetailsView>& View, const FProperty& Property, const FString& Path);
}
