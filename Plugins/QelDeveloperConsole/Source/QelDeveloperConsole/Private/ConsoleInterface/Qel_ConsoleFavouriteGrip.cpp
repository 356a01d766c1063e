/*
 * Lets the player reorder the favourites by dragging one handle onto another. A left press arms
 * drag detection, and the detected drag carries the source index with a snapshot of the list. The
 * handle under the pointer asks CanDrop whether to light up and again whether to accept, and an
 * accepted drop ends in FQel_ConsoleFavourites::Move. The UMG widget holds the slot index and
 * passes it to its Slate grip.
 */
#include "Qel_ConsoleFavouriteGrip.h"

#include "Qel_ConsoleFavourites.h"
#include "Rendering/DrawElements.h"
#include "Styling/AppStyle.h"
#include "UObject/ReflectionRegistration.h"
#include "Widgets/Text/STextBlock.h"

IMPLEMENT_CLASS(UQel_ConsoleFavouriteGrip)
{
	Class.Function(TEXT("SetSlotIndex"), &ThisClass::SetSlotIndex, TEXT("Index")).Flags(FUNC_BlueprintCallable);
}

bool FFavouriteDrag::CanDrop(int32 TargetIndex) const
{
	if (!DraggedIndex.IsSet() || !Snapshot.IsValidIndex(*DraggedIndex) || !Snapshot.IsValidIndex(TargetIndex) || TargetIndex == *DraggedIndex)
	{
		return false;
	}
	// A list changed during the drag would move another entry than the one the player picked up.
	const TArray<FString>& Current = FQel_ConsoleFavourites::Get();
	if (Current.Num() != Snapshot.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Current.Num(); ++Index)
	{
		// An entry that differs only in letter case counts as unchanged.
		if (!Current[Index].Equals(Snapshot[Index], ESearchCase::IgnoreCase))
		{
			return false;
		}
	}
	return true;
}

// Runs inside Construct of the drag operation, so the index and the snapshot must be filled in by
// then; otherwise the decorator is empty.
TSharedPtr<SWidget> FFavouriteDrag::GetDefaultDecorator() const
{
	const bool bKnown = DraggedIndex.IsSet() && Snapshot.IsValidIndex(*DraggedIndex);
	return SNew(STextBlock).Text(bKnown ? FText::FromString(Snapshot[*DraggedIndex]) : FText::GetEmpty());
}

void SFavouriteGrip::Construct(const FArguments&)
{
	SetCursor(EMouseCursor::GrabHand);
	SetToolTipText(FText::FromString(TEXT("Drag onto another favourite's handle to reorder. Shortcuts follow the numbered positions.")));
}

FReply SFavouriteGrip::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	// The press only arms detection; the drag starts once the pointer has moved far enough, so a
	// plain click moves nothing.
	return FReply::Handled().DetectDrag(AsShared(), EKeys::LeftMouseButton);
}

FReply SFavouriteGrip::OnDragDetected(const FGeometry&, const FPointerEvent&)
{
	const TArray<FString>& Favourites = FQel_ConsoleFavourites::Get();
	// The list may have become shorter since the index was set.
	if (!SlotIndex.IsSet() || !Favourites.IsValidIndex(*SlotIndex))
	{
		return FReply::Unhandled();
	}
	const TSharedRef<FFavouriteDrag> Drag = MakeShared<FFavouriteDrag>();
	// Both fields are set before Construct, which builds the decorator from them.
	Drag->DraggedIndex = SlotIndex;
	Drag->Snapshot = Favourites;
	Drag->Construct();
	return FReply::Handled().BeginDragDrop(Drag);
}

// A drag of another kind gives a null operation here and is refused.
bool SFavouriteGrip::AcceptsDrop(const FDragDropEvent& DragDropEvent) const
{
	const TSharedPtr<FFavouriteDrag> Drag = DragDropEvent.GetOperationAs<FFavouriteDrag>();
	return Drag && SlotIndex.IsSet() && Drag->CanDrop(*SlotIndex);
}

void SFavouriteGrip::SetDropHighlight(bool bInHighlight)
{
	bDropHighlight = bInHighlight;
	// The highlight changes colour only, so a repaint is enough and no layout is needed.
	Invalidate(EInvalidateWidgetReason::Paint);
}

void SFavouriteGrip::OnDragEnter(const FGeometry&, const FDragDropEvent& DragDropEvent)
{
	SetDropHighlight(AcceptsDrop(DragDropEvent));
}

void SFavouriteGrip::OnDragLeave(const FDragDropEvent&)
{
	SetDropHighlight(false);
}

FReply SFavouriteGrip::OnDrop(const FGeometry&, const FDragDropEvent& DragDropEvent)
{
	SetDropHighlight(false);
	// Tested again because the highlight was decided on entry and the list may have changed since.
	// Passing also guarantees that both indices dereferenced below are set.
	if (!AcceptsDrop(DragDropEvent))
	{
		return FReply::Unhandled();
	}
	FQel_ConsoleFavourites::Move(*DragDropEvent.GetOperationAs<FFavouriteDrag>()->DraggedIndex, *SlotIndex);
	return FReply::Handled();
}

FVector2D SFavouriteGrip::ComputeDesiredSize(float) const
{
	return FVector2D(16.0, 24.0);
}

int32 SFavouriteGrip::OnPaint(const FPaintArgs&, const FGeometry& AllottedGeometry, const FSlateRect&, FSlateWindowElementList& OutDrawElements, int32 LayerId,
	const FWidgetStyle&, bool) const
{
	// Two columns of three dots, each 2 by 2 units, placed to fit the 16 by 24 desired size.
	static constexpr FVector2D Dots[] = {{4.0, 5.0}, {9.0, 5.0}, {4.0, 10.0}, {9.0, 10.0}, {4.0, 15.0}, {9.0, 15.0}};
	// The drop highlight wins over the hover colour.
	const FLinearColor Color = bDropHighlight ? FLinearColor(1.0f, 0.75f, 0.2f, 1.0f) : IsHovered() ? FLinearColor::White : FLinearColor(0.35f, 0.45f, 0.5f, 1.0f);
	const FSlateBrush* Brush = FAppStyle::Get().GetBrush(FName(TEXT("WhiteBrush")));
	for (const FVector2D& Dot : Dots)
	{
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry.ToPaintGeometry(FVector2D(2.0, 2.0), FSlateLayoutTransform(Dot)), Brush, ESlateDrawEffect::None, Color);
	}
	return LayerId;
}

void UQel_ConsoleFavouriteGrip::SetSlotIndex(int32 Index)
{
	// Kept here as well, so that RebuildWidget can give the index to a grip made later.
	SlotIndex = Index;
	if (const TSharedPtr<SWidget> Widget = GetCachedWidget())
	{
		StaticCastSharedPtr<SFavouriteGrip>(Widget)->SetSlotIndex(Index);
	}
}

TSharedRef<SWidget> UQel_ConsoleFavouriteGrip::RebuildWidget()
{
	const TSharedRef<SFavouriteGrip> Grip = SNew(SFavouriteGrip);
	if (SlotIndex.IsSet())
	{
		Grip->SetSlotIndex(SlotIndex);
	}
	return Grip;
}
