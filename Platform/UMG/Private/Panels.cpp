// The UMG panels with slots: vertical and horizontal boxes, overlays, wrap boxes and scroll boxes.
#include "Components/Overlay.h"
#include "Components/ScrollBox.h"
#include "Components/VerticalBox.h"
#include "Components/WrapBox.h"
#include "Widgets/SNullWidget.h"
#include "WidgetSettings.h"

// Shared base of the vertical and horizontal box slots. It stays abstract, so panels create one of
// the two concrete classes.
IMPLEMENT_CLASS(UBoxSlotBase)
{
	Class.ClassFlags(CLASS_Abstract);
}
IMPLEMENT_CLASS(UVerticalBoxSlot) {}
IMPLEMENT_CLASS(UHorizontalBoxSlot) {}
IMPLEMENT_CLASS(UVerticalBox) {}
IMPLEMENT_CLASS(UHorizontalBox) {}
IMPLEMENT_CLASS(UOverlaySlot) {}
IMPLEMENT_CLASS(UOverlay) {}
IMPLEMENT_CLASS(UWrapBoxSlot) {}
IMPLEMENT_CLASS(UWrapBox) {}
IMPLEMENT_CLASS(UScrollBoxSlot) {}
IMPLEMENT_CLASS(UScrollBox) {}

using UMGSettings::Assign;
using UMGSettings::SlateOf;

// --- Vertical and horizontal boxes ---

void UBoxSlotBase::SetSize(FSlateChildSize InSize)
{
	// The slot setters push all properties again through SynchronizeProperties, which returns
	// early while the slot is not in a live box.
	if (Assign(Size, InSize))
	{
		SynchronizeProperties();
	}
}

void UBoxSlotBase::SetPadding(FMargin InPadding)
{
	if (Assign(Padding, InPadding))
	{
		SynchronizeProperties();
	}
}

void UBoxSlotBase::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	if (Assign(HorizontalAlignment, InHorizontalAlignment))
	{
		SynchronizeProperties();
	}
}

void UBoxSlotBase::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	if (Assign(VerticalAlignment, InVerticalAlignment))
	{
		SynchronizeProperties();
	}
}

void UBoxSlotBase::SynchronizeProperties()
{
	if (!LiveSlot)
	{
		return;
	}
	// Size.Value counts only for the fill rule: a fill size of 2 calls SetFillWidth(2), while an
	// automatic size ignores the number. Despite "Width" in their names, the same two calls serve
	// vertical boxes too.
	if (Size.SizeRule == ESlateSizeRule::Automatic)
	{
		LiveSlot->SetAutoWidth();
	}
	else
	{
		LiveSlot->SetFillWidth(Size.Value);
	}
	LiveSlot->SetPadding(Padding);
	LiveSlot->SetHorizontalAlignment(HorizontalAlignment);
	LiveSlot->SetVerticalAlignment(VerticalAlignment);
}

void UBoxSlotBase::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// LiveSlot is a plain pointer into the Slate box and does not keep it alive, so it has to be
	// cleared when the box is let go.
	LiveSlot = nullptr;
}

void UBoxSlotBase::BuildSlot(SBoxPanel& Box)
{
	Box.AddSlot()[SlateOf(Content)];
	// AddSlot appends, so the slot just made is the last one: with three slots in the box it is
	// index 2.
	LiveSlot = &Box.GetSlot(Box.NumSlots() - 1);
	// The new live slot has only its content so far; this applies size, padding and alignment.
	SynchronizeProperties();
}

void UBoxSlotBase::RemoveFromBox(SBoxPanel& Box)
{
	if (LiveSlot)
	{
		// Looked up through the widget that the live slot really holds, not through Content. The
		// pointer must not be used after the removal, hence the reset. A second call finds null
		// and does nothing.
		Box.RemoveSlot(LiveSlot->GetWidget());
		LiveSlot = nullptr;
	}
}

TSharedRef<SWidget> UVerticalBox::RebuildWidget()
{
	MyVerticalBox = SNew(SVerticalBox);
	// Slots added while no live box existed were only recorded in Slots; they get their live
	// counterparts here, in list order.
	for (UPanelSlot* PanelSlot : Slots)
	{
		CastChecked<UBoxSlotBase>(PanelSlot)->BuildSlot(*MyVerticalBox);
	}
	return MyVerticalBox.ToSharedRef();
}

void UVerticalBox::OnSlotAdded(UPanelSlot* InSlot)
{
	// Without a live box there is nothing to mirror; RebuildWidget picks the slot up later.
	if (MyVerticalBox)
	{
		CastChecked<UBoxSlotBase>(InSlot)->BuildSlot(*MyVerticalBox);
	}
}

