// SWindow: the root of a widget tree. A window takes part in focus, input and the frame only once the
// application has it (FSlateApplication::AddWindow). A window never has a parent and can itself hold
// keyboard focus.
//
// Its client size (in pixels, set by the host; 1280 × 800 until then) divided by the application's scale is
// the local size of its content, which fills it. Above the content sits the popup layer: widgets added with
// AddPopup are children of the window (outside the content's subtree), placed at their position with their
// desired size, and paint after the content on higher layers, in the order they were added.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow) : _ClientSize(FVector2D(1280.0, 800.0)) {}
		SLATE_ATTRIBUTE(FText, Title)
		SLATE_ARGUMENT(FVector2D, ClientSize)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SWindow();
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	TSharedRef<SWidget> GetContent() const { return ChildSlot.GetWidget(); }
	FText GetTitle() const { return Title.Get(); }
	void SetTitle(const TAttribute<FText>& InTitle) { Title = InTitle; }

	void SetClientSize(const FVector2D& InClientSize) { ClientSize = InClientSize; }
	FVector2D GetClientSizeInScreen() const { return ClientSize; }
	// The root geometry of the window's tree at the given application scale.
	FGeometry GetWindowGeometryInScreen(float ApplicationScale) const;

	// Popup layer. Position is in the window's local units.
	void AddPopup(const TSharedRef<SWidget>& InPopup, const FVector2D& InPosition);
	// False when the widget is not in the popup layer.
	bool RemovePopup(const SWidget& InPopup);
	int32 NumPopups() const { return Popups.Num(); }
	TSharedRef<SWidget> GetPopup(int32 Index) const { return Popups[Index].GetWidget(); }

	bool SupportsKeyboardFocus() const override { return true; }
	FChildren* GetChildren() override { return &AllChildren; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements,
		int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

private:
	class FPopupSlot final : public TSlotBase<FPopupSlot>
	{
	public:
		using TSlotBase<FPopupSlot>::TSlotBase;
		FVector2D Position;
	};

	// The content first, then the popups.
	class FWindowChildren final : public FChildren
	{
	public:
		explicit FWindowChildren(SWindow& InWindow) : FChildren(&InWindow), Window(InWindow) {}
		int32 Num() const override { return 1 + Window.Popups.Num(); }
		TSharedRef<SWidget> GetChildAt(int32 Index) override { return Index == 0 ? Window.ChildSlot.GetWidget() : Window.Popups[Index - 1].GetWidget(); }
		TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Index == 0 ? Window.ChildSlot.GetWidget() : Window.Popups[Index - 1].GetWidget(); }

	private:
		SWindow& Window;
	};

	TAttribute<FText> Title;
	FVector2D ClientSize = FVector2D(1280.0, 800.0);
	TPanelChildren<FPopupSlot> Popups;
	FWindowChildren AllChildren;
};
