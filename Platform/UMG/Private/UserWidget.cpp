/*
 * Makes user widgets, shows them through Slate and routes Slate's events back to them. Creation
 * sets the owning player, then runs Initialize, which supplies the widget tree. TakeWidget later
 * calls RebuildWidget, which wraps the tree's root in an SObjectWidget, and OnWidgetRebuilt, which
 * runs NativeConstruct. From then on the SObjectWidget forwards ticks, focus, key and mouse events
 * while its WidgetObject is set; ResetWidget clears that link and closes the cycle with
 * NativeDestruct.
 */
#include "Blueprint/UserWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Layout/WidgetPath.h"
#include "Slate/SObjectWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SViewport.h"

IMPLEMENT_CLASS(UWidgetTree)
{
	Class.Property(TEXT("RootWidget"), &ThisClass::RootWidget);
}

IMPLEMENT_CLASS(UUserWidget)
{
	// Makes IsCreatableUserWidgetClass refuse UUserWidget itself, so CreateWidget with its default
	// class gives null; callers name a subclass.
	Class.ClassFlags(CLASS_Abstract);
	Class.Property(TEXT("WidgetTree"), &ThisClass::WidgetTree);
	Class.Property(TEXT("bIsFocusable"), &ThisClass::bIsFocusable);
}

UWidget* UWidgetTree::ConstructWidgetOfClass(TSubclassOf<UWidget> WidgetClass, FName WidgetName)
{
	UClass* Class = WidgetClass.Get();
	if (!Class || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	if (Class->IsChildOf(UUserWidget::StaticClass()))
	{
		// A user widget needs its player and its Initialize call, which plain NewObject would
		// leave out. CreateWidgetInstance takes both from the user widget around this tree; a tree
		// without one gives null here, though it can still make other widgets.
		UUserWidget* Owner = GetTypedOuter<UUserWidget>();
		return Owner ? UUserWidget::CreateWidgetInstance(*Owner, Class, WidgetName) : nullptr;
	}
	return NewObject<UWidget>(this, Class, WidgetName, RF_Transient);
}

// Walks breadth first, with the array being filled also serving as the queue. With a root panel A
// holding B and C, and B a panel holding D, the result is A, B, C, D. A nested user widget is
// listed, but the widgets in its own tree are not, since it is no panel. Without a root the result
// is empty.
TArray<UWidget*> UWidgetTree::GetAllWidgets() const
{
	TArray<UWidget*> Widgets;
	if (RootWidget)
	{
		Widgets.Add(RootWidget.Get());
	}
	for (int32 Index = 0; Index < Widgets.Num(); ++Index)
	{
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widgets[Index]))
		{
			Widgets.Append(Panel->GetAllChildren());
		}
	}
	return Widgets;
}

namespace
{
	bool IsCreatableUserWidgetClass(UClass* Class)
	{
		return Class && Class->IsChildOf(UUserWidget::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract);
	}

	UUserWidget* MakeUserWidget(UObject* Outer, UClass* Class, FName Name, APlayerController* Player)
	{
		UUserWidget* Widget = NewObject<UUserWidget>(Outer, Class, Name, RF_Transient);
		// Set before Initialize so that NativeOnInitialized can already ask GetOwningPlayer.
		// Player may be null here.
		Widget->SetOwningPlayer(Player);
		Widget->Initialize();
		return Widget;
	}
}

UUserWidget* UUserWidget::CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	// Only a controller of this machine's player has a screen to show a widget on.
	if (!IsCreatableUserWidgetClass(UserWidgetClass.Get()) || !OwnerPC.GetLocalPlayer())
	{
		return nullptr;
	}
	return MakeUserWidget(&OwnerPC, UserWidgetClass.Get(), WidgetName, &OwnerPC);
}

