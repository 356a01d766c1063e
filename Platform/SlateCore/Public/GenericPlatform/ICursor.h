// ICursor: the platform's mouse cursor as the application hands it to input pre-processors each tick; its
// position is the last one an input event carried. EMouseCursor names the shapes a widget may ask for; the
// headless application only reports the shape of the hovered path (FSlateApplication::GetHoveredCursor).
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"

namespace EMouseCursor
{
	enum Type : uint8
	{
		None,
		Default,
		TextEditBeam,
		ResizeLeftRight,
		ResizeUpDown,
		ResizeSouthEast,
		ResizeSouthWest,
		CardinalCross,
		Crosshairs,
		Hand,
		GrabHand,
		GrabHandClosed,
		SlashedCircle,
		EyeDropper,
	};
}

class ICursor
{
public:
	virtual ~ICursor() = default;

	virtual FVector2D GetPosition() const = 0;
	virtual void SetPosition(const int32 X, const int32 Y) = 0;
	virtual EMouseCursor::Type GetType() const = 0;
	virtual void SetType(const EMouseCursor::Type InNewCursor) = 0;
};
