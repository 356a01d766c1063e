// SMenuAnchor: a widget (its content, such as a button) that can open a menu. The menu is MenuContent, or
// what OnGetMenuContent makes at each opening; there is nothing to open when neither gives a widget.
// - SetIsOpen(true) puts the menu in the popup layer of the anchor's window (outside the anchor's subtree),
//   below the anchor as last painted, moved left as needed to stay inside the window; with bFocusMenu it
//   gives the menu keyboard focus for that user. SetIsOpen(false) takes it out again. Each change calls
//   OnMenuOpenChanged. Without a window the anchor stays closed.
// - While the menu is open, a button press outside the menu (the anchor included) closes it before any
//   widget sees the press and marks the anchor as dismissed by that press until the next frame:
//   ShouldOpenDueToClick is then false, so the anchor's own button does not reopen what the press closed.
// - Closing, like the anchor's destruction, gives the popup layer back; focus left inside the menu is
//   cleared by the application's next frame.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;

DECLARE_DELEGATE_RetVal(TSharedRef<SWidget>, FOnGetContent);
DECLARE_DELEGATE_OneParam(FOnIsOpenChanged, bool);

enum EMenuPlacement : uint8
{
	MenuPlacement_BelowAnchor,
};

class SMenuAnchor : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SMenuAnchor) : _Placement(MenuPlacement_BelowAnchor) {}
		SLATE_ARGUMENT(TSharedPtr<SWidget>, MenuContent)
		SLATE_EVENT(FOnGetContent, OnGetMenuContent)
		SLATE_ATTRIBUTE(EMenuPlacement, Placement)
		SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SMenuAnchor();
	~SMenuAnchor() override;
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0);
	bool IsOpen() const { return OpenMenu.IsValid(); }
	bool ShouldOpenDueToClick() const { return !IsOpen() && !bDismissedThisFrame; }

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

private:
	class FDismissProcessor;

	void Close();
	TSharedPtr<SWindow> FindWindow() const;
	// Closes the menu for a press outside it.
	void DismissByPress(const FVector2D& ScreenPosition);

	TSharedPtr<SWidget> MenuContent;
	FOnGetContent OnGetMenuContent;
	TAttribute<EMenuPlacement> Placement;
	FOnIsOpenChanged OnMenuOpenChanged;
	TSharedPtr<SWidget> OpenMenu;
	TWeakPtr<SWindow> MenuWindow;
	TSharedPtr<FDismissProcessor> DismissProcessor;
	bool bDismissedThisFrame = false;
};
