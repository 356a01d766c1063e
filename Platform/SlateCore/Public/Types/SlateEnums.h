// Enumerations shared by layout, text and controls.
#pragma once

#include "CoreMinimal.h"

enum EHorizontalAlignment : uint8
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

enum EVerticalAlignment : uint8
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

enum EOrientation : uint8
{
	Orient_Horizontal,
	Orient_Vertical,
};

// How a line that is too wide for its wrap width breaks: only at spaces, or also between the characters of
// a word that alone is wider than the line.
enum class ETextWrappingPolicy : uint8
{
	DefaultWrapping,
	AllowPerCharacterWrapping,
};

// What a line wider than its arranged width shows: all of it, cut by the clip rectangle, or its start
// followed by an ellipsis.
enum class ETextOverflowPolicy : uint8
{
	Clip,
	Ellipsis,
};

enum class ETextJustify : uint8
{
	Left,
	Center,
	Right,
};

namespace EStretch
{
	enum Type : uint8
	{
		None,
		Fill,
		ScaleToFit,
		ScaleToFitX,
		ScaleToFitY,
		ScaleToFill,
		UserSpecified,
	};
}

namespace EButtonClickMethod
{
	// DownAndUp: a press and a release over the button; MouseDown: the press alone; MouseUp: a release
	// over the button, wherever the press was; PreciseClick behaves as DownAndUp here.
	enum Type : uint8
	{
		DownAndUp,
		MouseDown,
		MouseUp,
		PreciseClick,
	};
}
