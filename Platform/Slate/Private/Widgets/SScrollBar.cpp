/*
 * Draws a scroll bar and turns presses and drags on it into an offset for its owner. Offset and
 * thumb size are fractions of the content length, from 0 to 1, so the bar needs no content length
 * of its own. The owner feeds them in through SetState; the mouse handlers change the offset
 * through ScrollTo, which reports it by OnUserScrolled. bDraggingThumb ties press, move and
 * release together and also picks the thumb's brush.
 */
#include "Widgets/Layout/SScrollBar.h"

#include "Rendering/DrawElements.h"

#include <algorithm>

void SScrollBar::Construct(const FArguments& InArgs)
{
	// The style is kept by pointer, so one passed in must outlive the bar.
	Style = InArgs._Style ? InArgs._Style : &FScrollBarStyle::GetDefault();
	OnUserScrolled = InArgs._OnUserScrolled;
	Orientation = InArgs._Orientation;
	bAlwaysShowScrollbar = InArgs._AlwaysShowScrollbar;
	Thickness = InArgs._Thickness;
}

void SScrollBar::SetState(float InOffsetFraction, float InThumbSizeFraction, bool bCallOnUserScrolled)
{
	ThumbSizeFraction = std::clamp(InThumbSizeFraction, 0.0f, 1.0f);
	OffsetFraction = std::clamp(InOffsetFraction, 0.0f, 1.0f);
	if (bCallOnUserScrolled)
	{
		OnUserScrolled.ExecuteIfBound(OffsetFraction);
	}
}

FVector2D SScrollBar::ComputeDesiredSize(float) const
{
	// Thickness.X is the size across the bar and Thickness.Y the size along it, so a horizontal
	// bar swaps them.
	return Orientation == Orient_Vertical ? FVector2D(Thickness.X, Thickness.Y) : FVector2D(Thickness.Y, Thickness.X);
}

float SScrollBar::TrackLength(const FGeometry& Geometry) const
{
	return static_cast<float>(Orientation == Orient_Vertical ? Geometry.GetLocalSize().Y : Geometry.GetLocalSize().X);
}

float SScrollBar::LocalAlong(const FGeometry& Geometry, const FVector2D& ScreenPosition) const
{
	const FVector2D Local = Geometry.AbsoluteToLocal(ScreenPosition);
	return static_cast<float>(Orientation == Orient_Vertical ? Local.Y : Local.X);
}

void SScrollBar::ScrollTo(float NewOffset)
{
	// The offset marks the thumb's start, so it stops one thumb short of the end: a thumb of 0.25
	// allows at most 0.75.
	OffsetFraction = std::clamp(NewOffset, 0.0f, std::max(0.0f, 1.0f - ThumbSizeFraction));
	OnUserScrolled.ExecuteIfBound(OffsetFraction);
}

FReply SScrollBar::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	const float Track = TrackLength(MyGeometry);
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || Track <= 0.0f)
	{
		return FReply::Unhandled();
	}
	const float Along = LocalAlong(MyGeometry, MouseEvent.GetScreenSpacePosition()) / Track;
	if (Along < OffsetFraction || Along > OffsetFraction + ThumbSizeFraction)
	{
		// A press on the track brings the thumb's middle there.
		ScrollTo(Along - ThumbSizeFraction * 0.5f);
	}
	bDraggingThumb = true;
	// Taken after the jump, if there was one, so the grabbed point stays under the cursor: with a
	// thumb of 0.25, a press at 0.5 outside it moves the offset to 0.375 and stores 0.125.
	DragGrabOffset = Along - OffsetFraction;
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SScrollBar::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	const float Track = TrackLength(MyGeometry);
	if (!bDraggingThumb || !HasMouseCapture() || Track <= 0.0f)
	{
		return FReply::Unhandled();
	}
	ScrollTo(LocalAlong(MyGeometry, MouseEvent.GetScreenSpacePosition()) / Track - DragGrabOffset);
	return FReply::Handled();
}

FReply SScrollBar::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (!bDraggingThumb || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bDraggingThumb = false;
	return FReply::Handled().ReleaseMouseCapture();
}

void SScrollBar::OnMouseCaptureLost(const FCaptureLostEvent&)
{
	// Capture can go without a button-up; clearing the flag keeps later moves from dragging.
	bDraggingThumb = false;
}

int32 SScrollBar::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	if (!bAlwaysShowScrollbar && !IsNeeded())
	{
		return LayerId;
	}
	const bool bVertical = Orientation == Orient_Vertical;
	const FVector2D Size = AllottedGeometry.GetLocalSize();
	const FSlateBrush& Track = bVertical ? Style->VerticalBackgroundImage : Style->HorizontalBackgroundImage;
	// Dragging is tested before hover because a captured drag can leave the bar.
	const FSlateBrush& Thumb = bDraggingThumb ? Style->DraggedThumbImage : (IsHovered() ? Style->HoveredThumbImage : Style->NormalThumbImage);
	const ESlateDrawEffect Effects = bParentEnabled ? ESlateDrawEffect::None : ESlateDrawEffect::DisabledEffect;
	const FLinearColor& StyleTint = InWidgetStyle.GetColorAndOpacityTint();
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(), &Track, Effects, Track.GetTint(InWidgetStyle) * StyleTint);

	const float Length = static_cast<float>(bVertical ? Size.Y : Size.X);
	// On a track 200 long, offset 0.5 and thumb 0.25 give a thumb 50 long starting at 100.
	const float Start = Length * OffsetFraction;
	const float Extent = Length * ThumbSizeFraction;
	const FVector2D ThumbSize = bVertical ? FVector2D(Size.X, Extent) : FVector2D(Extent, Size.Y);
	const FVector2D ThumbOffset = bVertical ? FVector2D(0.0, Start) : FVector2D(Start, 0.0);
	FSlateDrawElement::MakeBox(OutDrawElements, LayerId + 1, AllottedGeometry.ToPaintGeometry(ThumbSize, FSlateLayoutTransform(ThumbOffset)), &Thumb, Effects,
		Thumb.GetTint(InWidgetStyle) * StyleTint);
	return LayerId + 1;
}
