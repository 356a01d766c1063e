// SObjectWidget: the Slate widget of a user widget. It shows the user widget's content and keeps the user
// widget alive while it lives, ticks it (UUserWidget::NativeTick with this widget's geometry) and hands it
// the key, character, pointer and focus events that reach it (its Native... handlers) — a handler that
// leaves an event unhandled lets it go on as for any widget. Focus: it takes keyboard focus when the user
// widget is focusable, and tells the user widget when it joins or leaves a focus path
// (NativeOnAddedToFocusPath, NativeOnRemovedFromFocusPath).
// ResetWidget lets the user widget go (NativeDestruct, unless it has been rebuilt into another Slate widget
// since) and empties the content; the destructor does the same.
#pragma once

#include "CoreMinimal.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class UUserWidget;

class SObjectWidget : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SObjectWidget) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	~SObjectWidget() override;
	void Construct(const FArguments& InArgs, UUserWidget* InWidgetObject);

	void ResetWidget();
	UUserWidget* GetWidgetObject() const { return WidgetObject.Get(); }

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	bool SupportsKeyboardFocus() const override;
	FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	void OnFocusChanging(const FWeakWidgetPath& PreviousFocusPath, const FWidgetPath& NewWidgetPath, const FFocusEvent& InFocusEvent) override;
	FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseLeave(const FPointerEvent& MouseEvent) override;

private:
	TStrongObjectPtr<UUserWidget> WidgetObject;
};
