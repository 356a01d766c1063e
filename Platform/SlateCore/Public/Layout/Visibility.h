// EVisibility: whether a widget takes part in the tree's layout, paint, focus and input.
// Visible, HitTestInvisible and SelfHitTestInvisible widgets are visible; Hidden keeps its place but is not
// shown; Collapsed takes no space at all. Neither Hidden nor Collapsed widgets, nor anything under them,
// can hold keyboard focus.
#pragma once

#include "CoreMinimal.h"

struct EVisibility
{
	enum class EValue : uint8 { Visible, Collapsed, Hidden, HitTestInvisible, SelfHitTestInvisible };

	static const EVisibility Visible;
	static const EVisibility Collapsed;
	static const EVisibility Hidden;
	static const EVisibility HitTestInvisible;
	static const EVisibility SelfHitTestInvisible;

	constexpr EVisibility() = default;
	constexpr explicit EVisibility(EValue InValue) : Value(InValue) {}

	bool IsVisible() const { return Value != EValue::Collapsed && Value != EValue::Hidden; }
	bool IsHitTestVisible() const { return Value == EValue::Visible; }
	bool AreChildrenHitTestVisible() const { return Value == EValue::Visible || Value == EValue::SelfHitTestInvisible; }
	FString ToString() const;

	bool operator==(const EVisibility& Other) const = default;

private:
	EValue Value = EValue::Visible;
};

inline const EVisibility EVisibility::Visible{EVisibility::EValue::Visible};
inline const EVisibility EVisibility::Collapsed{EVisibility::EValue::Collapsed};
inline const EVisibility EVisibility::Hidden{EVisibility::EValue::Hidden};
inline const EVisibility EVisibility::HitTestInvisible{EVisibility::EValue::HitTestInvisible};
inline const EVisibility EVisibility::SelfHitTestInvisible{EVisibility::EValue::SelfHitTestInvisible};