// The new widget's outer is the first of these that exists: the owning user widget's own tree, the
// tree the owning widget lies in, the player's controller, the transient package. A missing player
// does not stop creation, unlike in the overload that takes a controller.
UUserWidget* UUserWidget::CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	if (!IsCreatableUserWidgetClass(UserWidgetClass.Get()))
	{
		return nullptr;
	}
	UObject* Outer = nullptr;
	if (UUserWidget* OwningUserWidget = Cast<UUserWidget>(&OwningWidget); OwningUserWidget && OwningUserWidget->WidgetTree)
	{
		Outer = OwningUserWidget->WidgetTree.Get();
	}
	else if (UWidgetTree* Tree = OwningWidget.GetTypedOuter<UWidgetTree>())
	{
		Outer = Tree;
	}
	APlayerController* Player = OwningWidget.GetOwningPlayer();
	if (!Outer)
	{
		Outer = Player ? static_cast<UObject*>(Player) : GetTransientPackageAsObject();
	}
	return MakeUserWidget(Outer, UserWidgetClass.Get(), WidgetName, Player);
}

bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return false;
	}
	// Set before NativeOnInitialized, so a call to Initialize from inside that handler returns
	// false instead of running it again.
	bInitialized = true;
	if (!WidgetTree)
	{
		WidgetTree = NewObject<UWidgetTree>(this, FName(TEXT("WidgetTree")), RF_Transient);
	}
	NativeOnInitialized();
	return true;
}

TSharedRef<SWidget> UUserWidget::RebuildWidget()
{
	// Taking the root's widget builds it if needed, so a user widget used as root gets its
	// NativeConstruct before this one does.
	UWidget* Root = WidgetTree ? WidgetTree->RootWidget.Get() : nullptr;
	return SNew(SObjectWidget, this)[Root ? Root->TakeWidget() : SNullWidget::NullWidget];
}

void UUserWidget::OnWidgetRebuilt()
{
	NativeConstruct();
}

bool UUserWidget::AddToPlayerScreen(int32 ZOrder)
{
	ULocalPlayer* LocalPlayer = GetOwningLocalPlayer();
	UGameViewportClient* Viewport = LocalPlayer ? LocalPlayer->ViewportClient.Get() : nullptr;
	// Checked before TakeWidget, so a refused call builds nothing and runs no NativeConstruct. A
	// widget already on screen is refused too, and keeps the Z order it was added with.
	if (!Viewport || !Viewport->GetGameViewportWidget() || IsInViewport())
	{
		return false;
	}
	const TSharedRef<SWidget> Widget = TakeWidget();
	Viewport->AddViewportWidgetForPlayer(LocalPlayer, Widget, ZOrder);
	ScreenViewport = Viewport;
	ScreenPlayer = LocalPlayer;
	ScreenWidget = Widget;
	return true;
}

// Looks the widget up in the viewport's overlay instead of relying on the stored references, so it
// turns false also when something other than RemoveFromParent took the widget off.
bool UUserWidget::IsInViewport() const
{
	const UGameViewportClient* Viewport = ScreenViewport.Get();
	const TSharedPtr<SWidget> Widget = ScreenWidget.Pin();
	const TSharedPtr<SViewport> ViewportWidget = Viewport ? Viewport->GetGameViewportWidget() : nullptr;
	return Widget && ViewportWidget && ViewportWidget->FindOverlayIndex(*Widget) != INDEX_NONE;
}

void UUserWidget::RemoveFromParent()
{
	UGameViewportClient* Viewport = ScreenViewport.Get();
	if (const TSharedPtr<SWidget> Widget = ScreenWidget.Pin(); Viewport && Widget)
	{
		if (ULocalPlayer* Player = ScreenPlayer.Get())
		{
			Viewport->RemoveViewportWidgetForPlayer(Player, Widget.ToSharedRef());
		}
		else
		{
			// The local player may be gone before the widget; removal then goes by the Slate
			// widget alone.
			Viewport->RemoveViewportWidgetContent(Widget.ToSharedRef());
		}
	}
	ScreenViewport.Reset();
	ScreenPlayer.Reset();
	ScreenWidget.Reset();
	Super::RemoveFromParent();
}

void UUserWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// With false, the tree's widgets keep their cached Slate widgets, and the next RebuildWidget
	// takes the root's up again if it is still alive.
	if (bReleaseChildren && WidgetTree && WidgetTree->RootWidget)
	{
		WidgetTree->RootWidget->ReleaseSlateResources(true);
	}
}

SObjectWidget::~SObjectWidget()
{
	ResetWidget();
}

void SObjectWidget::Construct(const FArguments& InArgs, UUserWidget* InWidgetObject)
{
	WidgetObject.Reset(InWidgetObject);
	ChildSlot[InArgs._Content.Widget];
	SetCanTick(true);
}

void SObjectWidget::ResetWidget()
{
	UUserWidget* Widget = WidgetObject.Get();
	if (!Widget)
	{
		return;
	}
	// Cleared before NativeDestruct, so a handler that leads back here, or the destructor later,
	// finds nothing and NativeDestruct is not run twice for this Slate widget.
	WidgetObject.Reset();
	// A widget rebuilt into another Slate widget since is still constructed there.
	const TSharedPtr<SWidget> Current = Widget->GetCachedWidget();
	if (!Current || Current.Get() == this)
	{
		Widget->NativeDestruct();
	}
	// Detached, not replaced: this may run while the widget is being destroyed.
	ChildSlot.DetachWidget();
}

void SObjectWidget::Tick(const FGeometry& AllottedGeometry, const double, const float InDeltaTime)
{
	if (UUserWidget* Widget = WidgetObject.Get())
	{
		Widget->NativeTick(AllottedGeometry, InDeltaTime);
	}
}

bool SObjectWidget::SupportsKeyboardFocus() const
{
	const UUserWidget* Widget = WidgetObject.Get();
	return Widget && Widget->bIsFocusable;
}

FReply SObjectWidget::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnFocusReceived(MyGeometry, InFocusEvent) : FReply::Unhandled();
}

void SObjectWidget::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	if (UUserWidget* Widget = WidgetObject.Get())
	{
		Widget->NativeOnFocusLost(InFocusEvent);
	}
}

// Tells entering and leaving the focus path apart from moves inside it. Focus going from one child
// to another has this widget on both paths, so nothing is called; going from a child to a widget
// outside gives true, then false, so NativeOnRemovedFromFocusPath runs.
void SObjectWidget::OnFocusChanging(const FWeakWidgetPath& PreviousFocusPath, const FWidgetPath& NewWidgetPath, const FFocusEvent& InFocusEvent)
{
	// Held: the user widget's handler may let this widget go.
	const TSharedRef<SWidget> Self = AsShared();
	const bool bWasOnPath = PreviousFocusPath.ContainsWidget(this);
	const bool bIsOnPath = NewWidgetPath.ContainsWidget(this);
	UUserWidget* Widget = WidgetObject.Get();
	if (!Widget || bWasOnPath == bIsOnPath)
	{
		return;
	}
	if (bIsOnPath)
	{
		Widget->NativeOnAddedToFocusPath(InFocusEvent);
	}
	else
	{
		Widget->NativeOnRemovedFromFocusPath(InFocusEvent);
	}
}

FReply SObjectWidget::OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnPreviewKeyDown(MyGeometry, InKeyEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnKeyDown(MyGeometry, InKeyEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnKeyUp(MyGeometry, InKeyEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnKeyChar(MyGeometry, InCharacterEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	// Once the user widget has been let go, the event counts as unhandled and Slate can offer it
	// to the widgets around this one.
	return Widget ? Widget->NativeOnMouseButtonDown(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnMouseButtonUp(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnMouseMove(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SObjectWidget::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	UUserWidget* Widget = WidgetObject.Get();
	return Widget ? Widget->NativeOnMouseWheel(MyGeometry, MouseEvent) : FReply::Unhandled();
}

void SObjectWidget::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (UUserWidget* Widget = WidgetObject.Get())
	{
		Widget->NativeOnMouseEnter(MyGeometry, MouseEvent);
	}
}

void SObjectWidget::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	if (UUserWidget* Widget = WidgetObject.Get())
	{
		Widget->NativeOnMouseLeave(MouseEvent);
	}
}
