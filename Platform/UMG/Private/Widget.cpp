/*
 * Keeps a widget's settings on the UObject and copies them to its Slate widget while one is alive.
 * TakeWidget builds that Slate widget on demand and SynchronizeProperties replays the stored
 * settings onto it, so a setting made before the build is not lost. MyWidget is a weak pointer:
 * whoever took the widget keeps it alive, and readers pin it first and cope with null. The parent
 * is found through the panel slot, the owning player through the chain of outers.
 */
#include "Components/Widget.h"

#include "Blueprint/UserWidget.h"
#include "GameFramework/PlayerController.h"

#include "Components/PanelSlot.h"
#include "Components/PanelWidget.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

IMPLEMENT_CLASS(UVisual)
{
	Class.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UWidget)
{
	Class.ClassFlags(CLASS_Abstract);
	Class.Property(TEXT("Slot"), &ThisClass::Slot);
}

IMPLEMENT_CLASS(UPanelSlot)
{
	Class.Property(TEXT("Parent"), &ThisClass::Parent);
	Class.Property(TEXT("Content"), &ThisClass::Content);
}

EVisibility UWidgetVisibility::ToSlate(ESlateVisibility Visibility)
{
	switch (Visibility)
	{
		case ESlateVisibility::Collapsed: return EVisibility::Collapsed;
		case ESlateVisibility::Hidden: return EVisibility::Hidden;
		case ESlateVisibility::HitTestInvisible: return EVisibility::HitTestInvisible;
		case ESlateVisibility::SelfHitTestInvisible: return EVisibility::SelfHitTestInvisible;
		default: return EVisibility::Visible;
	}
}

// EVisibility is a class, not an enum, so it is compared value by value. Anything not matched,
// Visible included, comes back as Visible.
ESlateVisibility UWidgetVisibility::FromSlate(EVisibility Visibility)
{
	if (Visibility == EVisibility::Collapsed)
	{
		return ESlateVisibility::Collapsed;
	}
	if (Visibility == EVisibility::Hidden)
	{
		return ESlateVisibility::Hidden;
	}
	if (Visibility == EVisibility::HitTestInvisible)
	{
		return ESlateVisibility::HitTestInvisible;
	}
	if (Visibility == EVisibility::SelfHitTestInvisible)
	{
		return ESlateVisibility::SelfHitTestInvisible;
	}
	return ESlateVisibility::Visible;
}

TSharedRef<SWidget> UWidget::TakeWidget()
{
	if (const TSharedPtr<SWidget> Existing = MyWidget.Pin())
	{
		return Existing.ToSharedRef();
	}
	const TSharedRef<SWidget> Built = RebuildWidget();
	Built->SetCreatorObjectName(GetFName());
	// Stored before SynchronizeProperties, which pins MyWidget and would otherwise return without
	// applying anything. OnWidgetRebuilt comes last so that NativeConstruct sees the settings in
	// place. The caller must hold on to the result: if nothing does, the widget dies and the next
	// TakeWidget builds anew.
	MyWidget = Built;
	SynchronizeProperties();
	OnWidgetRebuilt();
	return Built;
}

TSharedRef<SWidget> UWidget::RebuildWidget()
PURE_VIRTUAL(UWidget::RebuildWidget, return SNullWidget::NullWidget;)

void UWidget::ReleaseSlateResources(bool)
{
	// Drops the weak link and destroys nothing: a Slate parent may go on holding the old widget,
	// while the next TakeWidget builds another.
	MyWidget.Reset();
}

void UWidget::SynchronizeProperties()
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	if (!Widget)
	{
		return;
	}
	Widget->SetVisibility(UWidgetVisibility::ToSlate(Visibility));
	Widget->SetRenderOpacity(RenderOpacity);
	Widget->SetEnabled(bIsEnabled);
	// An empty text is skipped so that a tooltip given in RebuildWidget stays; SetToolTipText does
	// push an empty one to a live widget.
	if (!ToolTipText.IsEmpty())
	{
		Widget->SetToolTipText(ToolTipText);
	}
	if (Cursor.IsSet())
	{
		Widget->SetCursor(Cursor);
	}
}

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	if (Visibility == InVisibility)
	{
		return;
	}
	Visibility = InVisibility;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetVisibility(UWidgetVisibility::ToSlate(InVisibility));
	}
}

