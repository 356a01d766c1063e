// ESlateVisibility: UMG's visibility, one value per Slate visibility.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"

enum class ESlateVisibility : uint8
{
	Visible,
	Collapsed,
	Hidden,
	HitTestInvisible,
	SelfHitTestInvisible,
};

namespace UWidgetVisibility
{
	EVisibility ToSlate(ESlateVisibility Visibility);
	ESlateVisibility FromSlate(EVisibility Visibility);
}
