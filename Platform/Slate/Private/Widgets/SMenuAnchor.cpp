/*
 * Shows a menu as a popup in the anchor's window and closes it on a press outside the menu.
 * SetIsOpen finds the window, picks the content, places the popup and registers a pre-processor
 * that watches presses; Close undoes this, for SetIsOpen and DismissByPress alike. OpenMenu,
 * MenuWindow and DismissProcessor are set and cleared together, so they describe one open menu or
 * none.
 */
#include "Widgets/Input/SMenuAnchor.h"

#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"

#include <algorithm>

class SMenuAnchor::FDismissProcessor final : public IInputProcessor
{
public:
	explicit FDismissProcessor(const TSharedRef<SMenuAnchor>& InAnchor) : Anchor(InAnchor) {}

	void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent& MouseEvent) override
	{
		// The anchor owns this processor, so the link back is weak; pinning keeps the anchor alive
		// if a callback drops it while closing.
		if (const TSharedPtr<SMenuAnchor> Pinned = Anchor.Pin())
		{
			Pinned->DismissByPress(MouseEvent.GetScreenSpacePosition());
		}
		// The press goes on to whatever is under it.
		return false;
	}

private:
	TWeakPtr<SMenuAnchor> Anchor;
};

SMenuAnchor::SMenuAnchor() = default;

SMenuAnchor::~SMenuAnchor()
{
	if (DismissProcessor && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().UnregisterInputPreProcessor(DismissProcessor);
	}
	if (const TSharedPtr<SWindow> Window = MenuWindow.Pin(); Window && OpenMenu)
	{
		Window->RemovePopup(*OpenMenu);
	}
}

void SMenuAnchor::Construct(const FArguments& InArgs)
{
	MenuContent = InArgs._MenuContent;
	OnGetMenuContent = InArgs._OnGetMenuContent;
	Placement = InArgs._Placement;
	OnMenuOpenChanged = InArgs._OnMenuOpenChanged;
	ChildSlot[InArgs._Content.Widget];
	SetCanTick(true);
}

TSharedPtr<SWindow> SMenuAnchor::FindWindow() const
{
	TSharedPtr<SWidget> Current = ConstCastSharedRef<SWidget>(AsShared());
	while (Current->GetParentWidget())
	{
		Current = Current->GetParentWidget();
	}
	if (!FSlateApplication::IsInitialized())
	{
		return nullptr;
	}
	for (const TSharedRef<SWindow>& Window : FSlateApplication::Get().GetTopLevelWindows())
	{
		if (&Window.Get() == Current.Get())
		{
			return Window;
		}
	}
	return nullptr;
}

void SMenuAnchor::SetIsOpen(bool InIsOpen, const bool bFocusMenu, const int32 FocusUserIndex)
{
	if (InIsOpen == IsOpen())
	{
		return;
	}
	if (!InIsOpen)
	{
		Close();
		return;
	}
	// Without a window or content the menu stays closed and no notification is sent.
	const TSharedPtr<SWindow> Window = FindWindow();
	if (!Window)
	{
		return;
	}
	TSharedPtr<SWidget> Menu = MenuContent;
	if (!Menu && OnGetMenuContent.IsBound())
	{
		Menu = OnGetMenuContent.Execute();
	}
	if (!Menu || Menu == SNullWidget::NullWidget)
	{
		return;
	}

	const float Scale = FSlateApplication::Get().GetApplicationScale();
	const FGeometry& Geometry = GetCachedGeometry();
	const FVector2D WindowSize = Window->GetClientSizeInScreen() / Scale;
	Menu->SlatePrepass(Scale);
	FVector2D Position = Geometry.LocalToAbsolute(FVector2D(0.0, Geometry.GetLocalSize().Y)) / Scale;
	// In a window 800 wide, a menu 200 wide wanted at 700 moves to 600; one 1000 wide starts at 0.
	Position.X = std::max(0.0, std::min(Position.X, WindowSize.X - Menu->GetDesiredSize().X));

	OpenMenu = Menu;
	MenuWindow = Window;
	Window->AddPopup(Menu.ToSharedRef(), Position);
	DismissProcessor = MakeShared<FDismissProcessor>(StaticCastSharedRef<SMenuAnchor>(AsShared()));
	FSlateApplication::Get().RegisterInputPreProcessor(DismissProcessor);
	// Comes after AddPopup, since a widget in no window cannot take focus.
	if (bFocusMenu)
	{
		FSlateApplication::Get().SetUserFocus(static_cast<uint32>(std::max(FocusUserIndex, 0)), Menu, EFocusCause::SetDirectly);
	}
	OnMenuOpenChanged.ExecuteIfBound(true);
}

void SMenuAnchor::Close()
{
	// The local reference keeps the menu alive for RemovePopup once OpenMenu is empty.
	const TSharedPtr<SWidget> Menu = OpenMenu;
	OpenMenu.Reset();
	if (const TSharedPtr<SWindow> Window = MenuWindow.Pin(); Window && Menu)
	{
		Window->RemovePopup(*Menu);
	}
	MenuWindow.Reset();
	if (DismissProcessor && FSlateApplication::IsInitialized())
	{
		// May run while a press is being routed; PreProcess walks a copy of the list, so the
		// removal does not upset its loop.
		FSlateApplication::Get().UnregisterInputPreProcessor(DismissProcessor);
	}
	DismissProcessor.Reset();
	OnMenuOpenChanged.ExecuteIfBound(false);
}

void SMenuAnchor::DismissByPress(const FVector2D& ScreenPosition)
{
	if (!OpenMenu || OpenMenu->GetCachedGeometry().IsUnderLocation(ScreenPosition))
	{
		return;
	}
	// Set before Close so it already holds while OnMenuOpenChanged runs; the next Tick clears it.
	bDismissedThisFrame = true;
	Close();
}

void SMenuAnchor::Tick(const FGeometry&, const double, const float)
{
	bDismissedThisFrame = false;
}
