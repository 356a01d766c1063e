// SViewport: the game viewport's widget. It can hold keyboard focus and shows the widgets added to the
// viewport (UGameViewportClient::AddViewportWidgetContent / AddViewportWidgetForPlayer) over the game:
// its children in Z order, lowest first, widgets of equal Z order in the order they were added. Each overlay
// fills the viewport and paints on layers above the ones before it.
// Key downs and characters that reach it (no widget above it handled them) go to its viewport client, which
// gives the engine console the first go. While that console is open it is drawn above every overlay: a dark
// band across the top with its last scrollback lines and "> " followed by the line being typed.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/SlotBase.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SWidget.h"

class UGameViewportClient;

class SViewport : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SViewport) {}
	SLATE_END_ARGS()

	SViewport();
	void Construct(const FArguments& InArgs);

	FChildren* GetChildren() override { return &Overlays; }
	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;

	// The client that takes the keys and whose console is drawn; held weakly.
	void SetViewportClient(UGameViewportClient* InViewportClient);
	// The scrollback lines drawn above the typed line while the engine console is open.
	static constexpr int32 ConsoleScrollbackLines = 8;

	void AddOverlay(const TSharedRef<SWidget>& Widget, int32 ZOrder);
	// False when the widget was not there.
	bool RemoveOverlay(const SWidget& Widget);
	void ClearOverlays();
	// INDEX_NONE when the widget is not there.
	int32 FindOverlayIndex(const SWidget& Widget) const;
	int32 GetOverlayZOrder(int32 Index) const { return Overlays.Slots[Index]->ZOrder; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	int32 PaintEngineConsole(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle) const;

	class FOverlaySlot final : public TSlotBase<FOverlaySlot>
	{
	public:
		using TSlotBase<FOverlaySlot>::TSlotBase;
		int32 ZOrder = 0;
	};

	class FOverlayChildren final : public FChildren
	{
	public:
		explicit FOverlayChildren(SWidget* InOwner) : FChildren(InOwner) {}
		int32 Num() const override { return Slots.Num(); }
		TSharedRef<SWidget> GetChildAt(int32 Index) override { return Slots[Index]->GetWidget(); }
		TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Slots[Index]->GetWidget(); }

		TArray<TUniquePtr<FOverlaySlot>> Slots;
	};

	FOverlayChildren Overlays;
	TWeakObjectPtr<UGameViewportClient> ViewportClient;
};
