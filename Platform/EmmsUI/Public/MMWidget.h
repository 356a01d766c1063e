// UMMWidget: a user widget drawn in immediate mode. Each draw (CallDraw: begin-draw, the DrawWidget event,
// end-draw) asks for its widgets again with the mm:: calls below; the widgets, and their Slate widgets, are
// kept from one draw to the next, so focus, carets and caches survive.
// - It draws once when constructed (bDrawOnConstruct) and at every tick while bAllowDraw is on.
// - DrawWidget is a native event: a script class overrides it; the native body draws nothing.
// - Its root is DefaultRootPanel, a vertical box made when the widget is initialized.
//
//   void Draw(UMyView* View)                                   // inside DrawWidget
//   {
//       UBorder* Frame = mm::BeginPanel<UBorder>(TEXT("Frame"));
//       UButton* Run = mm::BeginPanel<UButton>();
//       mm::Widget<UTextBlock>()->SetText(Label);
//       mm::EndPanel();
//       mm::EndPanel();
//       if (mm::WasClicked(Run)) { ... }
//   }
//
// - mm::Widget<T>(Key) gives the widget of exactly class T with that key in the current panel, made (in the
//   drawing widget's tree) and added when the last draw had none; without a key, the n-th unkeyed T asked
//   for in this panel in this draw. mm::BeginPanel<T> does the same for a panel and makes it current until
//   mm::EndPanel. A panel that holds one child (a border, a button) gives up its child for a different one.
// - At the end of a panel (and of the draw, for the root) its children follow the order they were asked for
//   in, and the ones not asked for are removed and their Slate resources released.
// - mm::WasClicked(Button) and mm::WasToggled(CheckBox) are true during the first draw after the button was
//   clicked or the check box toggled by the user.
// - mm::Remembered(Key, Default) is a number the drawing widget keeps under Key from one draw to the next
//   (Default until a draw sets it): what a draw must know of the draw before it.
// - mm::BeginDraw and mm::EndDraw draw into a widget from outside its DrawWidget; draws may nest (a draw
//   that draws another widget).
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Components/VerticalBox.h"

class UButton;
class UCheckBox;
class UMMEventTracker;
class UPanelWidget;

UCLASS(Abstract)
class UMMWidget : public UUserWidget
{
	GENERATED_BODY(UMMWidget, UUserWidget)

public:
	UPROPERTY()
	bool bAllowDraw = true;
	UPROPERTY()
	bool bDrawOnConstruct = true;
	UPROPERTY()
	TObjectPtr<UVerticalBox> DefaultRootPanel;

	void DrawWidget(float DeltaTime);
	virtual void DrawWidget_Implementation(float DeltaTime) {}
	void CallDraw(float DeltaTime);

	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	friend struct FMMDrawAccess;

	// One widget a panel showed in the last draw.
	struct FRetained
	{
		TWeakObjectPtr<UWidget> Widget;
		UClass* Class = nullptr;
		FName Key;
		int32 Ordinal = 0;
	};
	TMap<const UPanelWidget*, TArray<FRetained>> Retained;
	TMap<FName, int32> Remembered;
	UPROPERTY()
	TArray<TObjectPtr<UMMEventTracker>> Trackers;
};

// Counts what the user did to one button or check box between draws.
UCLASS()
class UMMEventTracker : public UObject
{
	GENERATED_BODY(UMMEventTracker, UObject)

public:
	TWeakObjectPtr<UWidget> Target;
	int32 Pending = 0;
	// Whether anything happened before the current draw began.
	bool bHappened = false;

	void HandleClicked() { ++Pending; }
	void HandleCheckStateChanged(bool bIsChecked) { ++Pending; }
};

namespace mm
{
	void BeginDraw(UMMWidget* Widget);
	void EndDraw();
	// The widget being drawn; null outside a draw.
	UMMWidget* GetDrawingWidget();

	UWidget* WidgetOfClass(UClass* Class, FName Key, bool bBeginPanel);
	void EndPanel();

	template <typename T>
	T* Widget(FName Key = NAME_None)
	{
		return Cast<T>(WidgetOfClass(T::StaticClass(), Key, false));
	}
	template <typename T>
	T* BeginPanel(FName Key = NAME_None)
	{
		return Cast<T>(WidgetOfClass(T::StaticClass(), Key, true));
	}

	bool WasClicked(UButton* Button);
	bool WasToggled(UCheckBox* CheckBox);
	// Outside a draw, a number nobody keeps.
	int32& Remembered(FName Key, int32 Default = 0);
}
