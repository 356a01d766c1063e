// UWidget: a UMG widget, an object that makes and keeps a Slate widget.
// - TakeWidget builds the Slate widget once, through RebuildWidget, names it after this object
//   (SWidget::GetCreatorObjectName), pushes this object's properties to it (SynchronizeProperties) and
//   caches it weakly; later calls return the cached widget while it lives. Whoever shows it (a parent's Slate
//   panel, or a subclass's own strong pointer) keeps it alive.
// - ReleaseSlateResources drops the cache, so the next TakeWidget builds again.
// - Setters store the value and, when it differs and the Slate widget exists, push it.
// - Queries that need the Slate widget (desired size, hover, geometry) answer for the cached widget, and as
//   if nothing were shown before it exists (zero size, not hovered, the default geometry at scale 1).
// - The owning player is that of the nearest user widget this widget is inside (through its outers, as the
//   widget tree a user widget's widgets are made in).
#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Components/Visual.h"
#include "GenericPlatform/ICursor.h"
#include "Layout/Geometry.h"

class APlayerController;
class SWidget;
class ULocalPlayer;
class UPanelSlot;
class UPanelWidget;

UCLASS(Abstract)
class UWidget : public UVisual
{
	GENERATED_BODY(UWidget, UVisual)

public:
	UPROPERTY()
	UPanelSlot* Slot = nullptr;

	TSharedRef<SWidget> TakeWidget();
	TSharedPtr<SWidget> GetCachedWidget() const { return MyWidget.Pin(); }
	void ReleaseSlateResources(bool bReleaseChildren) override;
	// Pushes every property to the Slate widget; subclasses push theirs after calling this.
	virtual void SynchronizeProperties();

	ESlateVisibility GetVisibility() const { return Visibility; }
	void SetVisibility(ESlateVisibility InVisibility);
	bool IsVisible() const { return Visibility != ESlateVisibility::Collapsed && Visibility != ESlateVisibility::Hidden; }
	float GetRenderOpacity() const { return RenderOpacity; }
	void SetRenderOpacity(float InOpacity);
	bool GetIsEnabled() const { return bIsEnabled; }
	void SetIsEnabled(bool bInIsEnabled);
	FText GetToolTipText() const { return ToolTipText; }
	void SetToolTipText(const FText& InToolTipText);
	void SetCursor(EMouseCursor::Type InCursor);
	void ResetCursor();

	FVector2D GetDesiredSize() const;
	bool IsHovered() const;
	const FGeometry& GetCachedGeometry() const;
	const FGeometry& GetTickSpaceGeometry() const;
	const FGeometry& GetPaintSpaceGeometry() const;
	bool HasKeyboardFocus() const;
	bool HasAnyUserFocus() const;
	// Focuses the Slate widget for the keyboard's user; nothing when it does not exist.
	void SetKeyboardFocus();
	// Runs the layout prepass on the Slate widget, so the desired size is current.
	void ForceLayoutPrepass();

	APlayerController* GetOwningPlayer() const;
	ULocalPlayer* GetOwningLocalPlayer() const;

	UPanelWidget* GetParent() const;
	// Takes the widget out of its parent panel; nothing when it has none.
	virtual void RemoveFromParent();

protected:
	virtual TSharedRef<SWidget> RebuildWidget();
	// After TakeWidget built the Slate widget and pushed the properties.
	virtual void OnWidgetRebuilt() {}

	TWeakPtr<SWidget> MyWidget;
	ESlateVisibility Visibility = ESlateVisibility::Visible;
	float RenderOpacity = 1.0f;
	bool bIsEnabled = true;
	FText ToolTipText;
	TOptional<EMouseCursor::Type> Cursor;
};
