// The drag handle of one row of the console's favourites panel: dragging one handle onto another moves that
// favourite to the other's position in the settings' FavouriteCommands (which is saved and announced to
// every console, so each panel redraws in the new order). The drag carries a copy of the list as it was when
// it began: once the list changes, from another console or the settings page, no handle takes the drop and
// none lights up. A handle without a position in the list neither starts a drag nor takes one.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Input/DragAndDrop.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class FFavouriteDrag : public FDragDropOperation
{
public:
	DRAG_DROP_OPERATOR_TYPE(FFavouriteDrag, FDragDropOperation)

	// Whether the dragged favourite may be dropped on that position: both positions lie in the snapshot and
	// differ, and the list still equals the snapshot, ignoring case.
	bool CanDrop(int32 TargetIndex) const;
	// The dragged command line, following the cursor.
	TSharedPtr<SWidget> GetDefaultDecorator() const override;

	TOptional<int32> DraggedIndex;
	// FavouriteCommands when the drag began.
	TArray<FString> Snapshot;
};

class SFavouriteGrip : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SFavouriteGrip) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetSlotIndex(TOptional<int32> InSlotIndex) { SlotIndex = InSlotIndex; }
	TOptional<int32> GetSlotIndex() const { return SlotIndex; }
	bool IsDropHighlighted() const { return bDropHighlight; }

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnDragEnter(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;
	void OnDragLeave(const FDragDropEvent& DragDropEvent) override;
	FReply OnDrop(const FGeometry& MyGeometry, const FDragDropEvent& DragDropEvent) override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	// The favourite drag hovering here, when this handle would take it.
	bool AcceptsDrop(const FDragDropEvent& DragDropEvent) const;
	void SetDropHighlight(bool bInHighlight);

	// The position in FavouriteCommands of the favourite this handle stands for.
	TOptional<int32> SlotIndex;
	// A favourite drag that may be dropped here hovers over the handle.
	bool bDropHighlight = false;
};

UCLASS()
class UQel_ConsoleFavouriteGrip : public UWidget
{
	GENERATED_BODY(UQel_ConsoleFavouriteGrip, UWidget)

public:
	UFUNCTION(BlueprintCallable)
	void SetSlotIndex(int32 Index);

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	// Survives the rebuild of the Slate widget, which is reached through the cached widget only.
	TOptional<int32> SlotIndex;
};
