/*
 * Ties a UMG button and image to the live Slate widgets they build. Settings are kept in the
 * UObject, so they can be changed while no live widget exists, and setters pass them on when one
 * does. The style and the brush are handed over by address, so Slate reads the UObject's own
 * members; click method and colour go over as values and have to be pushed again after a change.
 */
#include "Components/Button.h"
#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "WidgetSettings.h"

using UMGSettings::ShowContent;

IMPLEMENT_CLASS(UButton)
{
	Class.Property(TEXT("IsFocusable"), &ThisClass::IsFocusable);
}

IMPLEMENT_CLASS(UImage)
{
}

UButton::UButton()
	: WidgetStyle(FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button")))
{
}

TSharedRef<SWidget> UButton::RebuildWidget()
{
	// IsFocusable is handed over at construction and SynchronizeProperties does not repeat it.
	MyButton = SNew(SButton)
		.ButtonStyle(&WidgetStyle)
		.ClickMethod(ClickMethod)
		.IsFocusable(IsFocusable)
		.OnClicked(FOnClicked::CreateUObject(this, &UButton::SlateHandleClicked));
	if (UWidget* Content = GetContent())
	{
		MyButton->SetContent(Content->TakeWidget());
	}
	return MyButton.ToSharedRef();
}

void UButton::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyButton.Reset();
}

void UButton::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyButton)
	{
		MyButton->SetClickMethod(ClickMethod);
	}
}

void UButton::OnSlotAdded(UPanelSlot* InSlot)
{
	ShowContent(MyButton, InSlot);
}

void UButton::OnSlotRemoved(UPanelSlot*)
{
	// Null rather than the removed slot, which still holds its content while this hook runs.
	ShowContent(MyButton, nullptr);
}

void UButton::SetClickMethod(EButtonClickMethod::Type InClickMethod)
{
	ClickMethod = InClickMethod;
	if (MyButton)
	{
		MyButton->SetClickMethod(InClickMethod);
	}
}

void UButton::SetStyle(const FButtonStyle& InStyle)
{
	// The live button reads its brushes from WidgetStyle; only its content padding is its own.
	const bool bPaddingChanged = !(WidgetStyle.NormalPadding == InStyle.NormalPadding);
	// The padding comparison has to come before this assignment, which overwrites the old value.
	WidgetStyle = InStyle;
	if (MyButton && bPaddingChanged)
	{
		MyButton->SetPadding(WidgetStyle.NormalPadding);
	}
}

bool UButton::IsPressed() const
{
	return MyButton && MyButton->IsPressed();
}

FReply UButton::SlateHandleClicked()
{
	// Listeners run first; the click then counts as handled even when nothing is bound.
	OnClicked.Broadcast();
	return FReply::Handled();
}

TSharedRef<SWidget> UImage::RebuildWidget()
{
	MyImage = SNew(SImage).Image(&Brush).ColorAndOpacity(FSlateColor(ColorAndOpacity));
	return MyImage.ToSharedRef();
}

void UImage::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyImage.Reset();
}

void UImage::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyImage)
	{
		MyImage->SetColorAndOpacity(FSlateColor(ColorAndOpacity));
	}
}

void UImage::SetBrush(const FSlateBrush& InBrush)
{
	// MyImage was built with the address of Brush, so writing the member is enough and nothing is
	// pushed.
	if (!(Brush == InBrush))
	{
		Brush = InBrush;
	}
}

void UImage::SetBrushResourceObject(UObject* ResourceObject)
{
	if (Brush.GetResourceObject() != ResourceObject)
	{
		Brush.SetResourceObject(ResourceObject);
	}
}

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	SetBrushResourceObject(Texture);
	// A 256 × 128 texture gives an ImageSize of (256, 128). A null texture clears the resource but
	// keeps the previous size.
	if (Texture && bMatchSize)
	{
		Brush.ImageSize = FVector2D(Texture->GetSizeX(), Texture->GetSizeY());
	}
}

void UImage::SetBrushFromMaterial(UMaterialInterface* Material)
{
	SetBrushResourceObject(Material);
}

void UImage::SetColorAndOpacity(FLinearColor InColorAndOpacity)
{
	if (ColorAndOpacity == InColorAndOpacity)
	{
		return;
	}
	ColorAndOpacity = InColorAndOpacity;
	if (MyImage)
	{
		MyImage->SetColorAndOpacity(FSlateColor(InColorAndOpacity));
	}
}
