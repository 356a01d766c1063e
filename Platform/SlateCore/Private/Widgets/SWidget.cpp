/*
 * Drives the prepass, arrangement and painting that widgets share, calling virtual-style hooks for
 * the parts that differ. SlatePrepass must run first, because arranging reads the desired sizes it
 * caches. Paint then sets up clipping, the hit-test entry and the painting widget around OnPaint,
 * which in turn paints the children. Focus and capture queries are passed to the application, and
 * the input handlers here leave events unhandled.
 */
#include "Widgets/SWidget.h"

#include "Application/SlateApplicationBase.h"
#include "Input/HittestGrid.h"
#include "Rendering/DrawElements.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SNullWidget.h"

SWidget::SWidget() = default;

SWidget::~SWidget() = default;

void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	Visibility = Args._Visibility;
	Tag = Args._Tag;
	EnabledState = Args._IsEnabled;
	ToolTipText = Args._ToolTipText;
	Cursor = Args._Cursor;
	RenderOpacity = Args._RenderOpacity;
	Clipping = Args._Clipping;
}

void SWidget::SetDebugInfo(const ANSICHAR* InType)
{
	TypeOfWidget = FName(InType);
}

void SWidget::AssignParentWidget(TSharedPtr<SWidget> InParent)
{
	// The null widget sits in many slots at once; it belongs to none of them.
	if (this == &SNullWidget::NullWidget.Get())
	{
		return;
	}
	ParentWidgetPtr = InParent;
}

// Clears the parent link only if it still points at the expected parent. A widget already given to
// a new parent thus keeps the new link when the old one lets go of it.
bool SWidget::ConditionallyDetatchParentWidget(const SWidget* InExpectedParent)
{
	const TSharedPtr<SWidget> Parent = ParentWidgetPtr.Pin();
	// The second test covers a null expected parent: with no parent set, both sides are null and
	// would otherwise match.
	if (Parent.Get() != InExpectedParent || !Parent)
	{
		return false;
	}
	ParentWidgetPtr.Reset();
	return true;
}

void SWidget::SlatePrepass()
{
	SlatePrepass(1.0f);
}

void SWidget::SlatePrepass(float InLayoutScaleMultiplier)
{
	PrepassLayoutScaleMultiplier = InLayoutScaleMultiplier;
	if (GetVisibility() == EVisibility::Collapsed)
	{
		// The children of a collapsed widget are not visited and keep the sizes from their last
		// prepass.
		DesiredSize = FVector2D::ZeroVector;
		return;
	}
	FChildren* Children = GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		// Children go first because ComputeDesiredSize reads their cached sizes.
		Children->GetChildAt(Index)->SlatePrepass(InLayoutScaleMultiplier);
	}
	DesiredSize = ComputeDesiredSize(InLayoutScaleMultiplier);
}

void SWidget::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	// The array may already hold the caller's entries, and only those added by this call are
	// filtered. With 2 present and 3 added, indices 0 and 1 are kept and 2 to 4 are tested. The
	// counter relies on RemoveAll visiting elements in order, once each.
	const int32 First = ArrangedChildren.Num();
	OnArrangeChildren(AllottedGeometry, ArrangedChildren);
	int32 Index = 0;
	ArrangedChildren.RemoveAll([&Index, First](const FArrangedWidget& Arranged) { return Index++ >= First && Arranged.Widget->GetVisibility() == EVisibility::Collapsed; });
}

