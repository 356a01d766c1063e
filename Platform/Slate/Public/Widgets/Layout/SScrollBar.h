// SScrollBar: a track with a thumb (in the application's "Scrollbar" style unless given one). Its state is an offset fraction (where the thumb starts, 0..1) and a
// thumb size fraction (how much of the track it covers, at most 1). SetState sets both and, only when asked,
// raises OnUserScrolled. The user moves the thumb by pressing on it and dragging (the press captures the
// mouse), or by pressing on the track, which centres the thumb there first; each move raises OnUserScrolled
// with the new offset fraction, kept within 0..1 - thumb. Desired size: Thickness across the bar, and as
// much along it. AlwaysShowScrollbar keeps a full thumb visible; otherwise a full thumb hides the bar's paint.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

DECLARE_DELEGATE_OneParam(FOnUserScrolled, float);

class SScrollBar : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SScrollBar)
		: _Style(&FAppStyle::Get().GetWidgetStyle<FScrollBarStyle>(TEXT("Scrollbar"))), _Orientation(Orient_Vertical), _AlwaysShowScrollbar(false), _Thickness(FVector2D(8.0, 8.0))
	{}
		SLATE_ARGUMENT(const FScrollBarStyle*, Style)
		SLATE_EVENT(FOnUserScrolled, OnUserScrolled)
		SLATE_ARGUMENT(EOrientation, Orientation)
		SLATE_ARGUMENT(bool, AlwaysShowScrollbar)
		SLATE_ARGUMENT(FVector2D, Thickness)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetState(float InOffsetFraction, float InThumbSizeFraction, bool bCallOnUserScrolled = false);
	void SetOnUserScrolled(const FOnUserScrolled& InHandler) { OnUserScrolled = InHandler; }
	float DistanceFromTop() const { return OffsetFraction; }
	float DistanceFromBottom() const { return 1.0f - (OffsetFraction + ThumbSizeFraction); }
	float GetThumbSizeFraction() const { return ThumbSizeFraction; }
	bool IsNeeded() const { return ThumbSizeFraction < 1.0f; }
	bool IsScrolling() const { return bDraggingThumb; }
	EOrientation GetOrientation() const { return Orientation; }

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	float TrackLength(const FGeometry& Geometry) const;
	float LocalAlong(const FGeometry& Geometry, const FVector2D& ScreenPosition) const;
	void ScrollTo(float NewOffset);

	const FScrollBarStyle* Style = &FScrollBarStyle::GetDefault();
	FOnUserScrolled OnUserScrolled;
	EOrientation Orientation = Orient_Vertical;
	bool bAlwaysShowScrollbar = false;
	FVector2D Thickness = FVector2D(8.0, 8.0);
	float OffsetFraction = 0.0f;
	float ThumbSizeFraction = 1.0f;
	bool bDraggingThumb = false;
	float DragGrabOffset = 0.0f;
};
