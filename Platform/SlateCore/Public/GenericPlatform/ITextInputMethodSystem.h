// ITextInputMethodContext: what a text-input method (an IME) asks of the text field it composes into: where
// a range of the text is on screen, where the field is, and whether a composition is in progress. There is
// no operating-system IME: BeginComposition and EndComposition are how a host (or a test) says that one
// starts and ends.
// - GetTextBounds: the range's absolute position is the bottom-left corner of its line (where candidate
//   windows go), its size the range's width by the line's height; an empty range has zero width.
// - GetScreenBounds: the field's absolute position and size.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"

class ITextInputMethodContext
{
public:
	virtual ~ITextInputMethodContext() = default;

	virtual bool IsComposing() = 0;
	virtual void BeginComposition() = 0;
	virtual void EndComposition() = 0;
	virtual void GetTextBounds(const uint32 BeginIndex, const uint32 Length, FVector2D& Position, FVector2D& Size) = 0;
	virtual void GetScreenBounds(FVector2D& Position, FVector2D& Size) = 0;
};