int32 SWidget::Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
	int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	const EVisibility MyVisibility = GetVisibility();
	// An invisible widget returns before OnPaint, so its whole subtree is neither drawn nor
	// entered in the hit-test grid.
	if (!MyVisibility.IsVisible())
	{
		return LayerId;
	}
	PersistentGeometry = AllottedGeometry;

	const bool bClips = Clipping == EWidgetClipping::ClipToBounds || Clipping == EWidgetClipping::ClipToBoundsAlways || Clipping == EWidgetClipping::ClipToBoundsWithoutIntersecting;
	if (bClips)
	{
		// The clip is pushed before the grid entry is made, so the entry's ClipRect already
		// includes this widget's own bounds. Each push needs the matching pop below.
		OutDrawElements.PushClip(FSlateClippingZone(AllottedGeometry));
	}

	int32 MyEntry = INDEX_NONE;
	// The entry is added before OnPaint, so children can refer to it as their parent and land
	// after it in the grid. FindTopmost depends on that order.
	if (FHittestGrid* Grid = Args.GetHittestGrid())
	{
		FHittestGrid::FEntry Entry;
		// The grid holds a weak reference, so an entry does not keep its widget alive.
		Entry.Widget = const_cast<SWidget*>(this)->AsWeak();
		Entry.Geometry = AllottedGeometry;
		Entry.ClipRect = OutDrawElements.GetClipRect();
		Entry.ParentIndex = Args.GetParentIndex();
		// An ancestor that shuts its children out of hit testing overrides this widget's own
		// visibility.
		Entry.bHitTestable = Args.AreChildrenHitTestable() && MyVisibility.IsHitTestVisible();
		// Being disabled is inherited: under a disabled parent, the entry is disabled as well.
		Entry.bEnabled = bParentEnabled && IsEnabled();
		MyEntry = Grid->AddEntry(std::move(Entry));
	}

	FWidgetStyle ContentStyle = InWidgetStyle;
	// Opacity goes into the style handed to OnPaint, so it reaches the children that are painted
	// with that style.
	ContentStyle.BlendOpacity(RenderOpacity);
	// Children replace the painting widget while OnPaint runs. Each call restores the previous
	// one, so elements a parent adds after its children are still recorded as its own.
	const SWidget* PreviousPainter = OutDrawElements.SetPaintingWidget(this);
	const int32 NewLayer = OnPaint(Args.WithNewParent(MyEntry, MyVisibility.AreChildrenHitTestVisible()), AllottedGeometry, MyCullingRect, OutDrawElements, LayerId,
		ContentStyle, bParentEnabled && IsEnabled());
	OutDrawElements.SetPaintingWidget(PreviousPainter);

	if (bClips)
	{
		OutDrawElements.PopClip();
	}
	return NewLayer;
}

int32 SWidget::PaintArrangedChildren(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	int32 MaxLayer = LayerId;
	for (const FArrangedWidget& Child : ArrangedChildren)
	{
		// Each child starts on the highest layer reached so far. From layer 5, if the first child
		// returns 7, the second starts at 7 and may share that layer.
		MaxLayer = std::max(MaxLayer, Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements, MaxLayer, InWidgetStyle, bParentEnabled));
	}
	return MaxLayer;
}

int32 SWidget::PaintArrangedChildrenStacked(const FPaintArgs& Args, const FArrangedChildren& ArrangedChildren, const FSlateRect& MyCullingRect,
	FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const
{
	int32 MaxLayer = LayerId;
	for (int32 Index = 0; Index < ArrangedChildren.Num(); ++Index)
	{
		const FArrangedWidget& Child = ArrangedChildren[Index];
		// The first child uses the incoming layer, and each later one starts above all before it.
		// From layer 5, if the first returns 7, the second starts at 8.
		const int32 StartLayer = Index == 0 ? LayerId : MaxLayer + 1;
		MaxLayer = std::max(MaxLayer, Child.Widget->Paint(Args, Child.Geometry, MyCullingRect, OutDrawElements, StartLayer, InWidgetStyle, bParentEnabled));
	}
	return MaxLayer;
}

void SWidget::Invalidate(EInvalidateWidgetReason InvalidateReason)
{
	// Reasons accumulate as flags and the counter rises on each call, even for a repeated reason.
	// No layout is done here.
	InvalidateReasons |= InvalidateReason;
	++InvalidationCount;
}

bool SWidget::HasMouseCapture() const
{
	// The initialisation test comes first so that Get is not reached without an application; the
	// answer is then false.
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().HasMouseCapture(*this);
}

bool SWidget::HasKeyboardFocus() const
{
	// Keyboard focus here means the focus of user 0.
	return HasUserFocus(0).IsSet();
}

TOptional<EFocusCause> SWidget::HasUserFocus(int32 UserIndex) const
{
	if (!FSlateApplicationBase::IsInitialized())
	{
		// Without an application the result is unset, which HasKeyboardFocus reads as not focused.
		return TOptional<EFocusCause>();
	}
	return FSlateApplicationBase::Get().HasUserFocus(*this, UserIndex);
}

bool SWidget::HasFocusedDescendants() const
{
	return HasUserFocusedDescendants(0);
}

bool SWidget::HasUserFocusedDescendants(int32 UserIndex) const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().HasUserFocusedDescendants(*this, UserIndex);
}

// This and the handlers below that return a reply report the event as unhandled.
FReply SWidget::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	return FReply::Unhandled();
}

void SWidget::OnFocusLost(const FFocusEvent&)
{
}

void SWidget::OnFocusChanging(const FWeakWidgetPath&, const FWidgetPath&, const FFocusEvent&)
{
}

FReply SWidget::OnPreviewKeyDown(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyDown(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyChar(const FGeometry&, const FCharacterEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDown(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonUp(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseMove(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseWheel(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnDragDetected(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnDragOver(const FGeometry&, const FDragDropEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnDrop(const FGeometry&, const FDragDropEvent&)
{
	return FReply::Unhandled();
}
