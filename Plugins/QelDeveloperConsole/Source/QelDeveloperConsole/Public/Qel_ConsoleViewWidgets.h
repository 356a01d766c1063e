// The small widgets the console's script view places in its panels (included by Qel_ConsoleView.h):
// - UQel_ConsoleResizeGrip: a bar that resizes the console panel. Dragging it up makes the panel taller, in
//   panel units (screen pixels over the geometry's scale), within 160..1600; the height is saved once, when
//   the left button is released or the capture is lost. Other buttons, and a grip without a console, pass
//   the press on.
// - UQel_ConsoleRouteIcon: an 18 x 18 glyph of where a command runs: a server cabinet (a route text starting
//   with "Server"), a monitor ("Local"), else a box with three dots; centred in its 18 x 22 box.
// - UQel_ConsoleSuggestionScroll: a vertical scroll bar following a console's suggestion rows or history
//   lines. BindConsole shows the list's offset and page (a page below 1 counts as 1, so a short or empty
//   list shows a full thumb); dragging writes the nearest offset back, kept within the list.
// - UQel_ConsoleExecuteButton: records in bKeepOpenOnClick whether either Control key was held at the click,
//   before the script's OnClicked handlers run, so that they can keep the console open.
// - UQel_ConsoleThumbnail: the image of an option's icon. An icon in memory shows at once; any other is
//   loaded in the background and shown only if it is still the one wanted when the load completes. A newer
//   icon, or releasing the Slate resources, cancels the load in flight; nothing ever loads synchronously.
//   Textures show at their size scaled to fit, materials as themselves, anything else as nothing.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/Widget.h"
#include "Engine/StreamableManager.h"
#include "Math/Color.h"
#include "Qel_ConsoleTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SLeafWidget.h"

class UQel_ConsoleSubsystem;

class SQel_ConsoleResizeGrip : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SQel_ConsoleResizeGrip) {}
		SLATE_ARGUMENT(UQel_ConsoleSubsystem*, Console)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetConsole(UQel_ConsoleSubsystem* InConsole);

	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseCaptureLost(const FCaptureLostEvent& CaptureLostEvent) override;

private:
	TWeakObjectPtr<UQel_ConsoleSubsystem> Console;
	// Where the drag began: the cursor's screen height and the console's PanelHeight.
	float DragStartY = 0.0f;
	float StartHeight = 0.0f;
};

UCLASS()
class UQel_ConsoleResizeGrip : public UWidget
{
	GENERATED_BODY(UQel_ConsoleResizeGrip, UWidget)

public:
	UPROPERTY()
	TObjectPtr<UQel_ConsoleSubsystem> Console;

	UFUNCTION(BlueprintCallable)
	void BindConsole(UQel_ConsoleSubsystem* InConsole);

protected:
	TSharedRef<SWidget> RebuildWidget() override;
};

class SQel_ConsoleRouteIcon : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SQel_ConsoleRouteIcon) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) {}

	// Repaints when either differs.
	void SetRoute(uint8 InRouteKind, const FLinearColor& InColor);
	uint8 GetRouteKind() const { return RouteKind; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	uint8 RouteKind = 0;
	FLinearColor Color = FLinearColor::White;
};

UCLASS()
class UQel_ConsoleRouteIcon : public UWidget
{
	GENERATED_BODY(UQel_ConsoleRouteIcon, UWidget)

public:
	static constexpr uint8 OtherRoute = 0;
	static constexpr uint8 ServerRoute = 1;
	static constexpr uint8 LocalRoute = 2;

	// Destination is a route text, such as a history record's Route.
	UFUNCTION(BlueprintCallable)
	void SetRoute(const FString& Destination, FLinearColor InColor);
	uint8 GetRouteKind() const { return RouteKind; }

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	uint8 RouteKind = OtherRoute;
	FLinearColor Color = FLinearColor::White;
};

UCLASS()
class UQel_ConsoleSuggestionScroll : public UWidget
{
	GENERATED_BODY(UQel_ConsoleSuggestionScroll, UWidget)

public:
	UPROPERTY()
	TObjectPtr<UQel_ConsoleSubsystem> Console;

	// Scripts call it whenever the list changes, so that the bar follows it.
	UFUNCTION(BlueprintCallable)
	void BindConsole(UQel_ConsoleSubsystem* InConsole, bool bInForHistory = false);

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	// The offset the user dragged the thumb to, as a fraction of the list.
	void HandleUserScrolled(float OffsetFraction);

	// The bar follows the history instead of the suggestions.
	bool bForHistory = false;
};

UCLASS()
class UQel_ConsoleExecuteButton : public UButton
{
	GENERATED_BODY(UQel_ConsoleExecuteButton, UButton)

public:
	// Either Control key was held at the last click.
	UPROPERTY(BlueprintReadOnly)
	bool bKeepOpenOnClick = false;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	FReply HandleExecuteClick();
};

UCLASS(Blueprintable)
class UQel_ConsoleThumbnail : public UImage
{
	GENERATED_BODY(UQel_ConsoleThumbnail, UImage)

public:
	void ReleaseSlateResources(bool bReleaseChildren) override;

	// Shows the option's icon; subclasses may show more of the option.
	UFUNCTION(BlueprintCallable)
	virtual void SetOption(const FQel_ConsoleOption& Option);
	UFUNCTION(BlueprintCallable)
	void SetPreview(TSoftObjectPtr<UObject> Texture);

protected:
	TSharedRef<SWidget> RebuildWidget() override;

private:
	// Shows a loaded object: a texture at its size, a material, or nothing.
	void ApplyPreview(UObject* Object);

	// The icon wanted now.
	TSoftObjectPtr<UObject> Preview;
	// The background load of Preview, while one is in flight.
	TSharedPtr<FStreamableHandle> StreamingHandle;
};