void UVerticalBox::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyVerticalBox)
	{
		CastChecked<UBoxSlotBase>(InSlot)->RemoveFromBox(*MyVerticalBox);
	}
}

void UVerticalBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyVerticalBox.Reset();
	// The base call reaches the slots only when children are released too. This loop runs in both
	// cases, so no slot keeps a LiveSlot into the dropped box; false leaves the children's own
	// widgets alone.
	for (UPanelSlot* PanelSlot : Slots)
	{
		PanelSlot->ReleaseSlateResources(false);
	}
}

TSharedRef<SWidget> UHorizontalBox::RebuildWidget()
{
	MyHorizontalBox = SNew(SHorizontalBox);
	for (UPanelSlot* PanelSlot : Slots)
	{
		// BuildSlot takes the common SBoxPanel type, so the same slot code fills horizontal and
		// vertical boxes. The cast requires a slot made from a UBoxSlotBase class.
		CastChecked<UBoxSlotBase>(PanelSlot)->BuildSlot(*MyHorizontalBox);
	}
	return MyHorizontalBox.ToSharedRef();
}

void UHorizontalBox::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyHorizontalBox)
	{
		CastChecked<UBoxSlotBase>(InSlot)->BuildSlot(*MyHorizontalBox);
	}
}

void UHorizontalBox::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyHorizontalBox)
	{
		// Runs before RemoveChildAt clears the slot's links, and also for every slot when
		// SynchronizeSlotOrder rebuilds the order.
		CastChecked<UBoxSlotBase>(InSlot)->RemoveFromBox(*MyHorizontalBox);
	}
}

void UHorizontalBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyHorizontalBox.Reset();
	// Clears each LiveSlot after the box reference is dropped, even when the children are kept.
	for (UPanelSlot* PanelSlot : Slots)
	{
		PanelSlot->ReleaseSlateResources(false);
	}
}

// --- Overlay ---

void UOverlaySlot::SetPadding(FMargin InPadding)
{
	if (Assign(Padding, InPadding))
	{
		SynchronizeProperties();
	}
}

void UOverlaySlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	if (Assign(HorizontalAlignment, InHorizontalAlignment))
	{
		SynchronizeProperties();
	}
}

void UOverlaySlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	if (Assign(VerticalAlignment, InVerticalAlignment))
	{
		SynchronizeProperties();
	}
}

void UOverlaySlot::SynchronizeProperties()
{
	// Before BuildSlot and after release there is no live slot; the values then wait in the
	// properties until the next BuildSlot.
	if (LiveSlot)
	{
		LiveSlot->SetPadding(Padding);
		LiveSlot->SetHorizontalAlignment(HorizontalAlignment);
		LiveSlot->SetVerticalAlignment(VerticalAlignment);
	}
}

void UOverlaySlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	LiveSlot = nullptr;
}

void UOverlaySlot::BuildSlot(SOverlay& Overlay)
{
	Overlay.AddSlot()[SlateOf(Content)];
	// An overlay paints later slots over earlier ones, so appending in list order also fixes which
	// child is on top.
	LiveSlot = &Overlay.GetSlot(Overlay.GetNumWidgets() - 1);
	SynchronizeProperties();
}

void UOverlaySlot::RemoveFromOverlay(SOverlay& Overlay)
{
	if (LiveSlot)
	{
		// The widget must be read from the live slot before the slot is removed, and the pointer
		// cleared afterwards.
		Overlay.RemoveSlot(LiveSlot->GetWidget());
		LiveSlot = nullptr;
	}
}

TSharedRef<SWidget> UOverlay::RebuildWidget()
{
	MyOverlay = SNew(SOverlay);
	for (UPanelSlot* PanelSlot : Slots)
	{
		CastChecked<UOverlaySlot>(PanelSlot)->BuildSlot(*MyOverlay);
	}
	return MyOverlay.ToSharedRef();
}

void UOverlay::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyOverlay)
	{
		CastChecked<UOverlaySlot>(InSlot)->BuildSlot(*MyOverlay);
	}
}

void UOverlay::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyOverlay)
	{
		CastChecked<UOverlaySlot>(InSlot)->RemoveFromOverlay(*MyOverlay);
	}
}

void UOverlay::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyOverlay.Reset();
	// Passes false because releasing the children, if asked for, was already handled by the base
	// call.
	for (UPanelSlot* PanelSlot : Slots)
	{
		PanelSlot->ReleaseSlateResources(false);
	}
}

// --- Wrap box ---

void UWrapBoxSlot::SetPadding(FMargin InPadding)
{
	if (Assign(Padding, InPadding))
	{
		SynchronizeProperties();
	}
}

void UWrapBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	if (Assign(VerticalAlignment, InVerticalAlignment))
	{
		SynchronizeProperties();
	}
}

void UWrapBoxSlot::SynchronizeProperties()
{
	if (LiveSlot)
	{
		// Wrap box slots carry only padding and vertical alignment; there is no horizontal
		// alignment to send.
		LiveSlot->SetPadding(Padding);
		LiveSlot->SetVerticalAlignment(VerticalAlignment);
	}
}

void UWrapBoxSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	LiveSlot = nullptr;
}

void UWrapBoxSlot::BuildSlot(SWrapBox& WrapBox)
{
	WrapBox.AddSlot()[SlateOf(Content)];
	// Fetched after the append, when the last index belongs to this slot.
	LiveSlot = &WrapBox.GetSlot(WrapBox.NumSlots() - 1);
	SynchronizeProperties();
}

void UWrapBoxSlot::RemoveFromWrapBox(SWrapBox& WrapBox)
{
	if (LiveSlot)
	{
		WrapBox.RemoveSlot(LiveSlot->GetWidget());
		LiveSlot = nullptr;
	}
}

void UWrapBox::SetInnerSlotPadding(FVector2D InPadding)
{
	if (Assign(InnerSlotPadding, InPadding) && MyWrapBox)
	{
		MyWrapBox->SetInnerSlotPadding(InnerSlotPadding);
	}
}

void UWrapBox::SetWrapSize(float InWrapSize)
{
	// The wrap size is stored and sent even while bExplicitWrapSize is off, so it is ready when
	// that flag is turned on.
	if (Assign(WrapSize, InWrapSize) && MyWrapBox)
	{
		MyWrapBox->SetWrapSize(WrapSize);
	}
}

void UWrapBox::SetExplicitWrapSize(bool bInExplicitWrapSize)
{
	if (Assign(bExplicitWrapSize, bInExplicitWrapSize) && MyWrapBox)
	{
		// The two flags are opposites: an explicit wrap size of 300 means UseAllottedSize(false)
		// and wrapping at 300, otherwise the width given by the parent decides. Keep the negation
		// the same here, in SynchronizeProperties and in RebuildWidget.
		MyWrapBox->SetUseAllottedSize(!bExplicitWrapSize);
	}
}

void UWrapBox::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyWrapBox)
	{
		MyWrapBox->SetInnerSlotPadding(InnerSlotPadding);
		MyWrapBox->SetWrapSize(WrapSize);
		MyWrapBox->SetUseAllottedSize(!bExplicitWrapSize);
	}
}

TSharedRef<SWidget> UWrapBox::RebuildWidget()
{
	// All settings go in before the slots, so the box is fully configured when the first child is
	// added.
	MyWrapBox = SNew(SWrapBox).UseAllottedSize(!bExplicitWrapSize).WrapSize(WrapSize).InnerSlotPadding(InnerSlotPadding);
	for (UPanelSlot* PanelSlot : Slots)
	{
		CastChecked<UWrapBoxSlot>(PanelSlot)->BuildSlot(*MyWrapBox);
	}
	return MyWrapBox.ToSharedRef();
}

void UWrapBox::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyWrapBox)
	{
		CastChecked<UWrapBoxSlot>(InSlot)->BuildSlot(*MyWrapBox);
	}
}

void UWrapBox::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyWrapBox)
	{
		CastChecked<UWrapBoxSlot>(InSlot)->RemoveFromWrapBox(*MyWrapBox);
	}
}

void UWrapBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyWrapBox.Reset();
	// Needed although the box is already gone: the slot objects outlive it and would keep pointers
	// into it.
	for (UPanelSlot* PanelSlot : Slots)
	{
		PanelSlot->ReleaseSlateResources(false);
	}
}

// --- Scroll box ---

void UScrollBoxSlot::SetPadding(FMargin InPadding)
{
	if (Assign(Padding, InPadding))
	{
		SynchronizeProperties();
	}
}

void UScrollBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	if (Assign(HorizontalAlignment, InHorizontalAlignment))
	{
		SynchronizeProperties();
	}
}

void UScrollBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	if (Assign(VerticalAlignment, InVerticalAlignment))
	{
		SynchronizeProperties();
	}
}

void UScrollBoxSlot::SynchronizeProperties()
{
	// Also reached from the setters, which may run while the slot is not in a live scroll box.
	if (LiveSlot)
	{
		LiveSlot->SetPadding(Padding);
		LiveSlot->SetHorizontalAlignment(HorizontalAlignment);
		LiveSlot->SetVerticalAlignment(VerticalAlignment);
	}
}

void UScrollBoxSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	LiveSlot = nullptr;
}

