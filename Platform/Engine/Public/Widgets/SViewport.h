// SViewport: the game viewport's widget. It can hold keyboard focus and shows the widgets added to the
// viewport (UGameViewportClient::AddViewportWidgetContent / AddViewportWidgetForPlayer) over the game,
// lowest Z order first, widgets of equal Z order in the order they were added.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

class SViewport : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SViewport) {}
	SLATE_END_ARGS()

	SViewport();
	void Construct(const FArguments& InArgs);

	FChildren* GetChildren() override { return &Children; }
	bool SupportsKeyboardFocus() const override { return true; }

	void AddOverlay(const TSharedRef<SWidget>& Widget, int32 ZOrder);
	// False when the widget was not there.
	bool RemoveOverlay(const TSharedRef<SWidget>& Widget);
	void ClearOverlays();
	int32 GetOverlayZOrder(const SWidget& Widget) const;

private:
	class FOverlayChildren final : public FChildren
	{
	public:
		explicit FOverlayChildren(SWidget* InOwner) : FChildren(InOwner) {}
		int32 Num() const override { return Entries.Num(); }
		TSharedRef<SWidget> GetChildAt(int32 Index) override { return Entries[Index].Widget.ToSharedRef(); }
		TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Entries[Index].Widget.ToSharedRef(); }

		struct FEntry
		{
			TSharedPtr<SWidget> Widget;
			int32 ZOrder = 0;
		};
		TArray<FEntry> Entries;
	};

	FOverlayChildren Children;
};