void UWidget::SetRenderOpacity(float InOpacity)
{
	if (RenderOpacity == InOpacity)
	{
		return;
	}
	RenderOpacity = InOpacity;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetRenderOpacity(InOpacity);
	}
}

void UWidget::SetIsEnabled(bool bInIsEnabled)
{
	if (bIsEnabled == bInIsEnabled)
	{
		return;
	}
	bIsEnabled = bInIsEnabled;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetEnabled(bInIsEnabled);
	}
}

void UWidget::SetToolTipText(const FText& InToolTipText)
{
	if (ToolTipText.EqualTo(InToolTipText))
	{
		return;
	}
	ToolTipText = InToolTipText;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetToolTipText(InToolTipText);
	}
}

void UWidget::SetCursor(EMouseCursor::Type InCursor)
{
	Cursor = InCursor;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetCursor(Cursor);
	}
}

void UWidget::ResetCursor()
{
	Cursor.Reset();
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetCursor(Cursor);
	}
}

FVector2D UWidget::GetDesiredSize() const
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget ? Widget->GetDesiredSize() : FVector2D::ZeroVector;
}

bool UWidget::IsHovered() const
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget && Widget->IsHovered();
}

const FGeometry& UWidget::GetCachedGeometry() const
{
	static const FGeometry Default;
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget ? Widget->GetCachedGeometry() : Default;
}

const FGeometry& UWidget::GetTickSpaceGeometry() const
{
	return GetCachedGeometry();
}

const FGeometry& UWidget::GetPaintSpaceGeometry() const
{
	return GetCachedGeometry();
}

bool UWidget::HasKeyboardFocus() const
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget && Widget->HasKeyboardFocus();
}

// True also when a descendant has the focus and this widget itself does not, as for a panel around
// a focused button.
bool UWidget::HasAnyUserFocus() const
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget && (Widget->HasKeyboardFocus() || Widget->HasFocusedDescendants());
}

void UWidget::SetKeyboardFocus()
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	if (Widget && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().SetKeyboardFocus(Widget, EFocusCause::SetDirectly);
	}
}

void UWidget::ForceLayoutPrepass()
{
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		// Without a Slate application the prepass runs at scale 1.
		Widget->SlatePrepass(FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetApplicationScale() : 1.0f);
	}
}

UPanelWidget* UWidget::GetParent() const
{
	// No slot means the widget is in no panel, as with a tree's root; RemoveFromParent then does
	// nothing.
	return Slot ? Slot->Parent : nullptr;
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Parent = GetParent())
	{
		Parent->RemoveChild(this);
	}
}

void UPanelSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	if (bReleaseChildren && Content)
	{
		Content->ReleaseSlateResources(bReleaseChildren);
	}
}

// Starts at the widget itself. For a button in an inner user widget without a player, the walk
// goes button, inner tree, inner widget, outer tree, outer widget, and stops at the first user
// widget that has a controller; null when the chain ends without one.
APlayerController* UWidget::GetOwningPlayer() const
{
	// A user widget made for a player knows it; one made inside another's tree asks the one around it.
	for (const UObject* Outer = this; Outer; Outer = Outer->GetOuter())
	{
		const UUserWidget* UserWidget = Cast<UUserWidget>(Outer);
		if (APlayerController* Player = UserWidget ? UserWidget->GetPlayerContext() : nullptr)
		{
			return Player;
		}
	}
	return nullptr;
}

ULocalPlayer* UWidget::GetOwningLocalPlayer() const
{
	const APlayerController* Player = GetOwningPlayer();
	// Null also for a controller that has no local player, which makes AddToPlayerScreen return
	// false.
	return Player ? Player->GetLocalPlayer() : nullptr;
}