void UScrollBoxSlot::BuildSlot(SScrollBox& ScrollBox)
{
	ScrollBox.AddSlot()[SlateOf(Content)];
	// The pointer belongs to the scroll box and is valid only until the slot is removed or the box
	// is released.
	LiveSlot = &ScrollBox.GetSlot(ScrollBox.NumSlots() - 1);
	SynchronizeProperties();
}

void UScrollBoxSlot::RemoveFromScrollBox(SScrollBox& ScrollBox)
{
	if (LiveSlot)
	{
		ScrollBox.RemoveSlot(LiveSlot->GetWidget());
		LiveSlot = nullptr;
	}
}

void UScrollBox::SetScrollBarVisibility(ESlateVisibility InVisibility)
{
	if (Assign(ScrollBarVisibility, InVisibility) && MyScrollBox)
	{
		// UMG and Slate use different visibility types, so the stored value is converted each time
		// it is handed over.
		MyScrollBox->SetScrollBarVisibility(UWidgetVisibility::ToSlate(ScrollBarVisibility));
	}
}

void UScrollBox::SetScrollbarThickness(const FVector2D& InThickness)
{
	if (Assign(ScrollbarThickness, InThickness) && MyScrollBox)
	{
		MyScrollBox->SetScrollBarThickness(ScrollbarThickness);
	}
}

void UScrollBox::SetScrollbarPadding(const FMargin& InPadding)
{
	if (Assign(ScrollbarPadding, InPadding) && MyScrollBox)
	{
		MyScrollBox->SetScrollBarPadding(ScrollbarPadding);
	}
}

float UScrollBox::GetScrollOffset() const
{
	// The live widget knows the current position, including scrolling by the user; without one the
	// last requested offset is the best answer.
	return MyScrollBox ? MyScrollBox->GetScrollOffset() : DesiredScrollOffset;
}

void UScrollBox::SetScrollOffset(float NewScrollOffset)
{
	DesiredScrollOffset = NewScrollOffset;
	// The latest request wins, so an earlier ScrollToEnd must not override this offset at the next
	// rebuild.
	bDesiredScrollToEnd = false;
	if (MyScrollBox)
	{
		MyScrollBox->SetScrollOffset(NewScrollOffset);
	}
}

void UScrollBox::ScrollToEnd()
{
	// DesiredScrollOffset keeps its value but is passed over at a rebuild while this flag is set.
	bDesiredScrollToEnd = true;
	if (MyScrollBox)
	{
		MyScrollBox->ScrollToEnd();
	}
}

void UScrollBox::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyScrollBox)
	{
		// Only the scroll bar settings are pushed. The offset is left out, so synchronizing does
		// not move the view.
		MyScrollBox->SetScrollBarVisibility(UWidgetVisibility::ToSlate(ScrollBarVisibility));
		MyScrollBox->SetScrollBarThickness(ScrollbarThickness);
		MyScrollBox->SetScrollBarPadding(ScrollbarPadding);
	}
}

TSharedRef<SWidget> UScrollBox::RebuildWidget()
{
	// Orientation is handed over here and not in SynchronizeProperties.
	MyScrollBox = SNew(SScrollBox)
		.Orientation(Orientation)
		.ScrollBarVisibility(UWidgetVisibility::ToSlate(ScrollBarVisibility))
		.ScrollBarThickness(ScrollbarThickness)
		.ScrollBarPadding(ScrollbarPadding);
	// A new widget starts at the last requested position. SetScrollOffset(120) followed by
	// ScrollToEnd starts at the end; the reverse order starts at 120. Scrolling by the user is not
	// stored in these fields.
	if (bDesiredScrollToEnd)
	{
		MyScrollBox->ScrollToEnd();
	}
	else
	{
		MyScrollBox->SetScrollOffset(DesiredScrollOffset);
	}
	for (UPanelSlot* PanelSlot : Slots)
	{
		CastChecked<UScrollBoxSlot>(PanelSlot)->BuildSlot(*MyScrollBox);
	}
	return MyScrollBox.ToSharedRef();
}

void UScrollBox::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyScrollBox)
	{
		CastChecked<UScrollBoxSlot>(InSlot)->BuildSlot(*MyScrollBox);
	}
}

void UScrollBox::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyScrollBox)
	{
		// Takes out just this child's live slot; the scroll request fields are not touched.
		CastChecked<UScrollBoxSlot>(InSlot)->RemoveFromScrollBox(*MyScrollBox);
	}
}

void UScrollBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyScrollBox.Reset();
	// Each slot drops its pointer into the old scroll box; a later RebuildWidget sets it again
	// through BuildSlot.
	for (UPanelSlot* PanelSlot : Slots)
	{
		PanelSlot->ReleaseSlateResources(false);
	}
}
