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

// How a box slot shares its box: its child's desired size (Automatic) or a weighted share of what is left.
namespace ESlateSizeRule
{
	enum Type : uint8
	{
		Automatic,
		Fill,
	};
}

struct FSlateChildSize
{
	float Value = 1.0f;
	ESlateSizeRule::Type SizeRule = ESlateSizeRule::Fill;

	FSlateChildSize() = default;
	explicit FSlateChildSize(ESlateSizeRule::Type InSizeRule) : SizeRule(InSizeRule) {}
	bool operator==(const FSlateChildSize&) const = default;
};
